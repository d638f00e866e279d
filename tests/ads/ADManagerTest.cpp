// The advertising manager in a small game scene with the fake advertising service: interstitial
// pacing by the saved level, a failed load that waits for the restart, rewarded grants by kind,
// and the shop's stock labels.
#include <gtest/gtest.h>

#include "ads/ADManager.h"
#include "ads/ShoopInfo.h"
#include "ads/compras.h"
#include "platform/ui/Text.h"
#include "quiz/GameManagerFixture.h"
#include "support/FakeAdvertising.h"

namespace {
class ADManagerTest : public GameManagerFixture {
protected:
  struct Switches {
    bool hearth, bomb, lupa;
  };
  // Launches the scene with the manager and the fake service; the ads load after 1 s. `remote`
  // sets the configuration holder's values first; `shopLabel` adds a stock label to the shop.
  void Start(std::optional<std::string> failure = std::nullopt, std::optional<Switches> shopLabel = std::nullopt,
             std::function<void(RemoteConfigMain&)> remote = {}) {
    Launch(Setup().Remote(std::move(remote)).Extra([this, failure, shopLabel] {
      ads = std::make_shared<FakeAdvertising>(world->engine().Queue());
      ads->SetLoadFailure(failure);
      world->engine().services.Set<AdvertisingService>(ads);
      ad = GameObject::Create("ADManager")->AddComponent<ADManager>();
      if (shopLabel) {
        GameObject* cell = UiBuilder::Node(canvas, "shopStock", UiLayout::Centered({0, 0}, {200, 200}));
        label = UiBuilder::Label(cell, "count", "", UiLayout::Fill());
        cell->AddComponent<ShoopInfo>()->SetSwitches(shopLabel->hearth, shopLabel->bomb, shopLabel->lupa);
      }
    }));
    world->Advance(1.2);
  }

