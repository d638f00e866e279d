// The desktop house ads and consent form in the headless world: a shown interstitial covers the
// game and takes every tap until `adClose`; a rewarded video only offers `adClose` after its
// countdown and then pays; offline loads fail. The consent form asks until answered, and the
// answer, kept in the preferences file, holds on the next launch.
#include <gtest/gtest.h>

#include "ads/ConstentFormAnt.h"
#include "ads/GDPRScript.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/services/DesktopConsent.h"
#include "platform/services/HouseAds.h"
#include "platform/app/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/FakeConsent.h"
#include "support/GameSceneLaunch.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"

namespace {
// A one-button game lies beneath the ads. A tap that gets past an ad raises gameTaps, so the count
// tells a covered game from an open one.
class HouseAdsTest : public ::testing::Test {
protected:
  // The network is switched on first because a load requested offline fails. The tests use asker
  // as soon as SetUp returns, so the scene's builder must have run by then.
  void SetUp() override {
    world.SetOnline(true);
    world.LoadScene(0, "under", [this] {
      GameObject* canvas = UiBuilder::Canvas("game");
      UiBuilder::Button(canvas, "gameButton", UiLayout::Centered({0, 0}, {1080, 1920}), [this] { ++gameTaps; });
      asker = GameObject::Create("asker");
    });
  }
  // Declared before ads, which takes this world's queue when it is built. Members are destroyed in
  // reverse order, so the ads go before the world does.
  HeadlessWorld world;
  GameObject* asker = nullptr;  // owns the test's callbacks
  HouseAds ads{world.engine().Queue(), {"SILUETIX", "MAPAMIX"}};
  int gameTaps = 0;
};

TEST_F(HouseAdsTest, AnInterstitialCatchesEveryTapUntilClosed) {
  std::shared_ptr<InterstitialAd> ad;
  // The callback receives an ad or an error. The error is dropped here, so a failed load shows up
  // as an empty ad at the assertion after the step.
  ads.LoadInterstitial("unit", {}, {asker, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; }});
  EXPECT_FALSE(ad) << "the answer comes on the game loop";
  world.Step();
  ASSERT_TRUE(ad);
  std::vector<std::string> events;
  // Both handlers are in place before Show, so the opening event cannot come before there is a
  // listener.
  ad->events.onFullScreenOpened = {asker, [&] { events.push_back("opened"); }};
  ad->events.onFullScreenClosed = {asker, [&] { events.push_back("closed"); }};
  ad->Show();
  // Show itself uses the ad up: a second showing is refused at once, before the game loop takes a
  // step.
  EXPECT_FALSE(ad->CanShowAd());
  world.Step();
  EXPECT_EQ(world.Tappable("gameButton"), nullptr);
  // This tap goes by screen point, not by name, so whatever lies on top there receives it.
  world.TapAt({540, 300});
  EXPECT_EQ(gameTaps, 0);
  world.Tap("adClose");
  world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
  // A count of exactly 1 also shows that the earlier tap, made under the ad, was not delivered
  // late.
  world.Tap("gameButton");
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(HouseAdsTest, ARewardedVideoPaysWhenClosedAfterItsCountdown) {
  std::shared_ptr<RewardedAd> ad;
  ads.LoadRewarded("unit", {}, {asker, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; }});
  world.Step();
  ASSERT_TRUE(ad);
  int earned = 0;
  ad->Show({asker, [&](const AdReward&) { ++earned; }});
  // Stops half a second short of the countdown. The wait below allows one second more, so the
  // close button has to turn up within half a second of the countdown's end.
  world.Advance(HouseAds::REWARD_COUNTDOWN_SECONDS - 0.5);
  EXPECT_EQ(world.Tappable("adClose"), nullptr) << "no way out before the countdown";
  ASSERT_TRUE(world.WaitTappable("adClose", 1.0));
  world.Tap("adClose");
  world.Step();
  EXPECT_EQ(earned, 1);
  EXPECT_NE(world.Tappable("gameButton"), nullptr);
}

