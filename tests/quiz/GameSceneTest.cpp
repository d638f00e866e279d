// The game scene as players and scripts see it, with the generated content: every window of the
// game manager under its field's name, the loading sequence, the background following the
// screen, the dump's game section, and one playthrough of every bundled level from a first launch
// to the final-win window by taps, checking the stored keys on the way and the launch after it.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "quiz/Flag.h"
#include "quiz/GameManager.h"
#include "quiz/GameManagerFixture.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/WindowTable.h"
#include "support/GameSceneLaunch.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

namespace {
// Runs the complete game scene in a headless world and acts on it through named, tappable nodes as
// a player would. Launch replaces the world and fetches the scene's manager; tests then wait in
// simulated time for a node or window, tap, and compare the manager's fields with the stored keys.
// Snapshot carries the store into a second launch. Waiting before each tap matters, because
// windows enter after delays and their buttons cannot be tapped until then.
class GameSceneTest : public ::testing::Test {
protected:
  using Store = StoredValues;

  void TearDown() override { world.reset(); }

  // A long playthrough runs at 30 frames a second; nothing here counts frames.
  void Launch(const Store& store = {}, float step = 1.0f / 60) {
    // Destroys the old world before the next is built. Assigning directly would construct the new
    // one while the old still existed.
    world.reset();
    world = std::make_unique<HeadlessWorld>(step);
    // gm points into the current world, so any pointer taken before a second Launch is dead
    // afterwards.
    gm = LoadGameScene(*world, store);
    ASSERT_NE(gm, nullptr);
  }
  Store Snapshot() const {
    Store store;
    // Entries supplies the keys and Find the stored value itself, so numbers return to the next
    // launch as numbers and not as text.
    for (auto& [key, text] : world->prefs().Entries()) store[key] = *world->prefs().Find(key);
    return store;
  }

  bool WaitOpen(const Ref<GameObject>& window, double seconds = 5.0) {
    return world->AdvanceUntil([&] { return GameManager::IsOpen(window); }, seconds);
  }
  // A result of -1 marks a missing key, so a check against a real count also proves that the key
  // was written.
  int Stored(const std::string& key) { return world->prefs().GetInt(key, -1); }