  std::shared_ptr<FakeAdvertising> ads;
  ADManager* ad = nullptr;
  Text* label = nullptr;
};

TEST_F(ADManagerTest, TheSpacingFollowsTheSavedLevelAndEveryNthRequestShowsOne) {
  Start();
  ASSERT_TRUE(ad->HasInterstitial());
  struct Case {
    int savedLevel, spacing;
  };
  // The remote defaults: 7 below level 10, 6 to 14, 5 to 19, 4 from 20 on.
  for (Case c : {Case{0, 7}, {9, 7}, {10, 6}, {14, 6}, {15, 5}, {19, 5}, {20, 4}, {57, 4}}) {
    SCOPED_TRACE("saved level " + std::to_string(c.savedLevel));
    world->prefs().SetInt("preguntaPartida", c.savedLevel);
    int shownBefore = ads->interstitialsShown;
    for (int k = 1; k < c.spacing; ++k) ad->ShowInterstitial();
    EXPECT_EQ(ads->interstitialsShown, shownBefore);
    EXPECT_EQ(ad->frecuenciaAnuncios, c.spacing);
    ad->ShowInterstitial();
    EXPECT_EQ(ads->interstitialsShown, shownBefore + 1);
    EXPECT_EQ(ad->contadorAnuncios, 0);
    ads->CloseInterstitial();
    world->Step(2);  // closing loads the next one
    ASSERT_TRUE(ad->HasInterstitial());
  }
}

TEST_F(ADManagerTest, ARequestThatFindsNoAdCostsNothingAndTheNextOneTriesAgain) {
  Start("No fill");
  EXPECT_TRUE(world->Logged("Interstitial ad failed to load an ad with error : No fill", LogLevel::ERROR));
  for (int k = 0; k < 7; ++k) ad->ShowInterstitial();
  EXPECT_TRUE(world->Logged("Interstitial ad is not ready yet.", LogLevel::ERROR));
  EXPECT_EQ(ad->contadorAnuncios, 6);
  ad->ShowInterstitial();
  EXPECT_EQ(ad->contadorAnuncios, 6);
  EXPECT_EQ(ads->interstitialsShown, 0);
}

TEST_F(ADManagerTest, AFailedLoadStaysEmptyUntilTheRestartLoadsANewOne) {
  Start("Network error");
  EXPECT_FALSE(ad->HasInterstitial());
  EXPECT_FALSE(ad->HasRewarded());
  world->Advance(3);
  EXPECT_EQ(ads->interstitialLoads, 1) << "no retry on its own";
  EXPECT_EQ(ads->rewardedLoads, 1);

  ads->SetLoadFailure(std::nullopt);
  ad->contadorAnuncios = 3;
  ad->ReiniciaAdmob();
  EXPECT_EQ(ad->contadorAnuncios, 0);
  world->Advance(0.5);
  EXPECT_EQ(ads->interstitialLoads, 1) << "the restart waits a second";
  world->Advance(0.7);
  EXPECT_EQ(ads->interstitialLoads, 2);
  EXPECT_TRUE(ad->HasInterstitial());
  EXPECT_TRUE(ad->HasRewarded());
  EXPECT_TRUE(ad->HasBanner());
}

TEST_F(ADManagerTest, EachRewardKindPaysItsGrantAndStoresTheBombs) {
  struct Case {
    const char* kind;
    bool shoop, inGame, comprarUno, quitarTodos;
    int health, bombs, gold;
  };
  const Case cases[] = {
      {"shop", true, false, false, false, 4, 1, 0},
      {"out of lives", false, true, false, false, 3, 0, 0},
      {"bomb", false, false, true, false, 1, 0, 80},
      {"magnifier", false, false, false, true, 1, 0, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Start();
    manager->health = c.inGame ? 0 : 1;
    manager->bombs = 0;
    manager->gold = 0;
    ad->AskForReward(c.shoop, c.inGame, c.comprarUno, c.quitarTodos);
    ASSERT_EQ(ads->rewardedShown, 1);
    ads->CloseRewarded(true);
    world->Advance(1.5);  // the life refill comes in three steps
    EXPECT_EQ(manager->health, c.health);
    EXPECT_EQ(manager->bombs, c.bombs);
    EXPECT_EQ(manager->gold, c.gold);
    EXPECT_EQ(world->prefs().GetInt("bombs", -1), c.bombs);
    EXPECT_FALSE(ad->shoop || ad->inGame || ad->comprarUno || ad->quitarTodos);
    EXPECT_TRUE(ad->HasRewarded()) << "the next video is loaded";
  }
}

TEST_F(ADManagerTest, AVideoClosedEarlyOrNotReadyGrantsNothing) {
  Start();
  manager->health = 1;
  ad->AskForReward(true, false, false, false);
  ads->CloseRewarded(false);
  world->Step(2);
  EXPECT_EQ(manager->health, 1);
  EXPECT_EQ(ads->rewardedLoads, 2);

  // The next one has not loaded while the service fails: a request shows nothing, loads nothing.
  ads->SetLoadFailure("No fill");
  ad->AskForReward(true, false, false, false);  // shows the one loaded after the close
  ads->CloseRewarded(false);
  world->Step(2);
  int loads = ads->rewardedLoads;
  ad->AskForReward(true, false, false, false);
  EXPECT_TRUE(world->Logged("Rewarded ad not ready", LogLevel::ERROR));
  EXPECT_EQ(ads->rewardedLoads, loads);
  EXPECT_EQ(manager->health, 1);
}

TEST_F(ADManagerTest, AVideoThatPaysJustBeforeAnInterstitialPutsItOff) {
  Start();
  ad->frecuenciaAnuncios = 7;
  ad->contadorAnuncios = 6;
  ad->AskForReward(true, false, false, false);
  ads->CloseRewarded(true);
  world->Step();
  EXPECT_EQ(ad->contadorAnuncios, 4);
}

TEST_F(ADManagerTest, TheShopButtonsNameIsLoggedWithTheRequestUntilTheRestart) {
  Start();
  GameObject* button = GameObject::Create("shopVideoButton");
  compras& shop = *GameObject::Create("shop")->AddComponent<compras>();
  shop.RewardDesbloquea(button);
  ad->AskForReward(true, false, false, false);
  EXPECT_TRUE(world->Logged("elboton se llama: shopVideoButton"));
  ads->CloseRewarded(false);
  ad->ReiniciaAdmob();
  world->ClearLog();
  world->Advance(1.2);
  ad->AskForReward(true, false, false, false);
  EXPECT_FALSE(world->Logged("elboton se llama: shopVideoButton"));
}

TEST_F(ADManagerTest, OfflineTheVideoButtonsOpenTheNoticeAndAskForNothing) {
  Start();
  world->SetOnline(false);
  compras& shop = *GameObject::Create("shop")->AddComponent<compras>();
  shop.RewardShop();
  shop.RewardLose();
  EXPECT_TRUE(manager->sinConexion->activeSelf());
  EXPECT_EQ(ads->rewardedShown, 0);
}

TEST_F(ADManagerTest, TheStockLabelCountsOneUnitAFrameTowardTheStock) {
  Start(std::nullopt, Switches{true, true, false});
  manager->health = 3;
  world->Step(4);
  EXPECT_EQ(label->text, "+3");
  manager->health = 6;
  world->Step();
  EXPECT_EQ(label->text, "+4");
  world->Step();
  EXPECT_EQ(label->text, "+5");
  world->Step();
  EXPECT_EQ(label->text, "+6");
  manager->health = 4;
  world->Step();
  EXPECT_EQ(label->text, "+5");
  world->Step(3);
  EXPECT_EQ(label->text, "+4");
}

// Lives win over bombs and bombs over magnifiers; a magnifier used counts the label down; with
// no switch the label is never written.
TEST_F(ADManagerTest, TheShopLabelShowsTheStockItsSwitchesName) {
  struct Case {
    const char* name;
    Switches switches;
    int GameManager::*watched;
  };
  for (const Case& c : {Case{"lives first", {true, true, true}, &GameManager::health},
                        Case{"bombs before magnifiers", {false, true, true}, &GameManager::bombs},
                        Case{"magnifiers", {false, false, true}, &GameManager::lupa},
                        Case{"nothing", {false, false, false}, nullptr}}) {
    SCOPED_TRACE(c.name);
    Start(std::nullopt, c.switches);
    manager->health = 3;
    manager->bombs = 5;
    manager->lupa = 7;
    world->Step(10);
    if (!c.watched) {
      EXPECT_EQ(label->text, "");
      continue;
    }
    EXPECT_EQ(label->text, "+" + std::to_string(manager->*c.watched));
    manager->*c.watched -= 2;
    world->Step();
    EXPECT_EQ(label->text, "+" + std::to_string(manager->*c.watched + 1));
  }
}

// Which units and banner the advertising asks for, by the remote switches read when it starts,
// and again after a restart: the values out of range change nothing, and once the test units are
// in use the production ones do not come back in the same run.
TEST_F(ADManagerTest, TheRemoteSwitchesChooseTheUnitsAndTheBannerAndARestartTakesNewOnes) {
  const std::vector<std::string> production = {ADManager::PRODUCTION_REWARDED, ADManager::PRODUCTION_INTERSTITIAL,
                                               ADManager::PRODUCTION_BANNER};
  const std::vector<std::string> testUnits = {"house-test/rewarded/0003", "house-test/interstitial/0002",
                                              "house-test/banner/0001"};
  struct Placement {
    int width, height;
    AdPosition position;
  };
  const Placement small{320, 50, AdPosition::BOTTOM}, adaptive{360, 56, AdPosition::BOTTOM},
      top{320, 50, AdPosition::TOP};
  struct Case {
    const char* name;
    int publicidadTest, bannerTipo;
    std::vector<std::string> units;
    Placement banner;
  };
  for (const Case& c : {Case{"production, adaptive at the bottom", 0, 1, production, adaptive},
                        Case{"test units, small at the top", 1, 2, testUnits, top},
                        Case{"small at the bottom", 0, 0, production, small},
                        // The component starts with test units and the scene's small bottom banner.
                        Case{"values out of range", 2, 3, testUnits, small}}) {
    SCOPED_TRACE(c.name);
    Start(std::nullopt, std::nullopt, [c](RemoteConfigMain& r) {
      r.publicidadTest = c.publicidadTest;
      r.bannerTipo = c.bannerTipo;
    });
    EXPECT_EQ(ads->unitIds, c.units);
    ASSERT_TRUE(ads->banner);
    EXPECT_EQ(ads->banner->size.width, c.banner.width);
    EXPECT_EQ(ads->banner->size.height, c.banner.height);
    EXPECT_EQ(ads->banner->position, c.banner.position);
  }

  // Values that arrive after the start are taken by the next restart.
  Start(std::nullopt, std::nullopt, [](RemoteConfigMain& r) { r.publicidadTest = 0; });
  ASSERT_EQ(ads->unitIds, production);
  remote->publicidadTest = 1;
  remote->bannerTipo = 2;
  ad->ReiniciaAdmob();
  world->Advance(1.2);
  EXPECT_EQ(std::vector<std::string>(ads->unitIds.begin() + 3, ads->unitIds.end()), testUnits);
  EXPECT_EQ(ads->banner->position, AdPosition::TOP);
  remote->publicidadTest = 0;
  ad->ReiniciaAdmob();
  world->Advance(1.2);
  EXPECT_EQ(std::vector<std::string>(ads->unitIds.begin() + 6, ads->unitIds.end()), testUnits);
}

TEST_F(ADManagerTest, TheDirectGrantsChangeOnlyWhatTheySay) {
  Start();
  manager->health = 1;
  manager->bombs = 2;
  compras& shop = *GameObject::Create("shop")->AddComponent<compras>();
  shop.VerAnuncioTest();
  EXPECT_EQ(manager->health, 4);
  EXPECT_EQ(manager->bombs, 2);
  shop.Recompensa();
  EXPECT_EQ(manager->health, 7);
  EXPECT_EQ(world->prefs().GetInt("bombs"), 3);
}
}  // namespace
