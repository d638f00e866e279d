// Everything that covers play holds the level: walked over every overlay the game can show, with a
// level running and on the menu. While it is up the level's time stands still, nothing under it
// can be tapped and the back key acts on it alone; once it closes the game goes on where it was.
#include <filesystem>

#include "ads/ConstentFormAnt.h"
#include "platform/core/OverlayStack.h"
#include "platform/services/DesktopConsent.h"
#include "platform/services/DesktopShareSheet.h"
#include "quiz/ButtonAnimation.h"
#include "quiz/PlayedGameFixture.h"
#include "support/TempDir.h"

namespace {
// A store whose health the test sets, as a full disk or a read-only file would.
class AilingStore : public MemoryPreferences {
public:
  StoreHealth health = StoreHealth::SAVED;
  StoreHealth Health() const override { return health; }
};

class OverlayRuleTest : public PlayedGameFixture {
protected:
  OverlayRuleTest() { step = 1.0f / 30; }

  struct Overlay {
    const char* name;  // as it stands on the overlay stack
    std::function<void(OverlayRuleTest&, bool inLevel)> show;
    bool backCloses;                              // else the back key leaves it up
    std::function<void(OverlayRuleTest&)> close;  // the player's own way out, when back does not close it
  };

  // Every service an overlay needs, real where the desktop has it.
  void LaunchWithOverlays() {
    beforeScene = [this](HeadlessWorld& w) {
      store = std::make_shared<AilingStore>();
      w.engine().services.Set<PreferencesStore>(store);
      consentStore = std::make_shared<MemoryPreferences>();
      consentStore->SetString(DesktopConsent::DECISION_KEY, "accepted");  // nothing asked at launch
      w.engine().services.Set<ConsentService>(std::make_shared<DesktopConsent>(w.engine().Queue(), consentStore));
      sheet = std::make_shared<DesktopShareSheet>(dir.str());
      w.engine().services.Set<ShareService>(sheet);
    };
    Launch(PlayedGame().WithHouseAds());
    RemoteConfigMain::instance->interstitialLevel_10 = 1000;  // none at play; the ad case asks for its own
  }

  int Flipped() const {
    int n = 0;
    for (const char* card : {"1", "2", "3", "4"}) n += world->Find(card)->GetComponent<ButtonAnimation>()->isPressed;
    return n;
  }

  static std::vector<Overlay> Overlays() {
    return {
        {"houseInterstitial",
         [](OverlayRuleTest&, bool) {
           RemoteConfigMain::instance->interstitialLevel_10 = 1;
           ADManager::instance->ShowInterstitial();
         },
         true, {}},
        {"houseRewarded", [](OverlayRuleTest&, bool) { ADManager::instance->AskForReward(true, false, false, false); },
         true, {}},  // after its countdown, which runs out while the test waits
        {"consentForm",
         [](OverlayRuleTest& t, bool) {
           t.consentStore->DeleteKey(DesktopConsent::DECISION_KEY);  // asked again, from the privacy button say
           t.world->Find("ConsentForm")->GetComponent<ConstentFormAnt>()->CargaContentForm();
           t.world->Step(3);
         },
         false, [](OverlayRuleTest& t) { t.world->Tap("consentAccept"); }},
        {"shareSheet",
         [](OverlayRuleTest& t, bool inLevel) {
           if (inLevel) t.world->Tap("helpShareButton");
           else t.sheet->Show(ShareRequest{{}, "EMBLEMIX", "EMBLEMIX", ""});
         },
         true, {}},
        {"sinConexion",
         [](OverlayRuleTest& t, bool inLevel) {
           t.world->SetOnline(false);
           t.world->Tap(inLevel ? "shopInGameButton" : "shopButton");
         },
         false,
         [](OverlayRuleTest& t) {
           t.world->SetOnline(true);
           t.world->Tap("noConnectionClose");
         }},
        {"storeNotice",
         [](OverlayRuleTest& t, bool) {
           t.store->health = StoreHealth::NOT_SAVED;
           t.world->Step(2);
         },
         true, {}},
    };
  }

