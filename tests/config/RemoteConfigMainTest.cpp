// The remote configuration holder: the 24 keys with their types, defaults and fallbacks, how
// values are read (text, integer, number), the order list, the two persisted keys, the
// dependency check and its log lines, the task polling of StartConfig, and the singleton.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "config/RemoteConfigMain.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/DesktopServicesBootstrap.h"
#include "support/FakeRemoteConfig.h"
#include "support/FakeServicesBootstrap.h"
#include "support/TempDir.h"

namespace {
// INTEGER and NUMBER keys both fill 32-bit fields but parse differently: INTEGER refuses "2.5" and
// keeps the default, while NUMBER takes a decimal and cuts it toward zero, so "1.9" gives 1.
enum class Read { TEXT, INTEGER, NUMBER };

// One key: how it is read, the field it fills (as text), the default registered from the
// initial values, the fallback after a failed check (nullopt: left alone), a server value and
// what the field then holds.
struct Key {
  const char* key;
  Read read;
  std::function<std::string(const RemoteConfigMain&)> field;
  // Written the way DefaultText prints it, so integers and texts compare as strings; the empty
  // list of "order" is "".
  std::string registered;
  std::optional<std::string> fallback;
  std::string served;
  std::string afterServed;
};

// The member pointer's type is left open, so a field of any type that converts to std::string can
// be read through the same signature.
template <class F>
std::function<std::string(const RemoteConfigMain&)> Text(F member) {
  return [member](const RemoteConfigMain& r) { return r.*member; };
}
// Gives integers as text so that one table and one comparison serve all keys; a field of -2 reads
// as "-2".
template <class F>
std::function<std::string(const RemoteConfigMain&)> Int(F member) {
  return [member](const RemoteConfigMain& r) { return std::to_string(r.*member); };
}

// Registered for both "urlActualizacion" and "urlLose", but after a failed check only the first
// goes back to it; "urlLose" becomes empty.
const std::string STORE = "https://store.example.com/store/apps/details?id=com.emblemix.game";

// In registration order.
const std::vector<Key>& Keys() {
  using R = RemoteConfigMain;
  // Row order matters, since the registration test compares by index. The served values differ
  // from the defaults, so a key that is not read shows up, and several sit on an edge: "+80" has a
  // sign, 2147483647 is the largest 32-bit integer, and "0.75" is cut to 0. Where fallback and
  // registered value differ, as with "minimoValorar" (0 registered, 3 after a failed check), the
  // two paths can be told apart.
  static const std::vector<Key> keys = {
      {"cross_promotion", Read::TEXT, Text(&R::moreGames), "", "", "{\"crossItems\":[]}", "{\"crossItems\":[]}"},
      {"interstitial_remaining", Read::INTEGER, Int(&R::interstitialRemaining), "4", "4", "3", "3"},
      {"interstitialLevel_10", Read::INTEGER, Int(&R::interstitialLevel_10), "7", "7", "9", "9"},
      {"interstitialLevel_15", Read::INTEGER, Int(&R::interstitialLevel_15), "6", "6", "8", "8"},
      {"interstitialLevel_20", Read::INTEGER, Int(&R::interstitialLevel_20), "5", "5", "-2", "-2"},
      {"order", Read::TEXT, Text(&R::holderOrder), "", std::nullopt, "003 001 002", "003 001 002"},
      {"publicidad_test", Read::NUMBER, Int(&R::publicidadTest), "0", "0", "1", "1"},
      {"soloFuncionaConConexion", Read::NUMBER, Int(&R::soloFuncionaConConexion), "1", "1", "0.75", "0"},
      {"reward_gold", Read::INTEGER, Int(&R::rewardGold), "75", "75", "+80", "80"},
      {"test", Read::TEXT, Text(&R::test), "", "", "patrocinio", "patrocinio"},
      {"version", Read::TEXT, Text(&R::versionRemote), "", std::nullopt, "2.0.1", "2.0.1"},
      {"win_reward", Read::INTEGER, Int(&R::winReward), "25", "25", "30", "30"},
      {"bombs", Read::INTEGER, Int(&R::bombs), "2", "2", "5", "5"},
      {"lupa", Read::INTEGER, Int(&R::lupa), "2", "2", "2147483647", "2147483647"},
      {"frecuenciaRegalo", Read::INTEGER, Int(&R::frecuenciaRegalo), "10", "10", "12", "12"},
      {"TextDisclaimerSpain", Read::TEXT, Text(&R::TextDisclaimerSpain), "", "", "Aviso", "Aviso"},
      {"TextDisclaimerEng", Read::TEXT, Text(&R::TextDisclaimerEng), "", "", "Notice", "Notice"},
      {"urlActualizacion", Read::TEXT, Text(&R::urlActualizacion), STORE, STORE, "https://u.example.org", "https://u.example.org"},
      {"botonLose", Read::TEXT, Text(&R::botonLose), "", "", "1", "1"},
      {"urlLose", Read::TEXT, Text(&R::urlLose), STORE, "", "https://l.example.org", "https://l.example.org"},
      {"preguntasEmblemix", Read::TEXT, Text(&R::preguntasEmblemix), "", std::nullopt, "1,a,b,c,d,e,f,g,h,i", "1,a,b,c,d,e,f,g,h,i"},
      {"minimoValorar", Read::NUMBER, Int(&R::minimoValorar), "0", "3", "4.9", "4"},
      {"bannerTipo", Read::NUMBER, Int(&R::bannerTipo), "1", "1", "1.9", "1"},
      {"analyticsEndpoint", Read::TEXT, Text(&R::analyticsEndpoint), "", std::nullopt, "https://w.example.org/e", "https://w.example.org/e"},
  };
  return keys;
}

// GoogleTest builds a new fixture for each test, so engine, preferences and fakes start fresh.
// Services are looked up through the engine, so a test that needs another fake replaces it there
// before calling Create.
class RemoteConfigMainTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Several tests provoke error lines on purpose; they are captured for checking and kept off
    // stderr.
    Debug::SetStderr(false);
    Debug::StartCapture();
    engine.services.Set<PreferencesStore>(prefs);
    engine.services.Set<RemoteConfigService>(config);
    engine.services.Set<ServicesBootstrap>(bootstrap);
  }
  void TearDown() override {
    // The log settings are static and outlive the fixture, so they are put back for whatever test
    // runs next in this process.
    Debug::StopCapture();
    Debug::SetStderr(true);
  }

  // A component on a new object; `scene` plays the scene's field values before creation.
  RemoteConfigMain* Create(const std::function<void(RemoteConfigMain&)>& scene = {}) {
    // The scene callback runs between BeginBuild and EndBuild, so its values are in the fields
    // before the build is closed and the component reads them as its initial values.
    engine.BeginBuild();
    auto* remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
    if (scene) scene(*remote);
    engine.EndBuild();
    return remote;
  }

  // Frames until the values are read, at most two seconds' worth.
  bool RunUntilReady(RemoteConfigMain* remote) {
    // 120 ticks of 1/60 s are two seconds of game time, not of waiting. Running out returns false
    // rather than failing, so a test can also use this to show that the values never become ready.
    for (int i = 0; i < 120 && !remote->updateValues; ++i) engine.Tick(1 / 60.f);
    return remote->updateValues;
  }

  // Brings each kind of default to the text form of the Key table. A list that is not empty gives
  // "<list>" and an unknown type "<other>"; neither matches a row, so either fails the comparison.
  static std::string DefaultText(const ConfigDefault& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* shared = std::get_if<SharedText>(&value)) return shared->str();
    if (auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (auto* list = std::get_if<std::vector<std::string>>(&value)) return list->empty() ? "" : "<list>";
    return "<other>";
  }

  Engine engine;
  std::shared_ptr<MemoryPreferences> prefs = std::make_shared<MemoryPreferences>();
  std::shared_ptr<FakeRemoteConfig> config = std::make_shared<FakeRemoteConfig>();
  std::shared_ptr<FakeServicesBootstrap> bootstrap = std::make_shared<FakeServicesBootstrap>();
};

