// The settings, reset, disclaimer and exit windows inside the real game scene, by taps, and the
// back key leaving every window of the scene to the parent the table names.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "support/GameSceneLaunch.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

namespace {
// Loads the real game scene for each test and drives it through taps and the back key. Every wait
// runs the world until a condition holds or its time limit passes, so the tests do not depend on
// the exact length of a window animation.
class SettingsSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.prefs().SetInt("Lenguage", 0);
    // A level other than 0, so that the reset to 0 later on is a visible change.
    world.prefs().SetInt("preguntaPartida", 3);
    gm = LoadGameScene(world);
    ASSERT_TRUE(gm);
    ASSERT_TRUE(WaitTappable("settingsButton", 6));
  }

  // Finds the one object that can be tapped now, by name, or by the end of its path if `path`
  // contains a slash. Layout is computed first because the answer depends on where things are. Two
  // matches return null just as none does, so an ambiguous name runs into the time limit instead
  // of tapping whichever came last; a longer path resolves it.
  static GameObject* Tappable(const std::string& path) {
    UiSystem::ComputeLayout();
    GameObject* found = nullptr;
    int count = 0;
    Engine::Current().ForEachObject([&](GameObject& o) {
      bool named = path.find('/') == std::string::npos ? o.name == path : o.Path().ends_with(path);
      if (named && o.activeInHierarchy() && UiSystem::CanReceiveTap(&o)) {
        found = &o;
        ++count;
      }
    });
    return count == 1 ? found : nullptr;
  }
  bool WaitTappable(const std::string& path, double seconds = 3.0) {
    return world.AdvanceUntil([&] { return Tappable(path) != nullptr; }, seconds);
  }
  // No frame runs between the wait and the second lookup, so that lookup finds the same object. A
  // failed assertion leaves only this helper, and the calling test carries on.
  void TapWhenReady(const std::string& path) {
    ASSERT_TRUE(WaitTappable(path)) << path;
    world.TapAt(UiSystem::ScreenCenter(Tappable(path)));
  }
  bool WaitOpen(const Ref<GameObject>& window, double seconds = 3.0) {
    return world.AdvanceUntil([&] { return GameManager::IsOpen(window); }, seconds);
  }

  ScopedAssets assets;
  HeadlessWorld world;
  GameManager* gm = nullptr;
};

TEST_F(SettingsSceneTest, LanguageMusicResetDisclaimerAndExitByTaps) {
  TapWhenReady("settingsButton");
  ASSERT_TRUE(WaitOpen(gm->settings));
  TapWhenReady("settings/card/languageButton");
  EXPECT_EQ(gm->Lenguage, 1);
  world.Step();
  GameObject* label = gm->settings->FindChild("card/languageButton/languageButtonLabel");
  EXPECT_EQ(label->GetComponent<Text>()->text, "LANGUAGE: ENGLISH");
  EXPECT_EQ(gm->settings->FindChild("card/languageButton/flag")->GetComponent<Image>()->sprite->name, "badge_en");

  TapWhenReady("settings/card/musicButton");
  EXPECT_FALSE(gm->isMusic);
  EXPECT_TRUE(gm->isSound);
  world.Step();
  EXPECT_TRUE(gm->settings->FindChild("card/musicButton/musicButtonOff")->activeSelf());

  TapWhenReady("resetButton");
  ASSERT_TRUE(WaitOpen(gm->resetearValores));
  TapWhenReady("resetConfirm");
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(world.prefs().GetInt("preguntaPartida", -1), 0);
  ASSERT_TRUE(WaitOpen(gm->settings));

  TapWhenReady("disclaimerButton");
  ASSERT_TRUE(WaitOpen(gm->disclaimer));
  std::string text = gm->disclaimer->FindChild("card/disclaimerText")->GetComponent<Text>()->text;
  // Depends on the language tap above: the scene started in Spanish, and the text must have
  // followed the switch.
  EXPECT_NE(text.find("fictional"), std::string::npos) << "in English now: " << text;
  world.PressBack();
  ASSERT_TRUE(WaitOpen(gm->settings));
  TapWhenReady("settings/card/settingsClose");
  ASSERT_TRUE(WaitOpen(gm->mainMenu));

  world.PressBack();
  ASSERT_TRUE(WaitOpen(gm->exitWindow));
  TapWhenReady("exitCancel");
  ASSERT_TRUE(WaitOpen(gm->mainMenu));
  world.PressBack();
  TapWhenReady("exitConfirm");
  EXPECT_TRUE(world.engine().HasQuit());
}

TEST_F(SettingsSceneTest, EveryWindowOfTheTableIsLeftWithTheBackKey) {
  // Members are named by pointer, so the table needs no running scene and is applied to the
  // current manager with `gm->*`.
  struct Row {
    Ref<GameObject> GameManager::*window;
    Ref<GameObject> GameManager::*parent;
  };
  const Row rows[] = {
      {&GameManager::mainMenu, &GameManager::exitWindow},      {&GameManager::partidaWindow, &GameManager::mainMenu},
      {&GameManager::settings, &GameManager::mainMenu},        {&GameManager::moreGames, &GameManager::mainMenu},
      {&GameManager::winFinalWindow, &GameManager::mainMenu},  {&GameManager::update, &GameManager::mainMenu},
      {&GameManager::shop, &GameManager::mainMenu},            {&GameManager::exitWindow, &GameManager::mainMenu},
      {&GameManager::disclaimer, &GameManager::settings},      {&GameManager::resetearValores, &GameManager::settings},
      {&GameManager::settingsInGame, &GameManager::partidaWindow},
      {&GameManager::shopInGame, &GameManager::partidaWindow},
  };
  for (const Row& row : rows) {
    const Ref<GameObject>& window = gm->*row.window;
    const Ref<GameObject>& parent = gm->*row.parent;
    SCOPED_TRACE(window->name);
    // Brings the row's window up from wherever the previous row ended, by moving to it from each
    // window that is still open.
    for (const Ref<GameObject>* w : {&gm->mainMenu, &gm->partidaWindow, &gm->settings, &gm->moreGames,
                                     &gm->winFinalWindow, &gm->update, &gm->shop, &gm->exitWindow, &gm->disclaimer,
                                     &gm->resetearValores, &gm->settingsInGame, &gm->shopInGame})
      if (GameManager::IsOpen(*w)) WindowMoves::Move(*w, window, 0.0f);
    ASSERT_TRUE(WaitOpen(window));
    // Gives the window time to finish entering before the key is pressed. The window must count as
    // closed straight after the press, before any frame, while its parent has half a second to
    // open.
    world.Advance(1.0);
    world.PressBack();
    EXPECT_FALSE(GameManager::IsOpen(window));
    EXPECT_TRUE(WaitOpen(parent, 0.5));
    world.Advance(1.0);
  }
}
}  // namespace
