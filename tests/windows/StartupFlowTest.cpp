// The start-up scene as a player meets it: the first launch with its disclaimer, an accepted
// disclaimer with equal versions, a published version that differs (both choices), a failed
// dependency check, the language of its labels and where the disclaimer text comes from.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "config/FirebaseEvents.h"
#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "scenes/startup/StartupScene.h"
#include "support/FakeRemoteConfig.h"
#include "support/FakeServicesBootstrap.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "windows/AbrirEscena.h"
#include "windows/IntroLogoPolicy.h"
#include "windows/OpenSceneManager.h"
#include "windows/SplashScreen.h"

namespace {
// Runs the real start-up scene in a headless world where the test controls the remote values and
// the dependency check. SetUp puts both fakes into the engine's services before the scene is
// loaded, and registers a one-object scene at index 1, so an active index of 1 means start-up is
// over. A test sets its preferences and fakes first, calls Launch(), then moves game time on and
// looks at which named objects can be found. Tests with several cases build a world of their own
// per case.
class StartupFlowTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.engine().services.Set<RemoteConfigService>(config);
    world.engine().services.Set<ServicesBootstrap>(bootstrap);
    world.engine().RegisterScene(1, "game", [] { GameObject::Create("gameStub"); });
  }
  void Launch() { world.LoadScene(0, "startup", BuildStartupScene); }

  static bool Shown(const char* panel) { return GameObject::Find(panel) != nullptr; }
  static int SceneIndex() { return SceneManager::ActiveSceneIndex(); }
  static std::string LabelText(const char* name) {
    GameObject* label = GameObject::Find(name);
    return label ? label->GetComponent<Text>()->text : "<hidden>";
  }
  // Seconds of game time until the game scene is the active one (at most `limit`).
  double SecondsUntilGameScene(double limit) {
    double start = Time::timeAsDouble;
    // The outcome of the wait is not returned: on a timeout the result is about `limit`. Callers
    // therefore pass a limit well above the time they expect, as with 4 for 3.0 seconds, so that a
    // scene that never comes falls outside their tolerance.
    world.AdvanceUntil([] { return SceneIndex() == 1; }, limit);
    return Time::timeAsDouble - start;
  }
  bool ValuesReady() {
    // The predicate may run before the configuration object exists, so the instance is tested
    // before its flag. updateValues stays false after a failed dependency check, which is why that
    // test waits for the panel instead.
    return world.AdvanceUntil([] { return RemoteConfigMain::instance && RemoteConfigMain::instance->updateValues; }, 1);
  }

  static constexpr double LOGO_SECONDS = 1.5;  // IntroLogoPolicy::tiempoLogoEmpresa
  ScopedAssets assets;
  HeadlessWorld world;
  std::shared_ptr<FakeRemoteConfig> config = std::make_shared<FakeRemoteConfig>();
  std::shared_ptr<FakeServicesBootstrap> bootstrap = std::make_shared<FakeServicesBootstrap>();
};

TEST_F(StartupFlowTest, FirstLaunchWaitsForTheValuesThenAsksForTheDisclaimer) {
  bootstrap->SetMode(FakeServicesBootstrap::Mode::MANUAL);
  Launch();
  // Two seconds outlast the 1.5 of the logo, so a logo still on show is waiting for the values and
  // not for its own timer.
  world.Advance(2);
  EXPECT_NE(FirebaseEvents::instance, nullptr) << "the analytics reporter starts with the game";
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(world.prefs().GetInt("Disclaimer_01", -1), 0) << "the answer is created as not accepted";
  EXPECT_TRUE(Shown("companyLogo") && Shown("waitSpinner")) << "the studio's logo, and a spinner while values come";
  for (const char* panel : {"disclaimerPanel", "updatePanel", "gameLogo"}) EXPECT_FALSE(Shown(panel));

  bootstrap->Complete();
  ASSERT_TRUE(ValuesReady());
  world.Step();
  EXPECT_TRUE(Shown("disclaimerPanel"));
  EXPECT_FALSE(Shown("companyLogo"));
  EXPECT_FALSE(Shown("gameLogo"));
  auto* sound = GameObject::FindWithTag("SoundSource")->GetComponent<AudioSource>();
  ASSERT_TRUE(sound->clip);
  EXPECT_EQ(sound->clip->name, "window");
  world.Advance(10);
  EXPECT_EQ(SceneIndex(), 0) << "the disclaimer waits for the player";

  world.Tap("disclaimerAccept");
  EXPECT_EQ(world.prefs().GetInt("Disclaimer_01"), 1);
  EXPECT_TRUE(Shown("gameLogo"));
  EXPECT_FALSE(Shown("disclaimerPanel"));
  EXPECT_NEAR(SecondsUntilGameScene(4), 3.0, 2 * world.step());
  ASSERT_TRUE(RemoteConfigMain::instance) << "the configuration outlives the start-up scene";
  EXPECT_FALSE(RemoteConfigMain::instance->preguntasEmblemix.empty()) << "the bundled table is the default";
}

