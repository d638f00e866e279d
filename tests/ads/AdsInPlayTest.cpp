// Ads as a player meets them in the real game scene with the desktop house ads: every new level
// laid out counts one interstitial request (and play after the last level none), the shop's video pays 3 lives and a bomb from tap to
// close, and with no video to show the shop's button says so and works again later.
#include "platform/ui/Text.h"
#include "quiz/PlayedGameFixture.h"

namespace {
class AdsInPlayTest : public PlayedGameFixture {};

TEST_F(AdsInPlayTest, EachLevelLaidOutCountsOneInterstitialRequest) {
  Launch(PlayedGame().WithHouseAds());
  RemoteConfigMain::instance->interstitialLevel_10 = 3;
  Play();
  EXPECT_EQ(ADManager::instance->contadorAnuncios, 1) << "the first level is counted once";
  for (int level = 1; level <= 2; ++level) {
    EXPECT_EQ(world->Find("houseInterstitial"), nullptr);
    world->Tap("1");
    ASSERT_TRUE(world->WaitTappable("nextButton", 3));
    world->Tap("nextButton");
    world->Advance(0.5);
    if (level == 1) {
      ASSERT_TRUE(world->WaitTappable("4", 2));
    }
  }
  EXPECT_NE(world->Find("houseInterstitial"), nullptr) << "the third request shows one";
  EXPECT_EQ(ADManager::instance->contadorAnuncios, 0);
  EXPECT_EQ(gm->preguntaActual, 2);
  world->Tap("adClose");
  EXPECT_TRUE(world->WaitTappable("4", 2)) << "the next level waits under it";
}

TEST_F(AdsInPlayTest, PlayAfterTheLastLevelCountsNoRequestForALevelThatIsNotThere) {
  Launch(PlayedGame().WithHouseAds());
  gm->preguntaActual = gm->preguntaPartida = int(gm->questionsList->size());  // every level solved
  world->Tap("playButton");
  world->Advance(1.0);
  EXPECT_TRUE(GameManager::IsOpen(gm->winFinalWindow));
  EXPECT_EQ(ADManager::instance->contadorAnuncios, 0);
}

TEST_F(AdsInPlayTest, TheShopsVideoPaysThreeLivesAndABombFromTapToClose) {
  Launch(PlayedGame().WithHouseAds().Storing({{"health", 1}, {"bombs", 0}}));
  world->Tap("shopButton");
  ASSERT_TRUE(world->WaitTappable("shopVideoButton", 2));
  world->Tap("shopVideoButton");
  ASSERT_NE(world->Find("houseRewarded"), nullptr);
  EXPECT_EQ(gm->health, 1) << "nothing before the video is watched";
  ASSERT_TRUE(world->WaitTappable("adClose", HouseAds::REWARD_COUNTDOWN_SECONDS + 1));
  world->Tap("adClose");
  world->Step();
  EXPECT_EQ(gm->health, 4);
  EXPECT_EQ(gm->bombs, 1);
  EXPECT_EQ(world->prefs().GetInt("bombs"), 1);
  world->Step(3);
  EXPECT_EQ(world->prefs().GetInt("health"), 4);
  EXPECT_EQ(world->Find("shopLives")->FindChild("count")->GetComponent<Text>()->text, "+4");
  EXPECT_EQ(world->Find("shopBombs")->FindChild("count")->GetComponent<Text>()->text, "+1");
  EXPECT_EQ(OpenWindows(), Names{"shop"});
}

TEST_F(AdsInPlayTest, WithNoVideoTheShopSaysSoAndALaterTapWorks) {
  struct Case {
    int language;
    const char* notice;
  };
  for (Case c : {Case{0, "Ahora no hay vídeo, inténtalo más tarde"}, Case{1, "No video right now, try again later"}}) {
    SCOPED_TRACE(c.language);
    Launch(PlayedGame().WithHouseAds().Storing({{"Lenguage", c.language}}).Offline());  // every ad load failed
    world->SetOnline(true);
    world->Tap("shopButton");
    ASSERT_TRUE(world->WaitTappable("shopVideoButton", 2));
    world->Tap("shopVideoButton");
    GameObject* notice = world->Find("shopNoVideo");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<Text>()->text, c.notice);
    EXPECT_EQ(world->Find("houseRewarded"), nullptr);
    EXPECT_EQ(gm->health, 3);
    world->Advance(4.0);
    EXPECT_EQ(world->Find("shopNoVideo"), nullptr);
    world->Tap("shopVideoButton");
    EXPECT_NE(world->Find("houseRewarded"), nullptr) << "the failed load was tried again";
  }
}
}  // namespace
