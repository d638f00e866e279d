// What a player keeps from one launch to the next, over one preferences file on disk: coins spent
// on power-ups, the question table when the server sends a broken one, the sequence of levels
// when an order is in force or a new one arrives, and the pictures each level shows. Each launch goes the way the game goes:
// the start-up scene's configuration holder reads what the server sends, then the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "config/RemoteConfigMain.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/ui/Image.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "support/FakeRemoteConfig.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"

namespace {
class ProgressAcrossLaunchesTest : public ::testing::Test {
protected:
  void TearDown() override { Quit(); }
  void Quit() {
    gm = nullptr;
    world.reset();
    prefs.reset();
  }

  // One launch over the preferences file, which first gets `stored`; the server answers with
  // `served` (its whole answer, so keys it leaves out take their defaults). Ends on the menu.
  void Launch(std::map<std::string, std::string> served = {}, const std::map<std::string, int>& stored = {}) {
    Quit();
    world = std::make_unique<HeadlessWorld>();
    prefs = std::make_shared<SqlitePreferences>(dir.str());
    prefs->SetInt("YaValorado", 1);  // no rate prompt over the menu
    for (auto& [key, value] : stored) prefs->SetInt(key, value);
    world->engine().services.Set<PreferencesStore>(prefs);
    auto config = std::make_shared<FakeRemoteConfig>();
    config->SetFetchResult(std::move(served));
    world->engine().services.Set<RemoteConfigService>(config);
    world->engine().RegisterScene(GameScene::INDEX, GameScene::NAME, GameScene::Build);
    world->LoadScene(STARTUP_SCENE_INDEX, STARTUP_SCENE_NAME, BuildStartupScene);
    ASSERT_TRUE(world->AdvanceUntil([] { return RemoteConfigMain::instance && RemoteConfigMain::instance->updateValues; }, 2));
    world->engine().LoadSceneNow(GameScene::INDEX);
    gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(world->WaitTappable("playButton"));
  }

  // From the menu to the board of the current level.
  void Play() {
    world->Tap("playButton");
    ASSERT_TRUE(world->AdvanceUntil([&] { return GameManager::IsOpen(gm->partidaWindow) && world->Tappable("1"); }, 5));
  }
  // Answers the level on the board right and goes on to the next.
  void Solve() {
    world->Tap("1");
    ASSERT_TRUE(world->WaitTappable("nextButton"));
    world->Tap("nextButton");
    ASSERT_TRUE(world->AdvanceUntil([&] { return !gm->next && world->Tappable("1"); }, 5));
  }
  std::vector<std::string> Sequence() const {
    std::vector<std::string> ids;
    for (const Question& q : *gm->questionsList) ids.emplace_back(q.ID);
    return ids;
  }
  std::string CurrentId() const { return (*gm->questionsList)[size_t(gm->preguntaActual)].ID.str(); }
  const Question& Current() const { return (*gm->questionsList)[size_t(gm->preguntaActual)]; }

  // The name of the picture an image shows, or "" for none.
  static std::string Shown(GameObject* holder) {
    Image* image = holder ? holder->GetComponent<Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "";
  }
  // The board of the level on show: the logo, and answer k's picture on the card named k.
  void ExpectBoardOf(const Question& q, bool logoPresent = true) {
    EXPECT_EQ(Shown(gm->padreObjetoImagenPregunta->FindChild("camiseta")), logoPresent ? "FOTO_00" + q.ID : "");
    for (int k = 1; k <= 4; ++k) {
      GameObject* card = world->Find(std::to_string(k));
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(Shown(card->FindChild("respuesta/icono")), "NIVEL " + q.nivel + "_0000" + std::to_string(k - 1));
    }
  }

  bool ErrorLogged(const std::string& start) const {
    for (const LogLine& line : world->Log())
      if (line.level == LogLevel::ERROR && line.text.starts_with(start)) return true;
    return false;
  }
  static std::string Bundled(const std::string& name) { return ReadBundledContent(name).value_or(""); }

