// The win, out-of-lives, gift and final-win windows and the HUD as the game scene builds them,
// driven by taps on their named controls: the next level from the win window, the gift window on
// the tenth level with a spin, its prize and the way back, the out-of-lives window's refill and
// return, the final window's two ways out, and the hearts and coins following the state.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "quiz/FortuneWheel.h"
#include "quiz/GameManager.h"
#include "quiz/WinManager.h"
#include "scenes/game/GameScene.h"
#include "support/GameSceneLaunch.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

namespace {
// Each test calls Launch once, changes fields on gm where playing up to that point would take too
// long, then taps controls by name and lets simulated time pass. Closing a window shows at once,
// while the window that follows opens after a delay, so closed windows are checked right after the
// tap and opened ones after an Advance or a wait.
class GiftAndWinScenesTest : public ::testing::Test {
protected:
  // The prefs are written before the scene loads, so that it starts from them. Levels count from
  // 0.
  void Launch(int level, int health = 3, int gold = 0) {
    world.prefs().SetInt("preguntaPartida", level);
    world.prefs().SetInt("health", health);
    world.prefs().SetInt("gold", gold);
    world.prefs().SetInt("Lenguage", 1);
    gm = LoadGameScene(world);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(world.AdvanceUntil([&] { return GameManager::IsOpen(gm->mainMenu); }, 5));
    world.Advance(1.5);
  }

  // As the answer board does after a right answer: the game window closes, the win window opens.
  void Win() {
    // Stands in for a played round, so preguntaActual must already name the solved question when
    // this is called. The window opens 0.4 s later, hence the wait for its button.
    WindowMoves::Close(gm->mainMenu);
    gm->next = true;
    gm->controladorWin->SetUp();
    WindowMoves::OpenAfter(gm->winWindow, 0.4f);
    ASSERT_TRUE(world.WaitTappable("nextButton", 3));
  }