TEST_F(HouseAdsTest, OfflineOrWithoutGamesEveryLoadFails) {
  std::optional<AdError> offline, empty;
  world.SetOnline(false);
  // Requested offline, but the network is back before the step that delivers the answer. The error
  // still says unreachable, so the outcome is settled when the load is called.
  ads.LoadInterstitial("unit", {}, {asker, [&](std::shared_ptr<InterstitialAd>, std::optional<AdError> e) { offline = e; }});
  world.SetOnline(true);
  // Online but with no games to show, so the reason must differ. Both ad sources share the world's
  // queue, and the single step below delivers both answers.
  HouseAds none{world.engine().Queue(), {}};
  none.LoadRewarded("unit", {}, {asker, [&](std::shared_ptr<RewardedAd>, std::optional<AdError> e) { empty = e; }});
  world.Step();
  ASSERT_TRUE(offline);
  ASSERT_TRUE(empty);
  EXPECT_NE(offline->message.find("unreachable"), std::string::npos);
  EXPECT_NE(empty->message.find("No fill"), std::string::npos);
}

TEST(HouseAdsContent, TheBundledPackListsTheSiblingGames) {
  // The whole list is compared, so a changed order or an additional game fails too.
  auto games = HouseAds::GamesFromContent(EMBLEMIX_ASSETS_DIR);
  EXPECT_EQ(games, (std::vector<std::string>{"SILUETIX", "MAPAMIX", "SONORIX"}));
}

// One launch: a fresh world over the preferences file in dir, with the consent form on.
struct ConsentLaunch {
  // One store object serves as the preferences and as the consent's memory, so prefs reads what
  // the form wrote. Both services are set before the scene loads, because the form may ask as soon
  // as it wakes.
  explicit ConsentLaunch(const std::string& dir) : prefs(std::make_shared<SqlitePreferences>(dir)) {
    world.engine().services.Set<PreferencesStore>(prefs);
    world.engine().services.Set<ConsentService>(std::make_shared<DesktopConsent>(world.engine().Queue(), prefs));
    world.LoadScene(0, "consent", [] { GameObject::Create("consent")->AddComponent<ConstentFormAnt>()->seCargaAutoEnAwake = true; });
  }
  HeadlessWorld world;
  std::shared_ptr<SqlitePreferences> prefs;
};

TEST(DesktopConsentTest, TheFormAsksUntilAnsweredAndTheAnswerHoldsOnTheNextLaunch) {
  TempDir dir("consent");
  {
    // The inner block ends this launch before the second opens the same directory, so the answer
    // can reach the second only through the file.
    ConsentLaunch first(dir.str());
    ASSERT_TRUE(first.world.WaitTappable("consentAccept", 1.0));
    first.world.Tap("consentDecline");
    first.world.Step(5);
    EXPECT_EQ(first.world.Tappable("consentAccept"), nullptr) << "answered: not asked again";
    EXPECT_EQ(first.prefs->GetString(DesktopConsent::DECISION_KEY), "declined");
  }
  ConsentLaunch second(dir.str());
  second.world.Step(10);
  EXPECT_EQ(second.world.Tappable("consentAccept"), nullptr);
  // The stored answer was a refusal, yet the status is OBTAINED: it says that the question was
  // answered, not that the player agreed.
  EXPECT_EQ(second.world.engine().services.Get<ConsentService>()->Status(), ConsentStatus::OBTAINED);
}

TEST(DesktopConsentTest, InTheGameTheFormSpeaksThePlayersLanguageOnly) {
  struct Case {
    int language;
    const char* title;
    const char* accept;
    const char* decline;
  };
  for (const Case& c : {Case{0, "TU PRIVACIDAD", "ACEPTAR", "NO, GRACIAS"}, Case{1, "YOUR PRIVACY", "ACCEPT", "NO, THANKS"}}) {
    SCOPED_TRACE(c.title);
    TempDir dir("consent-language");
    ScopedAssets assets;
    HeadlessWorld world;
    auto prefs = std::make_shared<SqlitePreferences>(dir.str());
    world.engine().services.Set<PreferencesStore>(prefs);
    world.engine().services.Set<ConsentService>(std::make_shared<DesktopConsent>(world.engine().Queue(), prefs));
    // The system says otherwise; the stored choice of the player wins.
    Application::OverrideSystemLanguage(c.language == 0 ? SystemLanguage::ENGLISH : SystemLanguage::SPANISH);
    // Stored before the scene loads, so the form finds it when it builds its texts: 0 gives
    // Spanish, 1 gives English.
    prefs->SetInt("Lenguage", c.language);
    ASSERT_NE(LoadGameScene(world), nullptr);
    ASSERT_TRUE(world.WaitTappable("consentAccept", 8.0));
    EXPECT_EQ(world.Find("consentTitle")->GetComponent<Text>()->text, c.title);
    EXPECT_EQ(world.Find("consentAcceptLabel")->GetComponent<Text>()->text, c.accept);
    EXPECT_EQ(world.Find("consentDeclineLabel")->GetComponent<Text>()->text, c.decline);
    std::string text = world.Find("consentText")->GetComponent<Text>()->text;
    // Searches for words of the other language: "May we" when the form should be Spanish,
    // "¿Podemos" when it should be English.
    EXPECT_EQ(text.find(c.language == 0 ? "May we" : "¿Podemos"), std::string::npos) << "one language only: " << text;
    EXPECT_EQ(world.Find("consentCard")->GetComponent<Image>()->type, ImageType::SLICED) << "the game's rounded panel";
  }
}

