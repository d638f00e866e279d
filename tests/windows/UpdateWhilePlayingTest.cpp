// A newer version published while the game runs: the server answered start-up too late, and its
// version arrives on the menu or in the middle of a level. The update window opens over the menu
// only (after the level is left), once; UPDATE opens the store page and quits, LATER goes back.
#include <gtest/gtest.h>

#include <memory>

#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "support/FakeRemoteConfig.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"

namespace {
TEST(UpdateWhilePlayingTest, ALatePublishedVersionIsOfferedOverTheMenuOnce) {
  struct Case {
    bool inLevel;
    const char* choice;
  };
  for (Case c : {Case{false, "updateBack"}, Case{true, "updateGame"}}) {
    SCOPED_TRACE(c.choice);
    ScopedAssets assets;
    HeadlessWorld world;
    world.prefs().SetInt("Disclaimer_01", 1);
    world.prefs().SetInt("YaValorado", 1);  // no rate prompt over the menu
    auto config = std::make_shared<FakeRemoteConfig>();
    config->SetMode(FakeRemoteConfig::Mode::MANUAL);
    world.engine().services.Set<RemoteConfigService>(config);
    world.engine().RegisterScene(GameScene::INDEX, GameScene::NAME, GameScene::Build);
    world.LoadScene(STARTUP_SCENE_INDEX, STARTUP_SCENE_NAME, BuildStartupScene);
    ASSERT_TRUE(world.AdvanceUntil([&] { return config->HasPending(); }, 1));
    config->FinishPending();  // the defaults; the fetch then hangs past start-up's patience
    ASSERT_TRUE(world.AdvanceUntil([] { return SceneManager::ActiveSceneIndex() == GameScene::INDEX; }, 10));
    ASSERT_TRUE(world.WaitTappable("playButton"));
    GameManager* gm = GameManager::instance;
    if (c.inLevel) {
      world.Tap("playButton");
      ASSERT_TRUE(world.WaitTappable("4", 3));
    }

    config->SetFetchResult({{"version", "9.9.9"}});
    config->FinishPending();  // the late fetch
    ASSERT_TRUE(world.AdvanceUntil([&] { return config->HasPending(); }, 1));
    config->FinishPending();  // its activation
    world.Advance(1.0);
    EXPECT_EQ(GameManager::IsOpen(gm->update), !c.inLevel);
    if (c.inLevel) {
      EXPECT_TRUE(GameManager::IsOpen(gm->partidaWindow)) << "a level is never interrupted";
      world.PressBack();
      world.Advance(1.0);
      ASSERT_TRUE(GameManager::IsOpen(gm->mainMenu) || GameManager::IsOpen(gm->update));
      world.Advance(1.0);
      EXPECT_TRUE(GameManager::IsOpen(gm->update)) << "offered once the player is on the menu";
    }
    ASSERT_TRUE(world.WaitTappable(c.choice, 2));
    const int opened = Application::OpenedURLCount();
    world.Tap(c.choice);
    if (std::string(c.choice) == "updateGame") {
      world.Step();
      EXPECT_EQ(Application::OpenedURLCount(), opened + 1);
      EXPECT_EQ(Application::LastOpenedURL(), gm->updateUrl);
      EXPECT_TRUE(world.engine().HasQuit());
      continue;
    }
    world.Advance(1.0);
    EXPECT_TRUE(GameManager::IsOpen(gm->mainMenu));
    world.Advance(5.0);
    EXPECT_FALSE(GameManager::IsOpen(gm->update)) << "offered once";
  }
}
}  // namespace
