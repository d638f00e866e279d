// Served integers at the ends of the 32-bit range, fetched by the start-up scene and played
// through a won level of the real game scene: coins, stock and the gift's frequency stay in their
// ranges and never wrap (the sanitizer pass runs this under UBSan too).
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "support/FakeRemoteConfig.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"

namespace {
// Plays one level from start-up to the next question for each row and compares coins, stock and
// gift frequency with the row's expectations. Two inputs have to be in place before the start-up
// scene loads: the served strings, through the fake remote configuration, and the stored integers,
// through the preferences. Stock and frequency are checked once the play button can be tapped, the
// coins after the right answer, and the level advance last.
struct Case {
  const char* what;
  std::map<std::string, std::string> served;
  std::map<std::string, int32_t> stored;
  int goldAfterWin;
  int bombs;
  int lupa;
  int frequency;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's description in a failure
// instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ServedExtremesTest : public ::testing::TestWithParam<Case> {
protected:
  ScopedAssets assets;
  // Declared after the assets, so it is built after them and destroyed before them.
  std::unique_ptr<HeadlessWorld> world = std::make_unique<HeadlessWorld>();
};

TEST_P(ServedExtremesTest, AWonLevelKeepsEveryCountInRange) {
  const Case& c = GetParam();
  auto remote = std::make_shared<FakeRemoteConfig>();
  remote->SetFetchResult(c.served);
  // Registered before LoadScene because the start-up scene does the fetching; later would be too
  // late for that fetch.
  world->engine().services.Set<RemoteConfigService>(remote);
  GameScene::Register(world->engine());
  world->prefs().SetInt("Disclaimer_01", 1);
  for (const auto& [key, value] : c.stored) world->prefs().SetInt(key, value);
  world->LoadScene(STARTUP_SCENE_INDEX, STARTUP_SCENE_NAME, BuildStartupScene);
  ASSERT_TRUE(world->WaitTappable("playButton", 15.0));
  GameManager* gm = GameManager::instance;
  EXPECT_EQ(gm->bombs, c.bombs);
  EXPECT_EQ(gm->lupa, c.lupa);
  EXPECT_EQ(gm->frecuenciaRegalo, c.frequency);
  EXPECT_EQ(world->prefs().GetInt("bombs"), c.bombs) << "the stored first stock is the clamped one";

  world->Tap("playButton");
  ASSERT_TRUE(world->WaitTappable("1", 5.0));
  world->Tap("1");  // the bundled table's right answer
  // The rows expect 25 both for INT_MIN stored and for no stored coins, so a negative balance ends
  // where a fresh one does.
  EXPECT_EQ(gm->gold, c.goldAfterWin);
  EXPECT_EQ(world->prefs().GetInt("gold"), c.goldAfterWin);
  ASSERT_TRUE(world->WaitTappable("nextButton"));
  world->Tap("nextButton");
  // Passing means running into the one-second timeout with the wheel still closed.
  EXPECT_FALSE(world->AdvanceUntil([&] { return GameManager::IsOpen(gm->wheel); }, 1.0))
      << "no gift after the first level at these frequencies";
  EXPECT_TRUE(world->AdvanceUntil([&] { return GameManager::IsOpen(gm->partidaWindow) && !gm->next; }, 5.0));
  EXPECT_EQ(gm->preguntaActual, 1);
}

const int kDefaultBombs = 2, kDefaultGift = 10;
// Tests are named by index because the descriptions contain spaces, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Served, ServedExtremesTest,
    ::testing::Values(
        Case{"largest reward is held to its range", {{"win_reward", "2147483647"}}, {{"gold", 5}},
             5 + GameManager::MAX_REWARD, kDefaultBombs, 2, kDefaultGift},
        Case{"coins saturate", {{"win_reward", "2147483647"}}, {{"gold", GameManager::MAX_COINS - 10}},
             GameManager::MAX_COINS, kDefaultBombs, 2, kDefaultGift},
        Case{"smallest reward pays nothing", {{"win_reward", "-2147483648"}}, {{"gold", 5}}, 5, kDefaultBombs, 2,
             kDefaultGift},
        Case{"stored coins at the top of the range", {}, {{"gold", INT_MAX}}, GameManager::MAX_COINS, kDefaultBombs, 2,
             kDefaultGift},
        Case{"stored coins below zero", {}, {{"gold", INT_MIN}}, 25, kDefaultBombs, 2, kDefaultGift},
        Case{"first stock at both ends", {{"bombs", "2147483647"}, {"lupa", "-2147483648"}}, {}, 25,
             GameManager::MAX_STOCK, 0, kDefaultGift},
        Case{"smallest gift frequency means never", {{"frecuenciaRegalo", "-2147483648"}}, {}, 25, kDefaultBombs, 2, 0},
        Case{"largest gift frequency", {{"frecuenciaRegalo", "2147483647"}}, {}, 25, kDefaultBombs, 2,
             GameManager::MAX_GIFT_FREQUENCY}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });
}  // namespace