TEST_F(RemoteConfigMainTest, RegistersTheTwentyFourDefaultsInOrderWithTheirTypes) {
  RemoteConfigMain* remote = Create();
  ASSERT_TRUE(RunUntilReady(remote));
  const ConfigDefaults& defaults = config->LastDefaults();
  ASSERT_EQ(defaults.size(), Keys().size());
  // Walks both lists by index, so a key registered out of turn fails even if its value is right.
  for (size_t i = 0; i < defaults.size(); ++i) {
    const Key& k = Keys()[i];
    SCOPED_TRACE(k.key);
    EXPECT_EQ(defaults[i].first, k.key);
    EXPECT_EQ(DefaultText(defaults[i].second), k.registered);
    // "order" must be a list and not an empty text, which DefaultText alone could not tell apart,
    // as both print as "". The if and else need no braces, because GoogleTest's macros are written
    // to be used as single statements.
    if (std::string(k.key) == "order") EXPECT_TRUE(std::holds_alternative<std::vector<std::string>>(defaults[i].second));
    else if (k.read == Read::TEXT)  // a text, the table's shared rather than copied
      EXPECT_TRUE(std::holds_alternative<std::string>(defaults[i].second) ||
                  std::holds_alternative<SharedText>(defaults[i].second));
    else EXPECT_TRUE(std::holds_alternative<int32_t>(defaults[i].second));
  }
  // An exact list, so a repeated or extra service call fails as well as a missing one.
  EXPECT_EQ(config->Calls(), (std::vector<std::string>{"SetDefaults", "Fetch", "Activate"}));
  EXPECT_EQ(config->LastCacheExpiration(), 0.0);
}

