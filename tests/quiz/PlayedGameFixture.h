#pragma once
// The game scene as a player meets it, with the generated content: the menu reached, play started
// by taps, the level timer running and, when asked, the desktop house ads of the real game (the
// consent question already answered). TapHere taps where an object is drawn whether or not it can
// act now, the way a player taps a second time while a window still moves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "config/RemoteConfigMain.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/UiSystem.h"
#include "quiz/GameManager.h"
#include "quiz/GameManagerFixture.h"
#include "quiz/Tiempo.h"
#include "support/GameSceneLaunch.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"

// How a test starts the game: by default online, no ad network, an empty store.
struct PlayedGame {
  bool houseAds = false;
  std::map<std::string, int> stored;
  bool online = true;
  PlayedGame& WithHouseAds() { houseAds = true; return *this; }
  PlayedGame& Storing(std::map<std::string, int> values) { stored = std::move(values); return *this; }
  PlayedGame& Offline() { online = false; return *this; }
};

class PlayedGameFixture : public ::testing::Test {
protected:
  void TearDown() override { world.reset(); }

  // Loads the game scene over a store holding `stored` and waits for the menu's play button.
  // With house ads, the advertising manager has loaded its first interstitial and video by then
  // (online; offline every load has failed).
  void Launch(const PlayedGame& setup = {}) {
    world.reset();
    world = std::make_unique<HeadlessWorld>(step);
    world->SetOnline(setup.online);
    if (setup.houseAds) {
      ads = std::make_shared<HouseAds>(world->engine().Queue(), std::vector<std::string>{"SILUETIX", "MAPAMIX"});
      world->engine().services.Set<AdvertisingService>(ads);
    }
    if (beforeScene) beforeScene(*world);
    StoredValues values;
    for (auto& [key, value] : setup.stored) values[key] = value;
    gm = LoadGameScene(*world, values);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(world->WaitTappable("playButton", 6)) << "the menu never came";
    // Short levels keep the tests quick; the timer refills from this at the level's opening.
    Timer()->timerValue = LEVEL_SECONDS;
  }
  static constexpr int LEVEL_SECONDS = 8;

  // Taps play and waits until the cards can be tapped.
  void Play() {
    world->Tap("playButton");
    ASSERT_TRUE(world->WaitTappable("4", 3)) << "the game window never opened";
  }

  void TapHere(const std::string& name) {
    GameObject* object = world->Find(name);
    ASSERT_NE(object, nullptr) << name;
    world->TapAt(UiSystem::ScreenCenter(object));
  }

  Tiempo* Timer() const { return world->Find("hudTimerFill")->GetComponent<Tiempo>(); }
  // Plays on until that many seconds are left on the level timer.
  void RunTimerDownTo(float secondsLeft) {
    ASSERT_TRUE(world->AdvanceUntil([&] { return Timer()->TimeLeft() <= secondsLeft; }, LEVEL_SECONDS + 1));
  }

  std::vector<std::string> OpenWindows() const {
    std::vector<std::string> open;
    for (auto [field, name] : GameManagerFixture::Windows())
      if (GameManager::IsOpen(gm->*field)) open.push_back(name);
    return open;
  }
  using Names = std::vector<std::string>;

  float step = 1.0f / 60;
  std::function<void(HeadlessWorld&)> beforeScene;  // more services, say
  ScopedAssets assets;
  std::unique_ptr<HeadlessWorld> world;
  std::shared_ptr<HouseAds> ads;
  GameManager* gm = nullptr;
};