  ScopedAssets assets;
  TempDir dir{"progress"};
  std::unique_ptr<HeadlessWorld> world;
  std::shared_ptr<SqlitePreferences> prefs;
  GameManager* gm = nullptr;
};

TEST_F(ProgressAcrossLaunchesTest, CoinsSpentOnAPowerUpStaySpentAfterARelaunch) {
  struct Case {
    const char* button;
    int gold, goldAfter;
  };
  for (Case c : {Case{"bombPay", 100, 20}, Case{"lupaPay", 200, 50}}) {
    SCOPED_TRACE(c.button);
    std::filesystem::remove_all(dir.path());
    Launch({}, {{"gold", c.gold}, {"bombs", 0}, {"lupa", 0}});
    Play();
    ASSERT_TRUE(world->WaitTappable(c.button));
    world->Tap(c.button);
    EXPECT_EQ(gm->gold, c.goldAfter);
    Launch();  // at once: before the magnifier's answer could pay and store anything
    EXPECT_EQ(gm->gold, c.goldAfter);
    EXPECT_EQ(gm->bombs + gm->lupa, 0);
  }
}

TEST_F(ProgressAcrossLaunchesTest, AServedTableThatBuildsFarFewerLevelsIsRefusedAndTheStoredOneStays) {
  Launch();
  const std::string bundled = Bundled("preguntas.txt");
  const size_t levels = gm->questionsList->size();
  ASSERT_GT(levels, 30u);
  std::istringstream rows(bundled);
  std::string row, first30, first3;
  for (int n = 0; n < 30 && std::getline(rows, row); ++n) {
    first30 += (n ? "\n" : "") + row;
    if (n < 3) first3 = first30;
  }
  struct Case {
    const char* name;
    std::string served;
    size_t levelsAfter;
  };
  for (const Case& c : {Case{"no level at all", "garbage text without commas", levels},
                        Case{"3 levels against 42", first3, levels},
                        Case{"30 levels against 42", first30, 30}}) {
    SCOPED_TRACE(c.name);
    Launch({{"preguntasEmblemix", c.served}});
    bool refused = c.levelsAfter == levels;
    EXPECT_EQ(gm->questionsList->size(), c.levelsAfter);
    EXPECT_EQ(ErrorLogged("The question table from the server was refused"), refused);
    // What the next launch starts from.
    EXPECT_EQ(prefs->GetString("preguntasEmblemix"), refused ? bundled : c.served);
    Play();
    EXPECT_FALSE(GameManager::IsOpen(gm->winFinalWindow));
  }
}

TEST_F(ProgressAcrossLaunchesTest, AFirstLaunchWithABrokenServedTablePlaysTheBundledOne) {
  Launch({{"preguntasEmblemix", "garbage text without commas"}});
  EXPECT_GT(gm->questionsList->size(), 30u);
  EXPECT_EQ(prefs->GetString("preguntasEmblemix"), Bundled("preguntas.txt"));
}

TEST_F(ProgressAcrossLaunchesTest, TheSequenceOfLevelsHoldsAcrossLaunchesAndANewOrderKeepsWhatWasPlayed) {
  std::vector<std::string> bundledOrder = RemoteConfigMain::CutOrder(Bundled("order.txt"));
  Launch();
  std::vector<std::string> sequence = Sequence();
  ASSERT_EQ(sequence.size(), bundledOrder.size());
  EXPECT_EQ(sequence, bundledOrder) << "the bundled order is followed while the server sends none";
  Play();
  Solve();
  Solve();
  EXPECT_EQ(CurrentId(), sequence[2]);

  Launch();
  EXPECT_EQ(Sequence(), sequence);
  EXPECT_EQ(gm->preguntaActual, 2);
  EXPECT_EQ(CurrentId(), sequence[2]) << "the saved index points at the same level";

  // A new order: the two levels played stay first, the new order places all the others.
  std::vector<std::string> reversed(bundledOrder.rbegin(), bundledOrder.rend());
  std::string served;
  for (const std::string& id : reversed) served += (served.empty() ? "" : " ") + id;
  Launch({{"order", served}});
  std::vector<std::string> merged = {sequence[0], sequence[1]};
  for (const std::string& id : reversed)
    if (id != sequence[0] && id != sequence[1]) merged.push_back(id);
  EXPECT_EQ(Sequence(), merged);
  EXPECT_EQ(gm->preguntaActual, 2) << "the player's level stays where it is";

  Launch({{"order", served}});
  EXPECT_EQ(Sequence(), merged) << "the same order again changes nothing";
  Play();
  EXPECT_EQ(CurrentId(), merged[2]);
}
// A served table that leaves out levels already played: the index moves back to the played levels
// still there, so no level the player never saw stands behind it, before and after a relaunch.
TEST_F(ProgressAcrossLaunchesTest, ATableThatDropsPlayedLevelsMovesTheIndexBackOverWhatIsLeft) {
  const std::string bundled = Bundled("preguntas.txt");
  struct Case {
    const char* name;
    size_t dropped;  // of the three played levels, the first ones the served table leaves out
  };
  for (Case c : {Case{"keeps all", 0}, Case{"keeps some", 2}, Case{"keeps none", 3}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.path());
    Launch();
    Play();
    for (int n = 0; n < 3; ++n) Solve();
    const std::vector<std::string> sequence = Sequence();
    const std::vector<std::string> played(sequence.begin(), sequence.begin() + 3);

    // The bundled rows without those of the dropped levels (a row's ID is its number less one).
    std::istringstream rows(bundled);
    std::string row, served;
    while (std::getline(rows, row)) {
      char id[16];
      std::snprintf(id, sizeof id, "%03d", std::stoi(row) - 1);
      if (std::find(played.begin(), played.begin() + long(c.dropped), id) != played.begin() + long(c.dropped)) continue;
      served += (served.empty() ? "" : "\n") + row;
    }
    const std::vector<std::string> kept(played.begin() + long(c.dropped), played.end());
    for (int launch = 0; launch < 2; ++launch) {
      Launch({{"preguntasEmblemix", served}});
      ASSERT_EQ(gm->questionsList->size(), sequence.size() - c.dropped) << "the served table is taken";
      EXPECT_EQ(gm->preguntaActual, int(kept.size()));
      EXPECT_EQ(prefs->GetInt("preguntaPartida"), int(kept.size()));
      std::vector<std::string> now = Sequence();
      EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + long(kept.size())), kept)
          << "only played levels behind the index";
    }
    Play();
    EXPECT_EQ(std::find(played.begin(), played.end(), CurrentId()), played.end()) << "a level not played yet";
  }
}