  // Declared before world, so it is destroyed after it.
  ScopedAssets assets;
  std::unique_ptr<HeadlessWorld> world;
  GameManager* gm = nullptr;
};

TEST_F(GameSceneTest, EveryWindowCarriesItsFieldsNameAndAWindowSender) {
  Launch();
  for (auto [field, name] : GameManagerFixture::Windows()) {
    const Ref<GameObject>& window = gm->*field;
    ASSERT_TRUE(window) << name;
    EXPECT_EQ(window->name, name);
    EXPECT_NE(window->GetComponent<AnimationSender>(), nullptr) << name;
  }
  EXPECT_TRUE(gm->musicaMenu && gm->musicaPartida) << "the generated music is loaded";
  EXPECT_GT(gm->totalPreguntas, 0) << "the bundled table is the remote default";
}

// The scene builds every row of the window table and runs every row's builder: a shell alone
// holds no button, so a row whose builder never ran, or a shared builder that filled only its
// first row, leaves a window without one.
TEST_F(GameSceneTest, EveryRowOfTheWindowTableIsBuiltAndFilledByItsBuilder) {
  Launch();
  GameObject* layer = world->Find("safeArea");  // every window lives in it, shown or not
  ASSERT_NE(layer, nullptr);
  for (const WindowRow& row : WindowTable::Rows()) {
    GameObject* window = layer->FindChild(row.name);
    ASSERT_NE(window, nullptr) << row.name;
    EXPECT_FALSE(window->GetComponentsInChildren<Button>(true).empty()) << row.name;
  }
}

TEST_F(GameSceneTest, TheLoadingScreenGivesWayToTheMenuAtThreeSecondsAndLoadingEndsASecondLater) {
  Launch();
  AnimationManager* am = AnimationManager::instance;
  // Kept as a plain pointer so that it can still be examined after the loading screen has been
  // hidden.
  GameObject* loading = am->pantallaCargando.Get();
  // The checks fall at 2.9 s, 3.05 s and 4.05 s, on either side of the menu's entry at 3 s and
  // after the end of loading at 4 s.
  world->Advance(2.9);
  EXPECT_TRUE(loading->activeInHierarchy());
  EXPECT_EQ(world->Tappable("playButton"), nullptr) << "nothing of the menu before it enters";
  world->Advance(0.15);
  EXPECT_TRUE(GameManager::IsOpen(gm->mainMenu));
  EXPECT_FALSE(loading->activeInHierarchy());
  EXPECT_FALSE(am->terminadoDeCargar);
  world->Advance(1.0);
  EXPECT_TRUE(am->terminadoDeCargar);
  EXPECT_NE(world->Tappable("playButton"), nullptr);
  EXPECT_NE(world->Tappable("settingsButton"), nullptr);
}

TEST_F(GameSceneTest, TheBackgroundFollowsTheMenuAndTheGame) {
  Launch();
  GameObject* fondo = nullptr;
  Engine::Current().ForEachObject([&](GameObject& o) {
    if (o.name == "fondo") fondo = &o;
  });
  ASSERT_NE(fondo, nullptr);
  ASSERT_TRUE(world->WaitTappable("playButton"));
  EXPECT_EQ(fondo->GetComponent<Image>()->sprite->name, "menu_background");
  world->Tap("playButton");
  ASSERT_TRUE(WaitOpen(gm->partidaWindow));
  // The background changes in a frame after the window opens, so one step is needed before its
  // sprite is read.
  world->Step();
  EXPECT_EQ(fondo->GetComponent<Image>()->sprite->name, "game_background");
}

TEST_F(GameSceneTest, TheDumpReportsProgressAndTheOpenWindows) {
  Launch({{"gold", 30}});
  ASSERT_TRUE(world->WaitTappable("playButton"));
  world->Advance(1.2);
  nlohmann::json dump = GameScene::Dump();
  EXPECT_EQ(dump["gold"], 30);
  // No lives were stored, so 3 is the starting number, whereas the gold comes from the store.
  EXPECT_EQ(dump["health"], 3);
  EXPECT_EQ(dump["pant"], "MAIN");
  EXPECT_EQ(dump["open"], nlohmann::json::array({"mainMenu"}));
  EXPECT_EQ(dump["canStart"], false);
  EXPECT_EQ(dump["totalPreguntas"], gm->totalPreguntas);
  for (const char* key : {"preguntaActual", "preguntaPartida", "bombs", "lupa", "Lenguage", "next", "canEnd"})
    EXPECT_TRUE(dump.contains(key)) << key;
}

// The back key's own table and the windows' way back both come from the window table's rows: from
// every window that names one, the key leads there (with the menu music where the row says so),
// and from every other window it does nothing.
TEST_F(GameSceneTest, TheBackKeyLeadsFromEachWindowWhereItsRowSays) {
  Launch();
  ASSERT_TRUE(world->WaitTappable("playButton"));
  world->Advance(1.2);
  auto closeAll = [&] {
    for (const WindowRow& row : WindowTable::Rows()) WindowMoves::Close(world->Find(row.name));
    world->Advance(0.6);
  };
  for (const WindowRow& row : WindowTable::Rows()) {
    // The rating prompt and the video window have the key press their own button (their tests).
    std::string_view name = row.name;
    if (row.shell == WindowShell::OWN || name == "rate" || name == "pantallaVideo") continue;
    SCOPED_TRACE(row.name);
    closeAll();
    GameObject* window = world->Find(row.name);
    ASSERT_NE(window, nullptr);
    gm->health = name == "loseWindow" ? 0 : 3;  // the out-of-lives window stays only without lives
    window->GetComponent<AnimationSender>()->PlayAnimation("Entry");
    ASSERT_TRUE(WaitOpen(window, 1.0));
    gm->musicSource->Stop();
    world->PressBack();
    world->Advance(0.5);
    const WindowRow* back = WindowTable::BackOf(row);
    if (!back) {
      for (const WindowRow& other : WindowTable::Rows())
        if (other.name != row.name) {
          EXPECT_FALSE(GameManager::IsOpen(world->Find(other.name))) << other.name;
        }
      continue;
    }
    EXPECT_FALSE(GameManager::IsOpen(window));
    EXPECT_TRUE(GameManager::IsOpen(world->Find(back->name))) << back->name;
    EXPECT_EQ(gm->musicSource->isPlaying() && gm->musicSource->clip == gm->musicaMenu,
              WindowTable::BackRestoresMusic(row));
  }
}

TEST_F(GameSceneTest, WithoutNetworkThePlayButtonShowsTheNoticeAndItsButtonHidesIt) {
  Launch();
  ASSERT_TRUE(world->WaitTappable("playButton"));
  // Cut only once the menu is up, so the tap is the first thing to meet the missing network. The
  // menu stays open beneath the notice.
  world->SetOnline(false);
  world->Tap("playButton");
  EXPECT_TRUE(gm->sinConexion->activeInHierarchy());
  EXPECT_TRUE(GameManager::IsOpen(gm->mainMenu));
  ASSERT_TRUE(world->WaitTappable("noConnectionClose"));
  world->Tap("noConnectionClose");
  EXPECT_FALSE(gm->sinConexion->activeInHierarchy());
}

// One rule for every text of the scene: 0 is Spanish, any other stored value English. The menu's
// captions, the flags of both settings windows and the level's question all agree.
TEST_F(GameSceneTest, EveryTextFollowsOneLanguageRule) {
  // Here -1 is really written to the store, unlike a missing key, and has to count as English just
  // as 1 and 7 do.
  for (int stored : {0, 1, 7, -1}) {
    SCOPED_TRACE("stored language " + std::to_string(stored));
    Launch({{"Lenguage", stored}});
    bool english = stored != 0;
    ASSERT_TRUE(world->WaitTappable("playButton"));
    EXPECT_EQ(world->Find("playButtonLabel")->GetComponent<Text>()->text, english ? "PLAY" : "JUGAR");
    int flags = 0;
    Engine::Current().ForEachObject([&](GameObject& o) {
      if (Flag* flag = o.GetComponent<Flag>()) {
        ++flags;
        EXPECT_EQ(flag->image->sprite, english ? flag->england : flag->spain) << o.Path();
      }
    });
    // Without this count the loop above would pass on a scene where it found no flags.
    EXPECT_EQ(flags, 2);

    world->Tap("playButton");
    ASSERT_TRUE(WaitOpen(gm->partidaWindow));
    world->Step();
    const Question& level = (*gm->questionsList)[size_t(gm->preguntaActual)];
    // If both languages had the same question, the comparison below could not tell which one is
    // shown.
    ASSERT_NE(level.pregunta[0], level.pregunta[1]);
    EXPECT_EQ(world->Find("equipo")->GetComponent<Text>()->text, level.pregunta[english ? 1 : 0]);
    // This caption is the same for every stored language, Spanish included.
    EXPECT_EQ(world->Find("nivel")->GetComponent<Text>()->text, "LEVEL 1");
  }
}

// Every bundled level, from a first launch to the final win, by taps.
TEST_F(GameSceneTest, PlaysEveryBundledLevelToTheFinalWinAndTheNextLaunchReturnsThere) {
  Launch({}, 1.0f / 30);
  ASSERT_TRUE(world->WaitTappable("playButton"));
  EXPECT_EQ(Stored("Lenguage"), gm->Lenguage) << "the first launch stores the language";
  EXPECT_EQ(Stored("bombs"), gm->bombs) << "the first launch stores the remote stock";
  world->Tap("playButton");

  int levels = int(gm->questionsList->size());
  ASSERT_GT(levels, 10);
  int gifts = 0;
  for (int level = 0; level < levels; ++level) {
    // An open window is not enough: the previous level's next flag must be down and card "1"
    // tappable before the level is read.
    ASSERT_TRUE(world->AdvanceUntil(
        [&] { return GameManager::IsOpen(gm->partidaWindow) && !gm->next && world->Tappable("1"); }, 5.0))
        << "level " << level;
    ASSERT_EQ(gm->preguntaActual, level);
    // The one wrong answer is given on the first level, taking the lives from 3 to 2. The
    // remaining levels are answered correctly, so lives cannot run out midway.
    if (level == 0) {
      ASSERT_TRUE(world->WaitTappable("2", 2.0));
      world->Tap("2");
      EXPECT_EQ(gm->health, 2) << "a wrong answer costs a life";
      world->Step();
      EXPECT_EQ(Stored("health"), 2);
      world->Advance(0.3);
    }
    int gold = gm->gold;
    ASSERT_TRUE(world->WaitTappable("1", 2.0));
    world->Tap("1");
    EXPECT_EQ(gm->gold, gold + gm->recompensa);
    EXPECT_EQ(Stored("gold"), gm->gold) << "coins are stored when earned";
    ASSERT_TRUE(world->WaitTappable("nextButton")) << "level " << level;
    world->Tap("nextButton");
    // The flag falls when the game moves on to the next phase, which also stores the new index;
    // reading the key earlier could find the old one.
    ASSERT_TRUE(world->AdvanceUntil([&] { return !gm->next; }, 2.0));
    EXPECT_EQ(Stored("preguntaPartida"), level + 1);
    // Waits up to 0.6 s for the wheel; running out of time simply means no gift on this level. The
    // last level skips the wait, since the final window comes next.
    if (level + 1 < levels && world->AdvanceUntil([&] { return GameManager::IsOpen(gm->wheel); }, 0.6)) {
      ++gifts;
      // With a frequency of 4, for example, the wheel may appear after level indices 3, 7, 11 and
      // so on.
      EXPECT_EQ(level % gm->frecuenciaRegalo, gm->frecuenciaRegalo - 1) << "the gift comes on the frequency";
      ASSERT_TRUE(world->WaitTappable("spinButton"));
      world->Tap("spinButton");
      ASSERT_TRUE(world->WaitTappable("wheelContinueButton", 10.0));
      world->Tap("wheelContinueButton");
    }
  }
  // Subtracting one leaves out the last level. With 20 levels and a frequency of 4 this gives 19 /
  // 4 = 4 gifts, after indices 3, 7, 11 and 15, and none after 19.
  EXPECT_EQ(gifts, (levels - 1) / gm->frecuenciaRegalo) << "never after the last level";
  ASSERT_TRUE(WaitOpen(gm->winFinalWindow));
  world->Step();
  EXPECT_EQ(gm->pant, GameManager::Pantalla::WIN_FINAL);
  EXPECT_EQ(Stored("preguntaPartida"), levels);
  EXPECT_TRUE(gm->musicSource->mute) << "the final window silences the music";

  // The snapshot is taken before Launch destroys the finished world. Its level index equals the
  // number of levels, one past the last, so play has no level to open.
  Launch(Snapshot());
  ASSERT_TRUE(world->WaitTappable("playButton"));
  EXPECT_EQ(gm->preguntaPartida, levels);
  world->Tap("playButton");
  ASSERT_TRUE(WaitOpen(gm->winFinalWindow));
  EXPECT_FALSE(GameManager::IsOpen(gm->partidaWindow));
}
}  // namespace