  TempDir dir{"emblemix-overlay-rule"};
  std::shared_ptr<AilingStore> store;
  std::shared_ptr<MemoryPreferences> consentStore;
  std::shared_ptr<DesktopShareSheet> sheet;
};

TEST_F(OverlayRuleTest, AnOverlayOverALevelHoldsItsTimeItsCardsAndTheBackKey) {
  for (const Overlay& o : Overlays()) {
    SCOPED_TRACE(o.name);
    LaunchWithOverlays();
    Play();
    world->Advance(1.0);
    const int lives = gm->health;
    o.show(*this, true);
    world->Step();
    ASSERT_EQ(OverlayStack::Names(), Names{o.name});
    const float left = Timer()->TimeLeft();

    world->Advance(LEVEL_SECONDS + 2.0);  // longer than the level's time
    TapHere("2");                         // a wrong card, under the overlay
    world->Advance(1.0);
    EXPECT_FLOAT_EQ(Timer()->TimeLeft(), left);
    EXPECT_EQ(Flipped(), 0);
    EXPECT_GE(gm->health, lives) << "no life lost behind it";

    world->PressBack();
    world->Step();
    EXPECT_EQ(OverlayStack::Covered(), !o.backCloses);
    EXPECT_EQ(OpenWindows(), Names{"partidaWindow"}) << "the back key never reached the game";
    if (!o.backCloses) {
      world->Advance(1.0);
      EXPECT_FLOAT_EQ(Timer()->TimeLeft(), left);
      o.close(*this);
      world->Step();
      EXPECT_FALSE(OverlayStack::Covered());
    }
    EXPECT_NEAR(Timer()->TimeLeft(), left, 0.1f) << "the level goes on where it was";
    world->Advance(1.0);
    EXPECT_EQ(OpenWindows(), Names{"partidaWindow"});
    EXPECT_NEAR(Timer()->TimeLeft(), left - 1.0f, 0.15f) << "and its time runs again";
    EXPECT_TRUE(world->Tappable("2"));
  }
}

TEST_F(OverlayRuleTest, AnOverlayOverTheMenuTakesTheBackKeyAndItsTaps) {
  for (const Overlay& o : Overlays()) {
    SCOPED_TRACE(o.name);
    LaunchWithOverlays();
    o.show(*this, false);
    world->Step();
    ASSERT_EQ(OverlayStack::Names(), Names{o.name});
    world->Advance(LEVEL_SECONDS + 2.0);
    TapHere("playButton");
    world->PressBack();
    world->Step();
    EXPECT_EQ(OverlayStack::Covered(), !o.backCloses);
    world->Advance(1.0);
    EXPECT_EQ(OpenWindows(), Names{"mainMenu"}) << "neither play nor the exit question opened underneath";
    if (!o.backCloses) {
      o.close(*this);
      world->Step();
      EXPECT_FALSE(OverlayStack::Covered());
    }
    world->Advance(1.0);
    EXPECT_TRUE(world->Tappable("playButton"));
  }
}
}  // namespace

namespace {
TEST_F(OverlayRuleTest, TheBackKeyClosesOnlyTheTopmostOfTwoOverlays) {
  LaunchWithOverlays();
  Play();
  world->Tap("helpShareButton");
  store->health = StoreHealth::NOT_SAVED;  // the disk fills while the sheet is up
  world->Step(2);
  ASSERT_EQ(OverlayStack::Names(), (Names{"shareSheet", "storeNotice"}));
  EXPECT_FALSE(world->Tappable("shareSheetClose")) << "the sheet is under the notice";
  world->PressBack();
  world->Step();
  EXPECT_EQ(OverlayStack::Names(), Names{"shareSheet"});
  world->PressBack();
  world->Step(2);
  EXPECT_EQ(OverlayStack::Names(), Names{});
  EXPECT_EQ(OpenWindows(), Names{"partidaWindow"});
}
}  // namespace