// Manual mode holds each remote request until FinishPending(), so the test walks through them one
// at a time: defaults, fetch, activation. The fetch is left open past start-up's wait. Distinct
// rewards show where a value came from: 25 is the fallback, 40 the cached value and 60 the late
// answer.
TEST_F(StartupFlowTest, AServerThatNeverAnswersHoldsStartUpAboutThreeSecondsOnTheCachedValues) {
  world.prefs().SetInt("Disclaimer_01", 1);
  config->SetActiveValue("win_reward", "40");  // cached at the last launch
  config->SetMode(FakeRemoteConfig::Mode::MANUAL);
  Launch();
  world.Step();
  config->FinishPending();  // the defaults; the fetch then never answers
  auto* sound = GameObject::FindWithTag("SoundSource")->GetComponent<AudioSource>();
  ASSERT_TRUE(sound->clip);
  EXPECT_EQ(sound->clip->name, "coin") << "the company logo's own sound";
  world.Advance(2.5);
  EXPECT_TRUE(Shown("companyLogo") && Shown("waitSpinner"));
  EXPECT_FALSE(RemoteConfigMain::instance->updateValues);
  ASSERT_TRUE(ValuesReady()) << "going on without the server";
  EXPECT_EQ(RemoteConfigMain::instance->winReward, 40);
  EXPECT_TRUE(world.Logged("Remote configuration is slow to answer; going on with the values at hand."));
  EXPECT_NEAR(SecondsUntilGameScene(5), 3.0, 3 * world.step());

  // The answer, when it comes, is kept for the next launch; this one plays on as it started.
  config->SetFetchResult({{"win_reward", "60"}});
  config->FinishPending();
  world.Step(2);
  config->FinishPending();  // the activation
  // The service now holds 60 while the running configuration keeps the 40 it had when the wait
  // ended, so the late answer does not change a launch in progress.
  EXPECT_EQ(config->GetValue("win_reward").StringValue(), "60");
  EXPECT_EQ(RemoteConfigMain::instance->winReward, 40);
}

TEST_F(StartupFlowTest, DecliningTheDisclaimerQuits) {
  Launch();
  ASSERT_TRUE(world.AdvanceUntil([] { return Shown("disclaimerPanel"); }, LOGO_SECONDS + 0.1));
  world.Tap("disclaimerCancel");
  EXPECT_TRUE(world.engine().HasQuit());
  EXPECT_EQ(world.prefs().GetInt("Disclaimer_01"), 0);
}

TEST_F(StartupFlowTest, AcceptedDisclaimerAndEqualVersionsReachTheGameThreeSecondsAfterTheCompanyLogo) {
  world.prefs().SetInt("Disclaimer_01", 1);
  config->SetFetchResult({{"version", Application::version()}});
  Launch();
  EXPECT_NEAR(SecondsUntilGameScene(6), LOGO_SECONDS + 3.0, 2 * world.step());
  EXPECT_TRUE(GameObject::Find("gameStub"));
  EXPECT_FALSE(world.Logged("HA SALIDO DE LA APP"));
}

TEST_F(StartupFlowTest, NoPublishedVersionNeverAsksForAnUpdate) {
  world.prefs().SetInt("Disclaimer_01", 1);
  // A failed fetch leaves no version to compare. That is a different case from a version published
  // as an empty string, which does ask in the test below.
  config->SetFetchFailure(FetchFailureReason::ERROR, "offline");
  Launch();
  ASSERT_TRUE(world.AdvanceUntil([] { return Shown("gameLogo"); }, LOGO_SECONDS + 0.1));
  EXPECT_FALSE(Shown("updatePanel"));
  EXPECT_NEAR(SecondsUntilGameScene(5), 3.0, 2 * world.step());
}