// A failed fetch does not hold up the start: the remaining steps still run, and each field ends
// with the default registered for it.
TEST_F(RemoteConfigMainTest, OfflineFirstLaunchEndsWithTheDefaultsAndStoresTheTexts) {
  config->SetFetchFailure(FetchFailureReason::ERROR, "offline");
  RemoteConfigMain* remote = Create();
  ASSERT_TRUE(RunUntilReady(remote));
  for (const Key& k : Keys()) EXPECT_EQ(k.field(*remote), k.registered) << k.key;
  // The running version goes into a field of its own; the "version" key fills versionRemote, which
  // stays empty here.
  EXPECT_EQ(remote->version, Application::version());
  // The "missing" argument tells a key that was never written from one stored as an empty text;
  // both keys must have been written.
  EXPECT_EQ(prefs->GetString("preguntasEmblemix", "missing"), "");
  EXPECT_EQ(prefs->GetString("nuevoOrden", "missing"), "");
  EXPECT_FALSE(remote->dependencyFailed);
}

TEST_F(RemoteConfigMainTest, ServedValuesAreReadIntoTheirFields) {
  // Serves all keys at once, so a field filled from the wrong key shows as a mismatch in the loop
  // below.
  std::map<std::string, std::string> served;
  for (const Key& k : Keys()) served[k.key] = k.served;
  config->SetFetchResult(served);
  RemoteConfigMain* remote = Create();
  ASSERT_TRUE(RunUntilReady(remote));
  for (const Key& k : Keys()) EXPECT_EQ(k.field(*remote), k.afterServed) << k.key;
  EXPECT_EQ(*remote->order, (std::vector<std::string>{"003", "001", "002"}));
  // Both texts are stored because the preferences start empty; with stored ones present they would
  // be left alone.
  EXPECT_EQ(prefs->GetString("preguntasEmblemix"), "1,a,b,c,d,e,f,g,h,i");
  EXPECT_EQ(prefs->GetString("nuevoOrden"), "003 001 002");
}