  // Declared before world, so it is constructed first and destroyed last: the assets outlast the
  // scene that uses them.
  ScopedAssets assets;
  HeadlessWorld world;
  // Null until Launch has loaded the scene.
  GameManager* gm = nullptr;
};

TEST_F(GiftAndWinScenesTest, TheWinWindowShowsTheSolvedLogoAndNextOpensTheNextLevel) {
  Launch(2);
  gm->preguntaActual = 2;
  Win();
  const Question& q = (*gm->questionsList)[2];
  EXPECT_EQ(world.Find("winLogo")->GetComponent<Image>()->sprite->name, "CORRECTO_00" + q.ID);
  // The pack writes "Spanish / English" into the field; an English game shows the English half.
  std::string both(q.textoExplica[1]);
  // Checked first because the next line adds 3 to the position found. In "Uno / One" the separator
  // is at 3, and skipping its three characters starts the English half at 6.
  ASSERT_NE(both.find(" / "), std::string::npos);
  EXPECT_EQ(world.Find("winExplanationText")->GetComponent<Text>()->text, both.substr(both.find(" / ") + 3));
  // Index 2 is shown to the player as level 3.
  EXPECT_EQ(world.Find("winLevel")->GetComponent<Text>()->text, "LEVEL 3");
  world.Tap("nextButton");
  EXPECT_FALSE(GameManager::IsOpen(gm->winWindow));
  world.Advance(0.5);
  EXPECT_EQ(gm->preguntaActual, 3);
  EXPECT_TRUE(GameManager::IsOpen(gm->partidaWindow));
  EXPECT_EQ(world.prefs().GetInt("preguntaPartida"), 3);
}

TEST_F(GiftAndWinScenesTest, TheTenthLevelOpensTheWheelWhoseSpinPaysAndLeadsBackToTheGame) {
  Launch(9, 3, 40);
  // Index 9 is the tenth level; index 10 must exist too, since the game goes on there after the
  // wheel.
  ASSERT_GT(gm->questionsList->size(), 10u);
  gm->preguntaActual = 9;
  Win();
  world.Tap("nextButton");
  ASSERT_TRUE(world.WaitTappable("spinButton", 3)) << "the gift window's entry shows the start button";
  EXPECT_TRUE(GameManager::IsOpen(gm->wheel));
  EXPECT_FALSE(GameManager::IsOpen(gm->partidaWindow));
  EXPECT_EQ(world.Find("wheelContinueButton"), nullptr);
  auto* wheel = gm->wheel->GetComponentInChildren<FortuneWheel>();
  ASSERT_NE(wheel, nullptr);
  // The spin may pay into any of the four stocks, so their sum is compared: a prize of 5 must
  // raise it by 5, whichever stock gets it.
  int stock = gm->health + gm->gold + gm->bombs + gm->lupa;
  world.Tap("spinButton");
  EXPECT_EQ(world.Find("spinButton"), nullptr);
  ASSERT_TRUE(world.WaitTappable("wheelContinueButton", 3.5));
  int won = wheel->WonSegment();
  // Must hold before the value is used as an index, as a negative one would turn into a huge
  // size_t.
  ASSERT_GE(won, 0);
  EXPECT_EQ(wheel->SegmentUnderPointer(), won);
  EXPECT_EQ(gm->health + gm->gold + gm->bombs + gm->lupa, stock + wheel->prizes[size_t(won)].amount);
  EXPECT_EQ(world.Find("wheelResult")->GetComponent<Text>()->text,
            FortuneWheel::Announcement(wheel->prizes[size_t(won)], 1));
  // The stocks are already saved here, before the continue button is tapped.
  EXPECT_EQ(world.prefs().GetInt("gold"), gm->gold);
  EXPECT_EQ(world.prefs().GetInt("bombs"), gm->bombs);
  EXPECT_EQ(world.prefs().GetInt("lupa"), gm->lupa);
  world.Tap("wheelContinueButton");
  EXPECT_FALSE(GameManager::IsOpen(gm->wheel));
  world.Advance(0.45);
  EXPECT_TRUE(GameManager::IsOpen(gm->partidaWindow));
  EXPECT_EQ(gm->preguntaActual, 10);
}

TEST_F(GiftAndWinScenesTest, OutOfLivesTheVideoButtonRefillsAndTheGameComesBack) {
  // With no lives, Play leads to the out-of-lives window instead of the game.
  Launch(1, 0);
  world.Tap("playButton");
  ASSERT_TRUE(world.WaitTappable("loseVideoButton", 3));
  EXPECT_FALSE(GameManager::IsOpen(gm->partidaWindow));
  world.Tap("loseVideoButton");
  EXPECT_FALSE(GameManager::IsOpen(gm->loseWindow));
  world.Advance(0.45);
  EXPECT_TRUE(GameManager::IsOpen(gm->partidaWindow));
  world.Advance(1.5);
  EXPECT_EQ(gm->health, 3);
  EXPECT_EQ(gm->preguntaActual, 1);
}

TEST_F(GiftAndWinScenesTest, TheFinalWindowGoesBackToTheMenuOrStartsAgain) {
  Launch(0);
  // One past the last index means every question is solved: with 11 questions the last is 10 and
  // this is 11. It is set after Launch because the list's size is known only once the scene has
  // loaded.
  gm->preguntaActual = gm->preguntaPartida = int(gm->questionsList->size());
  world.Tap("playButton");
  ASSERT_TRUE(world.WaitTappable("finalMenuButton", 3));
  EXPECT_EQ(world.Find("finalTitle")->GetComponent<Text>()->text, "EMBLEMIX");
  world.Tap("finalMenuButton");
  ASSERT_TRUE(world.WaitTappable("playButton", 3));
  EXPECT_FALSE(GameManager::IsOpen(gm->winFinalWindow));

  // Going back to the menu leaves the progress finished, so Play leads to the final window again.
  world.Tap("playButton");
  ASSERT_TRUE(world.WaitTappable("finalResetButton", 3));
  world.Tap("finalResetButton");
  EXPECT_EQ(world.prefs().GetInt("preguntaPartida"), 0);
  world.Advance(0.5);
  EXPECT_TRUE(GameManager::IsOpen(gm->partidaWindow));
  EXPECT_EQ(gm->preguntaActual, 0);
}

TEST_F(GiftAndWinScenesTest, TheHudFollowsLivesAndCoinsAndTheTimerRunsInTheGame) {
  Launch(0, 3, 12);
  world.Tap("playButton");
  ASSERT_TRUE(world.AdvanceUntil([&] { return GameManager::IsOpen(gm->partidaWindow); }, 3));
  world.Advance(1.0);
  EXPECT_TRUE(world.Find("hudHeart3"));
  EXPECT_EQ(world.Find("goldCounter")->GetComponent<Text>()->text, "12");
  // The fields are set directly with no call to the HUD, which has to pick up the change within
  // the next frames.
  gm->health = 5;
  gm->gold = 15;
  world.Step(3);
  EXPECT_EQ(world.Find("hudHeartCount")->GetComponent<Text>()->text, "x 5");
  // Above three lives a count replaces the row of hearts; at two, the third heart gives way to its
  // empty picture.
  EXPECT_EQ(world.Find("hudHeart3"), nullptr);
  EXPECT_EQ(world.Find("goldCounter")->GetComponent<Text>()->text, "15");
  gm->health = 2;
  world.Step();
  EXPECT_TRUE(world.Find("hudHeart2"));
  EXPECT_EQ(world.Find("hudHeart3"), nullptr);
  EXPECT_TRUE(world.Find("hudHeart3Empty"));
  EXPECT_EQ(world.Find("hudTimerSeconds")->GetComponent<Text>()->text, "59");
}
}  // namespace