// The gift wheel opens after a gift level; a player who quits before spinning it still gets the
// spin at the next launch, once, and then goes on with the next level.
TEST_F(ProgressAcrossLaunchesTest, AGiftSpinNotYetSpunIsStillOwedAfterARelaunch) {
  Launch({}, {{"preguntaPartida", 9}});  // the tenth level is a gift level
  const std::vector<std::string> sequence = Sequence();
  Play();
  world->Tap("1");
  ASSERT_TRUE(world->WaitTappable("nextButton"));
  world->Tap("nextButton");
  ASSERT_TRUE(world->WaitTappable("spinButton")) << "the gift wheel opened";
  world->Advance(1.0);

  Launch();  // quit with the wheel up
  EXPECT_EQ(gm->preguntaActual, 10);
  const int stock = gm->gold + gm->health + gm->bombs + gm->lupa;
  world->Tap("playButton");
  ASSERT_TRUE(world->WaitTappable("spinButton")) << "the spin is owed";
  EXPECT_FALSE(GameManager::IsOpen(gm->partidaWindow));
  world->Tap("spinButton");
  ASSERT_TRUE(world->WaitTappable("wheelContinueButton", 8));
  EXPECT_GT(gm->gold + gm->health + gm->bombs + gm->lupa, stock) << "the prize is paid";
  world->Tap("wheelContinueButton");
  ASSERT_TRUE(world->AdvanceUntil([&] { return GameManager::IsOpen(gm->partidaWindow) && world->Tappable("1"); }, 5));
  EXPECT_EQ(CurrentId(), sequence[10]);

  Launch();
  Play();  // straight to the level: the spin was had
  EXPECT_FALSE(GameManager::IsOpen(gm->wheel));
  EXPECT_EQ(CurrentId(), sequence[10]);
}

// Levels of a served table in a served order: the board and the win screen show the pictures of
// the level on show (logos by its ID, answer pictures by its row), before and after a relaunch;
// a level whose logo files are missing is still played, without them and without an error.
TEST_F(ProgressAcrossLaunchesTest, EachLevelShowsItsOwnPicturesInAServedOrderAndAfterARelaunch) {
  // The bundled table, its first row renumbered to an ID that has no logo files.
  std::string table = Bundled("preguntas.txt");
  table = "900" + table.substr(table.find(','));
  std::vector<std::string> order = {"899"};
  std::vector<std::string> bundledOrder = RemoteConfigMain::CutOrder(Bundled("order.txt"));
  for (auto id = bundledOrder.rbegin(); id != bundledOrder.rend(); ++id)
    if (*id != "000") order.push_back(*id);
  std::string served;
  for (const std::string& id : order) served += (served.empty() ? "" : " ") + id;
  std::map<std::string, std::string> values = {{"preguntasEmblemix", table}, {"order", served}};

  Launch(values);
  ASSERT_EQ(Sequence(), order);
  Play();
  EXPECT_EQ(Current().nivel, "001");
  ExpectBoardOf(Current(), false);
  world->Tap("1");
  ASSERT_TRUE(world->WaitTappable("nextButton"));
  EXPECT_EQ(Shown(world->Find("winLogo")), "");
  world->Tap("nextButton");
  ASSERT_TRUE(world->AdvanceUntil([&] { return !gm->next && world->Tappable("1"); }, 5));
  ExpectBoardOf(Current());
  EXPECT_FALSE(ErrorLogged("Resources"));

  Launch(values);
  ASSERT_EQ(Sequence(), order);
  EXPECT_EQ(CurrentId(), order[1]);
  Play();
  const Question& level = Current();
  EXPECT_NE(level.nivel, "002") << "the answer pictures follow the row, not the place in the order";
  ExpectBoardOf(level);
  world->Tap("1");
  ASSERT_TRUE(world->WaitTappable("nextButton"));
  EXPECT_EQ(Shown(world->Find("winLogo")), "CORRECTO_00" + level.ID);
}
}  // namespace