// Defaults are taken from the fields as the scene left them, not from constants: with nothing
// served, a winReward of 40 goes out as the default and comes back as 40, not 25.
TEST_F(RemoteConfigMainTest, SceneValuesAreTheRegisteredDefaults) {
  RemoteConfigMain* remote = Create([](RemoteConfigMain& r) {
    r.winReward = 40;
    r.urlActualizacion = "https://scene.example.org/update";
    r.test = "patrocinioUnico";
  });
  ASSERT_TRUE(RunUntilReady(remote));
  EXPECT_EQ(remote->winReward, 40);
  EXPECT_EQ(remote->test, "patrocinioUnico");
  // Without a served "urlLose" the link button opens the update address.
  EXPECT_EQ(remote->urlLose, "https://scene.example.org/update");
}

TEST_F(RemoteConfigMainTest, HowServedValuesAreConverted) {
  struct Case {
    const char* key;
    std::string served;
    std::function<int32_t(const RemoteConfigMain&)> field;
    int32_t expected;
    // Compared by pointer further down, so a case must use the two variables below and not a
    // literal with the same words.
    const char* error;  // what the error line says the value is not, or null for none
  };
  const char* integer = "a 32-bit integer";
  const char* number = "a number";
  // Integer keys refuse decimals and anything out of range: 2147483648 is one past the largest
  // 32-bit value, so "lupa" stays 2. Number keys cut toward zero (-7.99 gives -7) and are held to
  // the 32-bit range (1e10 gives 2147483647), but a text beyond what a double can hold, such as
  // 1e400 or 1e-400, counts as no number, as do "inf" and hexadecimal. Where the default equals
  // what a bad parse might give, as for "minimoValorar" with "abc", the error line is what tells
  // them apart.
  const std::vector<Case> cases = {
      {"bannerTipo", "1.9", [](auto& r) { return r.bannerTipo; }, 1, nullptr},
      {"publicidad_test", "-0.5", [](auto& r) { return r.publicidadTest; }, 0, nullptr},
      {"minimoValorar", "-7.99", [](auto& r) { return r.minimoValorar; }, -7, nullptr},
      {"minimoValorar", "+4", [](auto& r) { return r.minimoValorar; }, 4, nullptr},
      {"bannerTipo", "1e10", [](auto& r) { return r.bannerTipo; }, 2147483647, nullptr},
      // A number that does not parse keeps the default: 0 would open the rating prompt at once.
      {"bannerTipo", "two", [](auto& r) { return r.bannerTipo; }, 1, number},
      {"minimoValorar", "abc", [](auto& r) { return r.minimoValorar; }, 0, number},
      {"minimoValorar", "1e-400", [](auto& r) { return r.minimoValorar; }, 0, number},
      {"soloFuncionaConConexion", "1e400", [](auto& r) { return r.soloFuncionaConConexion; }, 1, number},
      {"soloFuncionaConConexion", "inf", [](auto& r) { return r.soloFuncionaConConexion; }, 1, number},
      {"publicidad_test", "0x10", [](auto& r) { return r.publicidadTest; }, 0, number},
      {"bombs", "-3", [](auto& r) { return r.bombs; }, -3, nullptr},
      {"bombs", "abc", [](auto& r) { return r.bombs; }, 2, integer},
      {"win_reward", "2.5", [](auto& r) { return r.winReward; }, 25, integer},
      {"lupa", "2147483648", [](auto& r) { return r.lupa; }, 2, integer},
      {"frecuenciaRegalo", "", [](auto& r) { return r.frecuenciaRegalo; }, 10, integer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.served);
    // Some keys come up in several cases, so an error line left from an earlier one must not be
    // counted for this one.
    Debug::ClearCapture();
    // A new service for each case, so nothing fetched or activated in the previous one can still
    // be served.
    auto fresh = std::make_shared<FakeRemoteConfig>();
    fresh->SetFetchResult({{c.key, c.served}});
    engine.services.Set<RemoteConfigService>(fresh);
    RemoteConfigMain* remote = Create();
    ASSERT_TRUE(RunUntilReady(remote));
    EXPECT_EQ(c.field(*remote), c.expected);
    // Looks for both wordings each time: a refused value must log the one that fits and not the
    // other, and an accepted value, whose error is null, must log neither.
    for (const char* kind : {integer, number})
      EXPECT_EQ(Debug::Contains("Remote config key \"" + std::string(c.key) + "\" is not " + kind + " (\"" + c.served +
                                    "\"); the default stays",
                                LogLevel::ERROR),
                c.error == kind)
          << kind;
    // The component is a singleton that keeps the first instance, so without this the next case's
    // object would be the one destroyed.
    engine.DestroyImmediate(remote->gameObject);
  }
}