// Whether the page could be opened decides between quitting and playing on, not just the button:
// updateNow quits with the store page but goes on to the game with the overlong one. The
// comparison has no sense of newer or older: 99.0, 0.0.1 and the empty string all bring up the
// prompt.
TEST_F(StartupFlowTest, ADifferentPublishedVersionAsksAndEitherChoiceIsHonoured) {
  const std::string storePage = "https://store.example.org/store/apps/details?id=com.emblemix.game";
  struct Case {
    const char* choice;
    bool quits;
    const char* published;  // newer, older or empty: any difference asks
    std::string page;
  };
  // A page that cannot be opened (a link far too long) never quits: the player goes on to the game.
  const std::string tooLong = "https://store.example.org/" + std::string(140 * 1024, 'x');
  for (const Case& c : {Case{"updateNow", true, "99.0", storePage}, Case{"updateLater", false, "0.0.1", storePage},
                        Case{"updateLater", false, "", storePage}, Case{"updateNow", false, "99.0", tooLong}}) {
    SCOPED_TRACE(std::string(c.choice) + " " + c.published);
    // Each case needs its own world, since the one before may have quit and carries its
    // preferences and loaded scene. The fixture's world is not launched in this test.
    HeadlessWorld fresh;
    ScopedAssets freshAssets;  // a fresh sprite cache for the fresh world
    auto remote = std::make_shared<FakeRemoteConfig>();
    remote->SetFetchResult({{"version", c.published}, {"urlActualizacion", c.page}});
    fresh.engine().services.Set<RemoteConfigService>(remote);
    fresh.engine().RegisterScene(1, "game", [] { GameObject::Create("gameStub"); });
    fresh.prefs().SetInt("Disclaimer_01", 1);
    fresh.LoadScene(0, "startup", BuildStartupScene);
    ASSERT_TRUE(fresh.AdvanceUntil([] { return Shown("updatePanel"); }, LOGO_SECONDS + 0.1));
    EXPECT_FALSE(Shown("gameLogo"));
    fresh.Advance(5);
    EXPECT_EQ(SceneIndex(), 0) << "the prompt waits for the player";

    fresh.Tap(c.choice);
    if (c.quits) {
      EXPECT_TRUE(fresh.engine().HasQuit());
      EXPECT_EQ(Application::LastOpenedURL(), storePage);
      EXPECT_TRUE(fresh.Logged("HA SALIDO DE LA APP"));
      EXPECT_TRUE(fresh.Logged("ABRIENDO URL APP"));
    } else {
      EXPECT_FALSE(Shown("updatePanel"));
      EXPECT_TRUE(Shown("gameLogo"));
      double start = Time::timeAsDouble;
      fresh.AdvanceUntil([] { return SceneIndex() == 1; }, 4);
      EXPECT_NEAR(Time::timeAsDouble - start, 3.0, 2 * fresh.step());
    }
  }
}

// A failed check is a second way out of the wait: dependencyFailed is set and updateValues stays
// false, yet the disclaimer comes up on the usual schedule and no update is offered after the
// answer.
TEST_F(StartupFlowTest, AFailedDependencyCheckStillReachesTheGameWithoutAnUpdatePrompt) {
  bootstrap->SetStatus(DependencyStatus::UNAVAILABLE_MISSING);
  Launch();
  ASSERT_TRUE(world.AdvanceUntil([] { return Shown("disclaimerPanel"); }, LOGO_SECONDS + 0.1))
      << "first launch still asks";
  EXPECT_TRUE(RemoteConfigMain::instance->dependencyFailed);
  EXPECT_FALSE(RemoteConfigMain::instance->updateValues);
  world.Tap("disclaimerAccept");
  EXPECT_FALSE(Shown("updatePanel"));
  EXPECT_NEAR(SecondsUntilGameScene(4), 3.0, 2 * world.step());
  EXPECT_EQ(RemoteConfigMain::instance->winReward, 25) << "the fallback values stand";
  EXPECT_NE(RemoteConfigMain::instance->preguntasEmblemix.str().find("Brumaria"), std::string::npos)
      << "the bundled question table survives the fallback";
}

TEST_F(StartupFlowTest, FirstLaunchLanguageFollowsTheSystemLanguage) {
  struct Case {
    SystemLanguage system;
    int stored;
    const char* title;
  };
  for (const Case& c : {Case{SystemLanguage::SPANISH, 0, "AVISO"}, Case{SystemLanguage::ENGLISH, 1, "NOTICE"},
                        Case{SystemLanguage::OTHER, 1, "NOTICE"}}) {
    HeadlessWorld fresh;
    ScopedAssets freshAssets;  // a fresh sprite cache for the fresh world
    // Two languages are stored, 0 for Spanish and 1 for English; a system language that is
    // neither, like OTHER, ends up as 1. The override comes before the scene is loaded so that it
    // is in place when the first launch makes its choice.
    Application::OverrideSystemLanguage(c.system);
    fresh.LoadScene(0, "startup", BuildStartupScene);
    ASSERT_TRUE(fresh.AdvanceUntil([] { return Shown("disclaimerPanel"); }, LOGO_SECONDS + 0.1));
    fresh.Step();
    EXPECT_EQ(fresh.prefs().GetInt("Lenguage", -1), c.stored);
    EXPECT_EQ(LabelText("disclaimerTitle"), c.title);
    EXPECT_EQ(LabelText("disclaimerAcceptLabel"), c.stored == 0 ? "ACEPTO" : "I ACCEPT");
    // The captions of the game's dialogs: bold, light on the button's art.
    EXPECT_TRUE(GameObject::Find("disclaimerTitle")->GetComponent<Text>()->bold);
    for (const char* name : {"disclaimerAcceptLabel", "disclaimerCancelLabel"}) {
      Text* caption = GameObject::Find(name)->GetComponent<Text>();
      EXPECT_TRUE(caption->bold) << name;
      // Three channels of up to 1.0 add up to at most 3, so more than 2.5 means a nearly white
      // caption: 0.9 each gives 2.7 and passes, 0.8 each gives 2.4 and does not.
      EXPECT_GT(caption->color.r + caption->color.g + caption->color.b, 2.5f) << name;
    }
  }
}

