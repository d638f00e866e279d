// How a level ends in the real game scene, with the level timer running: a full-screen ad holds
// the timer and takes the back key; the magnifier and the videos used in the last seconds end the
// level one way only; a time-out tells the player and keeps the menu's music.
#include "ads/ConstentFormAnt.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "quiz/ButtonAnimation.h"
#include "quiz/PlayedGameFixture.h"
#include "support/FakeConsent.h"

namespace {
class LevelEndTest : public PlayedGameFixture {
protected:
  // Nothing here counts frames; longer steps keep the many seconds of play quick.
  LevelEndTest() { step = 1.0f / 30; }
  int Flipped() const {
    int n = 0;
    for (const char* card : {"1", "2", "3", "4"}) n += world->Find(card)->GetComponent<ButtonAnimation>()->isPressed;
    return n;
  }
  bool Covered() const { return world->Find("houseInterstitial") || world->Find("houseRewarded"); }
};

TEST_F(LevelEndTest, UnderAFullScreenAdTheTimerStandsStillAndTheBackKeyOnlyClosesTheAd) {
  struct Case {
    const char* ad;
    std::map<std::string, int> stored;
    bool interstitialAtPlay;  // else the bomb's video, asked for once the level shows
    int flippedAfter;         // the video's coins go on the bomb
  };
  for (const Case& c : {Case{"interstitial", {}, true, 0}, Case{"video", {{"bombs", 0}, {"gold", 0}}, false, 1}}) {
    SCOPED_TRACE(c.ad);
    Launch(PlayedGame().WithHouseAds().Storing(c.stored));
    RemoteConfigMain::instance->interstitialLevel_10 = c.interstitialAtPlay ? 1 : 1000;
    world->Tap("playButton");
    if (!c.interstitialAtPlay) {
      ASSERT_TRUE(world->WaitTappable("bombVideo", 3));
      world->Tap("bombVideo");
    }
    ASSERT_TRUE(Covered());
    world->Advance(1.0);  // the game window opens behind an interstitial
    float left = Timer()->TimeLeft();
    world->Advance(LEVEL_SECONDS + 2.0);  // longer than the level's time
    EXPECT_FLOAT_EQ(Timer()->TimeLeft(), left);
    EXPECT_EQ(OpenWindows(), Names{"partidaWindow"});
    EXPECT_EQ(Flipped(), 0) << "nothing of the level moves behind the ad";

    world->PressBack();
    world->Step();
    EXPECT_FALSE(Covered());
    world->Advance(1.0);
    EXPECT_EQ(OpenWindows(), Names{"partidaWindow"}) << "the game under the ad never got the key";
    EXPECT_EQ(Flipped(), c.flippedAfter);
    EXPECT_NEAR(Timer()->TimeLeft(), left - 1.0f, 0.05f) << "the level's time runs again";
  }
}

TEST_F(LevelEndTest, TheConsentFormHoldsTheTimerAndTheBackKeyAsAnAdDoes) {
  std::shared_ptr<FakeConsent> consent;
  beforeScene = [&](HeadlessWorld& w) {
    consent = std::make_shared<FakeConsent>(w.engine().Queue());
    consent->status = ConsentStatus::OBTAINED;  // nothing to ask at launch
    w.engine().services.Set<ConsentService>(consent);
  };
  Launch();
  Play();
  world->Advance(1.0);
  consent->status = ConsentStatus::REQUIRED;  // asked again, say from a privacy button
  world->Find("ConsentForm")->GetComponent<ConstentFormAnt>()->CargaContentForm();
  world->Step(3);
  ASSERT_TRUE(consent->FormShowing());
  float left = Timer()->TimeLeft();
  world->Advance(LEVEL_SECONDS + 2.0);
  world->PressBack();
  world->Step();
  EXPECT_FLOAT_EQ(Timer()->TimeLeft(), left);
  EXPECT_EQ(OpenWindows(), Names{"partidaWindow"});
  consent->status = ConsentStatus::OBTAINED;
  consent->Dismiss();
  world->Advance(1.0);
  EXPECT_NEAR(Timer()->TimeLeft(), left - 1.0f, 0.05f);
}

TEST_F(LevelEndTest, PowerUpsInTheLastSecondsEndTheLevelOneWayOnly) {
  // Level index 9 is a gift level: its NEXT opens the wheel.
  const std::map<std::string, int> giftLevel = {{"preguntaPartida", 9}, {"gold", 0}, {"bombs", 0}, {"lupa", 0}};
  struct Case {
    const char* name;
    std::map<std::string, int> extra;
    const char* button;
    float atSecondsLeft;
    bool video;
    Names afterNext;  // empty: the level times out instead, and the menu is all that opens
  };
  const Case cases[] = {
      {"magnifier from stock", {{"lupa", 1}}, "lupaUse", 0.35f, false, {"wheel"}},
      {"magnifier by video", {}, "lupaVideo", 4.0f, true, {"wheel"}},
      {"bomb by video", {}, "bombVideo", 0.3f, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, int> stored = giftLevel;
    for (auto& [key, value] : c.extra) stored[key] = value;
    Launch(PlayedGame().WithHouseAds().Storing(stored));
    RemoteConfigMain::instance->interstitialLevel_10 = 1000;
    Play();
    ASSERT_TRUE(world->WaitTappable(c.button, 2));
    RunTimerDownTo(c.atSecondsLeft);
    world->Tap(c.button);
    if (c.video) {
      world->Advance(LEVEL_SECONDS + 1.0);  // past the countdown and the level's time
      world->Tap("adClose");
    }
    world->Advance(2.0);
    if (c.afterNext.empty()) {
      EXPECT_EQ(gm->gold, 0) << "the video's coins went on the bomb";
      EXPECT_EQ(Flipped(), 1) << "on the board the player saw";
      world->Advance(2.0);
      EXPECT_EQ(OpenWindows(), Names{"mainMenu"});
      continue;
    }
    EXPECT_EQ(OpenWindows(), Names{"winWindow"});
    EXPECT_EQ(gm->gold, gm->recompensa) << "one answer, paid once";
    world->Advance(5.0);
    EXPECT_EQ(OpenWindows(), Names{"winWindow"}) << "nothing ran out behind the win window";
    ASSERT_TRUE(world->WaitTappable("nextButton", 2));
    world->Tap("nextButton");
    world->Advance(2.0);
    EXPECT_EQ(OpenWindows(), c.afterNext);
    EXPECT_EQ(gm->preguntaActual, 10);
  }
}

TEST_F(LevelEndTest, ATimeOutTellsThePlayerOnTheMenuAndKeepsTheMenuMusic) {
  struct Case {
    int language;
    const char* notice;
  };
  for (Case c : {Case{0, "¡Se acabó el tiempo! Tu nivel te espera."}, Case{1, "Time's up! Your level is waiting for you."}}) {
    SCOPED_TRACE(c.language);
    Launch(PlayedGame().Storing({{"Lenguage", c.language}}));
    Play();
    RunTimerDownTo(0.5f);
    EXPECT_EQ(world->Find("timeUpNotice"), nullptr);
    world->Advance(1.5);
    EXPECT_EQ(OpenWindows(), Names{"mainMenu"});
    GameObject* notice = world->Find("timeUpNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<Text>()->text, c.notice);
    EXPECT_EQ(gm->musicSource->clip, gm->musicaMenu);
    EXPECT_TRUE(gm->musicSource->isPlaying());
    world->Advance(5.0);
    EXPECT_EQ(world->Find("timeUpNotice"), nullptr) << "the notice goes by itself";
    EXPECT_EQ(gm->preguntaActual, 0);
    EXPECT_EQ(gm->health, 3);
  }
}
}  // namespace