TEST_F(RemoteConfigMainTest, OrderIsCutAtEverySingleSpaceAndAppended) {
  // The two spaces between 004 and 007 enclose an empty entry, which is kept: the text splits into
  // "010", "004", "" and "007", added after the entry the scene already had.
  config->SetFetchResult({{"order", "010 004  007"}});
  RemoteConfigMain* remote = Create([](RemoteConfigMain& r) { r.order->push_back("kept"); });
  ASSERT_TRUE(RunUntilReady(remote));
  EXPECT_EQ(*remote->order, (std::vector<std::string>{"kept", "010", "004", "", "007"}));
}

// The served table reaches the field for this session, but a text already in the preferences is
// not replaced by it.
TEST_F(RemoteConfigMainTest, StoredTableAndOrderAreLeftAsTheyAre) {
  prefs->SetString("preguntasEmblemix", "stored table");
  prefs->SetString("nuevoOrden", "stored order");
  config->SetFetchResult({{"preguntasEmblemix", "served table"}, {"order", "001 002"}});
  RemoteConfigMain* remote = Create();
  ASSERT_TRUE(RunUntilReady(remote));
  EXPECT_EQ(remote->preguntasEmblemix, "served table");
  EXPECT_EQ(prefs->GetString("preguntasEmblemix"), "stored table");
  EXPECT_EQ(prefs->GetString("nuevoOrden"), "stored order");
}

TEST_F(RemoteConfigMainTest, EachStepWaitsForItsTask) {
  // In manual mode a task stays pending until FinishPending is called, so the test decides when
  // each step may end.
  config->SetMode(FakeRemoteConfig::Mode::MANUAL);
  RemoteConfigMain* remote = Create();
  for (const char* step : {"SetDefaults", "Fetch", "Activate"}) {
    SCOPED_TRACE(step);
    // Five frames with the task unfinished show that the component neither moves on nor repeats
    // the step.
    for (int i = 0; i < 5; ++i) engine.Tick(1 / 60.f);
    EXPECT_EQ(config->Calls().back(), step);
    EXPECT_FALSE(remote->updateValues);
    // The result is the number of tasks finished, so 1 also proves that no second task was started
    // alongside. The next step begins on the following frames, at the top of the loop.
    EXPECT_EQ(config->FinishPending(), 1);
  }
  // The finished activation is noticed by polling, so one more frame is needed before the values
  // count as ready.
  engine.Tick(1 / 60.f);
  EXPECT_TRUE(remote->updateValues);
  EXPECT_EQ(config->Calls().size(), 3u);
}

