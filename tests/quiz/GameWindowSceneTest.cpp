// The game window as the game scene builds it: after play the four cards carry the level's
// pictures with "1" the right one, the power-up sets show the stored stock, a bomb from stock
// flips one card, the right card leads to the win window, and the settings and shop buttons open
// their in-game windows.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "quiz/ButtonAnimation.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "support/GameSceneLaunch.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "windows/AnimationSender.h"

namespace {
// Starts each test inside the first level: SetUp stores a power-up stock, loads the scene, taps
// play and waits for the cards. The tests then tap nodes by name and compare the manager, the
// store and the visible nodes. The scene must be loaded after the stock is stored, since start-up
// reads it.
class GameWindowSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.prefs().SetInt("bombs", 2);
    world.prefs().SetInt("lupa", 1);
    gm = LoadGameScene(world);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(world.WaitTappable("playButton", 6));
    world.Tap("playButton");
    // The fourth card being tappable marks the end of the entry; the tests rely on the cards being
    // ready.
    ASSERT_TRUE(world.WaitTappable("4", 4)) << "the game window's cards never showed";
  }


  ScopedAssets assets;
  HeadlessWorld world;
  GameManager* gm = nullptr;
};

TEST_F(GameWindowSceneTest, PlayShowsTheLevelOnTheCardsAndTheStockOnThePowerUps) {
  GameObject* right = world.Find("1");
  Image* picture = right->FindChild("respuesta/icono")->GetComponent<Image>();
  ASSERT_TRUE(picture->sprite);
  EXPECT_EQ(picture->sprite->name, "NIVEL 001_00000");
  EXPECT_EQ(world.Find("nivel")->GetComponent<Text>()->text, "LEVEL 1");
  EXPECT_FALSE(world.Find("equipo")->GetComponent<Text>()->text.empty());

  ASSERT_TRUE(world.WaitTappable("bombUse", 2));
  EXPECT_EQ(world.Find("bombCount")->GetComponent<Text>()->text, "2");
  EXPECT_EQ(world.Find("lupaCount")->GetComponent<Text>()->text, "1");
  // With stock in hand neither the pay nor the video variant can be found.
  EXPECT_EQ(world.Find("bombPay"), nullptr);
  EXPECT_EQ(world.Find("bombVideo"), nullptr);

  world.Tap("bombUse");
  EXPECT_EQ(gm->bombs, 1);
  EXPECT_EQ(world.prefs().GetInt("bombs"), 1);
  int flipped = 0;
  // isPressed adds 0 or 1 per card, so the sum is the number of flipped cards.
  for (const char* name : {"1", "2", "3", "4"}) flipped += world.Find(name)->GetComponent<ButtonAnimation>()->isPressed;
  EXPECT_EQ(flipped, 1);

  int gold = gm->gold;
  // The right card must still accept a tap after the bomb, so the flipped one has to be among the
  // other three.
  world.Tap("1");
  EXPECT_EQ(gm->gold, gold + gm->recompensa);
  EXPECT_EQ(world.Find("hudCoins")->GetComponent<Animator>()->CurrentState(), "WinGold") << "the HUD's coins pop";
  EXPECT_TRUE(world.AdvanceUntil([&] { return GameManager::IsOpen(gm->winWindow); }, 1.5));
  EXPECT_FALSE(GameManager::IsOpen(gm->partidaWindow));
}

TEST_F(GameWindowSceneTest, TheSettingsAndShopButtonsOpenTheirInGameWindows) {
  ASSERT_TRUE(world.WaitTappable("settingsInGameButton", 2));
  world.Tap("settingsInGameButton");
  // The game window closes with the tap itself, while the in-game window is given up to a second
  // to open.
  EXPECT_FALSE(GameManager::IsOpen(gm->partidaWindow));
  EXPECT_TRUE(world.AdvanceUntil([&] { return GameManager::IsOpen(gm->settingsInGame); }, 1));

  // Returns to the game by playing the window states directly, without the settings window's own
  // close button, so the shop button can be tapped again.
  gm->partidaWindow->GetComponent<AnimationSender>()->PlayAnimation("Entry");
  gm->settingsInGame->GetComponent<AnimationSender>()->PlayAnimation("Exit");
  ASSERT_TRUE(world.WaitTappable("shopInGameButton", 2));
  world.Tap("shopInGameButton");
  EXPECT_FALSE(GameManager::IsOpen(gm->partidaWindow));
  EXPECT_TRUE(world.AdvanceUntil([&] { return GameManager::IsOpen(gm->shopInGame); }, 1));
}
}  // namespace