TEST_F(StartupFlowTest, TheDisclaimerTextComesFromTheRemoteValuesOnlyWhenBothLanguagesAreSent) {
  struct Case {
    std::map<std::string, std::string> served;
    bool remoteText;
  };
  // The middle row is the telling one: the player reads English and only Spanish was sent, so the
  // bundled English text has to appear. A set with one language is treated like an empty set.
  const Case cases[] = {
      {{{"TextDisclaimerSpain", "Texto remoto"}, {"TextDisclaimerEng", "Remote text"}}, true},
      {{{"TextDisclaimerSpain", "Texto remoto"}}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    HeadlessWorld fresh;
    ScopedAssets freshAssets;  // a fresh sprite cache for the fresh world
    auto remote = std::make_shared<FakeRemoteConfig>();
    remote->SetFetchResult(c.served);
    fresh.engine().services.Set<RemoteConfigService>(remote);
    fresh.prefs().SetInt("Lenguage", 1);
    fresh.LoadScene(0, "startup", BuildStartupScene);
    ASSERT_TRUE(fresh.AdvanceUntil([] { return Shown("disclaimerPanel"); }, LOGO_SECONDS + 0.1));
    fresh.Step();
    std::string text = LabelText("disclaimerText");
    if (c.remoteText) EXPECT_EQ(text, "Remote text");
    else EXPECT_NE(text.find("invented crests"), std::string::npos) << text;
  }
}
}  // namespace

namespace {
TEST(IntroLogoPolicyTest, WithoutARemoteAddressTheUpdateChoiceOpensTheGamesStorePage) {
  HeadlessWorld world;
  IntroLogoPolicy* intro = nullptr;
  // The builder hands the component out through the captured reference. The scene holds nothing
  // but the policy, so no remote value supplies an address and the built-in one is used.
  world.LoadScene(0, "startup", [&] { intro = GameObject::Create("intro")->AddComponent<IntroLogoPolicy>(); });
  world.Step();
  intro->ActualizarVersion();
  EXPECT_FALSE(world.Logged("Application.OpenURL: refused", LogLevel::ERROR));
  EXPECT_EQ(Application::LastOpenedURL(), "https://store.example.com/store/apps/details?id=com.emblemix.game");
  world.Step();
  EXPECT_TRUE(world.engine().HasQuit());
}

// Each case builds one kind of loader and measures the game time until scene 1 is active. The
// splash starts by itself, while the other two are triggered after loading; a lookup finds nothing
// in a scene that lacks its component, and that call is skipped.
TEST(SceneLoadersTest, SplashAndButtonLoadersWaitTheirTimeAndTheNamedLoaderGoesStraight) {
  struct Case {
    const char* name;
    std::function<void()> build;
    double expected;  // seconds until the game scene; < 0: by name, in the next frame
  };
  const Case cases[] = {
      {"splash", [] { GameObject::Create("splash")->AddComponent<SplashScreen>(); }, 2.0},
      {"button", [] { GameObject::Create("opener")->AddComponent<AbrirEscena>()->tiempo = 1.5f; }, 1.5},
      {"named", [] { GameObject::Create("named")->AddComponent<OpenSceneManager>(); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessWorld world;
    world.engine().RegisterScene(1, "game", [] { GameObject::Create("gameStub"); });
    world.LoadScene(0, "startup", c.build);
    if (auto* opener = FindObjectOfType<AbrirEscena>()) opener->AbreEscena();
    if (auto* named = FindObjectOfType<OpenSceneManager>()) named->OpenScene("game");
    double start = Time::timeAsDouble;
    world.AdvanceUntil([] { return SceneManager::ActiveSceneIndex() == 1; }, 3);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    // Timed loaders get two frames of tolerance. The named one, marked by -1, must arrive within
    // one frame, with 1% added for rounding in the subtraction of times.
    if (c.expected > 0) EXPECT_NEAR(Time::timeAsDouble - start, c.expected, 2 * world.step());
    else EXPECT_LE(Time::timeAsDouble - start, world.step() * 1.01);
  }
}
}  // namespace