TEST_F(RemoteConfigMainTest, FailedDependencyCheckSetsTheFallbacks) {
  bootstrap->SetStatus(DependencyStatus::UNAVAILABLE_MISSING);
  // Scene values that differ from every fallback, so each fallback shows.
  RemoteConfigMain* remote = Create([](RemoteConfigMain& r) {
    r.moreGames = r.test = r.TextDisclaimerSpain = r.TextDisclaimerEng = r.botonLose = r.urlLose = "scene";
    r.preguntasEmblemix = r.holderOrder = r.versionRemote = r.version = r.urlActualizacion = r.analyticsEndpoint = "scene";
    // 99 is no key's fallback, so an integer field that is not reset stands out.
    for (int32_t* n : {&r.interstitialRemaining, &r.interstitialLevel_10, &r.interstitialLevel_15,
                       &r.interstitialLevel_20, &r.publicidadTest, &r.soloFuncionaConConexion, &r.rewardGold,
                       &r.winReward, &r.bombs, &r.lupa, &r.frecuenciaRegalo, &r.minimoValorar, &r.bannerTipo})
      *n = 99;
  });
  // A fixed number of frames rather than RunUntilReady, because the values must not become ready
  // here.
  for (int i = 0; i < 10; ++i) engine.Tick(1 / 60.f);

  // Keys without a fallback must keep what the scene gave them: "bombs" goes from 99 to 2, while
  // "order" stays "scene". The question table also stays, as none is stored in the preferences.
  for (const Key& k : Keys()) EXPECT_EQ(k.field(*remote), k.fallback.value_or("scene")) << k.key;
  EXPECT_EQ(remote->version, "");
  EXPECT_TRUE(remote->dependencyFailed);
  EXPECT_FALSE(remote->updateValues);
  EXPECT_EQ(config->Calls(), std::vector<std::string>{"SetDefaults"}) << "nothing fetched or activated";
  EXPECT_TRUE(Debug::Contains("Could not resolve all remote configuration dependencies: UnavailableMissing",
                              LogLevel::ERROR));
  EXPECT_TRUE(Debug::Contains(RemoteConfigMain::CHECK_FAILED));
}