class ConsentExchangeTest : public ::testing::Test {
protected:
  // Whether the form component starts the exchange itself when it wakes (its switch).
  enum class Start { ON_AWAKE, ON_REQUEST };
  // The consent service is set before the scene loads, and a test may change its status before
  // calling this. The steps let answers that come through the world's queue arrive.
  void Launch(Start start) {
    world.engine().services.Set<ConsentService>(consent);
    world.LoadScene(0, "consent", [start] {
      GameObject::Create("consent")->AddComponent<ConstentFormAnt>()->seCargaAutoEnAwake = start == Start::ON_AWAKE;
    });
    world.Step(3);
  }
  HeadlessWorld world;
  std::shared_ptr<FakeConsent> consent = std::make_shared<FakeConsent>(world.engine().Queue());
};

TEST_F(ConsentExchangeTest, TheFormShowsAgainAfterEachDismissalWhileConsentIsRequired) {
  Launch(Start::ON_AWAKE);
  EXPECT_EQ(consent->shows, 1);
  EXPECT_TRUE(consent->lastParameters.consentDebugSettings.debugGeography == DebugGeography::EEA);
  // at() throws on an empty list, so a missing test device fails the test instead of reading out
  // of bounds.
  EXPECT_EQ(consent->lastParameters.consentDebugSettings.testDeviceHashedIds.at(0).size(), 32u);
  consent->Dismiss();
  world.Step(3);
  EXPECT_EQ(consent->shows, 2);
  // Changed before the dismissal, since the component decides after reloading whether to show.
  // Over the whole test the loads go 1, 2, 3 while the shows go 1, 2, 2.
  consent->status = ConsentStatus::OBTAINED;
  consent->Dismiss();
  world.Step(3);
  EXPECT_EQ(consent->loads, 3) << "loaded once more";
  EXPECT_EQ(consent->shows, 2) << "but no longer shown";
}

TEST_F(ConsentExchangeTest, NotRequiredLoadsWithoutShowingAndAFailureEndsTheExchange) {
  consent->status = ConsentStatus::NOT_REQUIRED;
  Launch(Start::ON_AWAKE);
  EXPECT_EQ(consent->loads, 1);
  EXPECT_EQ(consent->shows, 0);

  // The same fake keeps counting, so shows staying at 0 covers both halves: first no form was
  // needed, now none can be loaded.
  consent->status = ConsentStatus::REQUIRED;
  consent->loadError = "form unavailable";
  GameObject* again = GameObject::Create("button");
  // Started by a direct call, the way a button would, so the awake switch plays no part.
  again->AddComponent<ConstentFormAnt>()->CargaContentForm();
  world.Step(3);
  EXPECT_TRUE(world.Logged("form unavailable", LogLevel::ERROR));
  EXPECT_EQ(consent->shows, 0);
}

TEST_F(ConsentExchangeTest, WithoutTheSwitchNothingIsAskedButTheOtherComponentAlwaysAsks) {
  Launch(Start::ON_REQUEST);
  EXPECT_EQ(consent->updates, 0);
  GameObject::Create("gdpr")->AddComponent<GDPRScript>();
  world.Step(3);
  // Exactly one update: the component with its switch off still adds none of its own.
  EXPECT_EQ(consent->updates, 1);
  EXPECT_EQ(consent->shows, 1);
}
}  // namespace