TEST_F(RemoteConfigMainTest, OnAReadOnlyDataFolderTheCachedValuesStillServe) {
  // The last launch fetched and cached its values; this one finds the folder mounted read-only,
  // so the start-up check fails, and the cache on disk is read all the same.
  TempDir data{"emblemix-remote-readonly"};
  {
    std::ofstream(data / "served.json") << R"({"win_reward": 60, "bombs": "5", "minimoValorar": "4"})";
    DesktopRemoteConfig first({engine.Queue(), "file://" + (data / "served.json").string(), data.str()});
    // Fetches from a local file, so no network is needed. The loop below allows 500 rounds of 2
    // ms, about a second, and drains the engine's queue itself because no frames run here.
    VoidTask fetch = first.FetchAsync(0);
    for (int i = 0; i < 500 && !fetch.IsFinished(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine.Queue().Drain();
    }
    ASSERT_TRUE(fetch.IsCompletedSuccessfully());
    first.ActivateAsync();
    engine.Queue().Drain();
    // The rest of the test relies on this file: without it the child process would find only
    // fallbacks.
    ASSERT_TRUE(std::filesystem::exists(data / DesktopRemoteConfig::CACHE_FILE));
  }
  // The mounts are made in a child process so that they vanish with it. GoogleTest failures
  // recorded there would never reach the parent, so the child reports through its exit code, and
  // it leaves with _exit so that no destructor runs and the temporary folder stays the parent's to
  // remove.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The order matters. A mount namespace of its own comes first, then private propagation so
    // that nothing done here spreads outside. The folder is bound onto itself to become a mount
    // point, and only then remounted read-only, since a bind mount does not take that flag in its
    // first call. These calls need privileges; without them the child exits with 77 and the test
    // is skipped.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(data.str().c_str(), data.str().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, data.str().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      _exit(77);
    engine.services.Set<ServicesBootstrap>(std::make_shared<DesktopServicesBootstrap>(engine.Queue(), data.str()));
    engine.services.Set<RemoteConfigService>(
        std::make_shared<DesktopRemoteConfig>(RemoteConfigSettings{engine.Queue(), "", data.str()}));
    RemoteConfigMain* remote = Create();
    // Waits for the cached 60 itself: the fallback is 25, so 60 can only have come from the cache.
    // If it never comes, the checks below give the exit code.
    for (int i = 0; i < 500 && remote->winReward != 60; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine.Tick(1 / 60.f);
    }
    if (!remote->dependencyFailed) _exit(1);
    // The served file has one value as a JSON number and two as texts; both forms must survive the
    // cache. All three differ from their fallbacks of 25, 2 and 3.
    if (remote->winReward != 60 || remote->bombs != 5 || remote->minimoValorar != 4) _exit(2);
    if (remote->lupa != 2 || remote->version != "") _exit(3);  // not cached: the fallback; no update offered
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so this must hold before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "needs a mount namespace";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed at check " << WEXITSTATUS(status);
}

TEST_F(RemoteConfigMainTest, AFailedCheckKeepsTheBundledTableOnlyWhileNoneIsStored) {
  struct Case {
    const char* name;
    // nullopt means the key is absent and "" that it is stored empty; the field must come out the
    // same for both.
    std::optional<std::string> stored;
    std::string after;
  };
  for (const Case& c : {Case{"first launch", std::nullopt, "bundled"}, Case{"stored but empty", "", "bundled"},
                        Case{"a table is stored", "stored table", ""}}) {
    SCOPED_TRACE(c.name);
    // The preferences are shared by the three cases, so the table stored by one must not reach the
    // next.
    prefs->DeleteAll();
    if (c.stored) prefs->SetString("preguntasEmblemix", *c.stored);
    auto check = std::make_shared<FakeServicesBootstrap>();
    check->SetStatus(DependencyStatus::UNAVAILABLE_OTHER);
    engine.services.Set<ServicesBootstrap>(check);
    RemoteConfigMain* remote = Create([](RemoteConfigMain& r) { r.preguntasEmblemix = "bundled"; });
    for (int i = 0; i < 3; ++i) engine.Tick(1 / 60.f);
    ASSERT_TRUE(remote->dependencyFailed);
    // With a table in the preferences the field is emptied; with none, or an empty one, the
    // bundled text is kept, so a first launch still has a table.
    EXPECT_EQ(remote->preguntasEmblemix, c.after);
    // Reading with "missing" as the default shows that an absent key was not created and an empty
    // one not filled.
    EXPECT_EQ(prefs->GetString("preguntasEmblemix", "missing"), c.stored.value_or("missing")) << "the store is left alone";
    engine.DestroyImmediate(remote->gameObject);
  }
}

TEST_F(RemoteConfigMainTest, DependencyCheckOutcomes) {
  struct Case {
    const char* name;
    std::function<void(FakeServicesBootstrap&)> finish;
    // Whether the remote configuration goes on to become ready, which is also the opposite of
    // dependencyFailed.
    bool starts;
    std::string taskLine;
  };
  const std::vector<Case> cases = {
      {"available", [](auto& b) { b.Complete(); }, true, RemoteConfigMain::CHECK_PASSED},
      {"faulted", [](auto& b) { b.Fault("boom"); }, false, RemoteConfigMain::CHECK_FAULTED},
      {"cancelled", [](auto& b) { b.Cancel(); }, false, RemoteConfigMain::CHECK_CANCELED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::ClearCapture();
    auto check = std::make_shared<FakeServicesBootstrap>();
    check->SetMode(FakeServicesBootstrap::Mode::MANUAL);
    engine.services.Set<ServicesBootstrap>(check);
    RemoteConfigMain* remote = Create();
    // One frame lets the component start and ask for the check, which then stays pending until the
    // case finishes it.
    engine.Tick(1 / 60.f);
    ASSERT_TRUE(check->HasPending());
    c.finish(*check);
    // Checked with no frame in between: the handler runs as the task finishes, not at the next
    // tick.
    EXPECT_TRUE(Debug::Contains(c.taskLine));
    EXPECT_EQ(remote->dependencyFailed, !c.starts);
    // For the two failures this runs through all 120 frames and must still find the values not
    // ready.
    EXPECT_EQ(RunUntilReady(remote), c.starts);
    engine.DestroyImmediate(remote->gameObject);
  }
}

TEST_F(RemoteConfigMainTest, LastFetchStatusLine) {
  struct Case {
    LastFetchStatus status;
    FetchFailureReason reason;
    // nullopt means that nothing is logged beyond the line for the passed check.
    std::optional<std::string> line;
  };
  const std::vector<Case> cases = {
      {LastFetchStatus::PENDING, FetchFailureReason::NONE, "Latest Fetch call still pending."},
      {LastFetchStatus::FAILURE, FetchFailureReason::THROTTLED, "Fetch throttled until 2023-11-14 22:13:20 UTC"},
      {LastFetchStatus::FAILURE, FetchFailureReason::ERROR, "Fetch failed for unknown reason"},
      {LastFetchStatus::FAILURE, FetchFailureReason::INVALID, std::nullopt},
      {LastFetchStatus::SUCCESS, FetchFailureReason::NONE,
       "Remote data loaded and ready (last fetch time 2023-11-14 22:13:20 UTC)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.value_or("no line"));
    Debug::ClearCapture();
    ConfigInfo info;
    info.lastFetchStatus = c.status;
    info.lastFetchFailureReason = c.reason;
    // 1,700,000,000,000 ms after the Unix epoch is 2023-11-14 22:13:20 UTC. Both times are set
    // alike, so the throttled line and the success line expect the same text.
    info.fetchTimeMs = info.throttledEndTimeMs = 1'700'000'000'000;
    config->SetInfo(info);
    RemoteConfigMain* remote = Create();
    engine.Tick(1 / 60.f);  // Start: the check finishes at once and its handler runs
    std::vector<std::string> lines;
    for (const LogLine& l : Debug::Captured()) lines.push_back(l.text);
    ASSERT_GE(lines.size(), 1u);
    // The check's own line comes first and the fetch status second, so the exact count shows that
    // a failure marked INVALID adds nothing.
    EXPECT_EQ(lines[0], RemoteConfigMain::CHECK_PASSED);
    if (c.line) {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], *c.line);
    } else {
      EXPECT_EQ(lines.size(), 1u);
    }
    engine.DestroyImmediate(remote->gameObject);
  }
}

TEST_F(RemoteConfigMainTest, KeepsTheFirstAndDestroysALaterObject) {
  RemoteConfigMain* first = Create();
  RemoteConfigMain* second = Create();
  // A Ref turns false once its object is destroyed, so it can still be tested afterwards, when a
  // plain pointer would dangle.
  Ref<GameObject> secondObject = second->gameObject;
  EXPECT_EQ(RemoteConfigMain::instance, first);
  EXPECT_EQ(first->gameObject->GetScene(), &engine.PersistentScene());
  // The later object is not gone at once: it is still in the persistent scene here, and is found
  // destroyed after frames have run.
  EXPECT_EQ(second->gameObject->GetScene(), &engine.PersistentScene());
  ASSERT_TRUE(RunUntilReady(first));
  EXPECT_FALSE(secondObject);
  // One check for two objects shows that the later one never began its own start-up.
  EXPECT_EQ(bootstrap->CheckCount(), 1);
  EXPECT_EQ(RemoteConfigMain::instance, first);
}

// With neither service set there is nothing to wait for, yet the rest of the reading still
// happens: the scene's order text is split into the list and stored.
TEST_F(RemoteConfigMainTest, WithoutBootstrapOrServiceTheDefaultsAreReady) {
  engine.services.Set<ServicesBootstrap>(nullptr);
  engine.services.Set<RemoteConfigService>(nullptr);
  RemoteConfigMain* remote = Create([](RemoteConfigMain& r) { r.holderOrder = "001 002"; });
  ASSERT_TRUE(RunUntilReady(remote));
  EXPECT_EQ(remote->winReward, 25);
  EXPECT_EQ(*remote->order, (std::vector<std::string>{"001", "002"}));
  EXPECT_EQ(prefs->GetString("nuevoOrden"), "001 002");
}

TEST_F(RemoteConfigMainTest, DisplayDataLogsTheTitle) {
  // A key outside the registered table, set directly as an active value, so no fetch or frame is
  // needed before DisplayData reads it.
  config->SetActiveValue("main_title_name", "EMBLEMIX");
  RemoteConfigMain* remote = Create();
  remote->DisplayData();
  EXPECT_TRUE(Debug::Contains("main_title_name: EMBLEMIX"));
}
}  // namespace
