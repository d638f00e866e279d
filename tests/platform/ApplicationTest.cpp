/*
 * Checks the static Application calls against real process state: environment variables,
 * directories on disk, network interfaces and a running Engine. That state outlives a single test,
 * so the fixture saves the variables and clears overrides before each test, then restores the
 * variables and resets overrides and paths afterwards. Tests change the environment and ask again
 * at once, so the answers have to follow the current values. The interface test works in a forked
 * child and reports through its exit status, which leaves the test process's own network alone.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Keeps the environment variables and overrides a test changes, and puts them back.
class ApplicationTest : public ::testing::Test {
protected:
  // SetUp and TearDown cover just these names. A test that changes another variable has to add it
  // here, or the change leaks into later tests in the same process.
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                "XDG_CONFIG_HOME", "XDG_STATE_HOME", "HOME"};

  void SetUp() override {
    // A variable that is unset gets no entry, while one set to an empty string is stored. TearDown
    // relies on that difference to restore either state.
    for (const char* name : kVariables)
      if (const char* value = std::getenv(name)) saved[name] = value;
    Application::ClearOverrides();
    Debug::StartCapture();
  }
  void TearDown() override {
    Debug::StopCapture();
    for (const char* name : kVariables) {
      auto it = saved.find(name);
      if (it == saved.end()) unsetenv(name);
      else setenv(name, it->second.c_str(), 1);
    }
    Application::ClearOverrides();
    Application::SetPersistentDataPath("");
    Application::SetTemporaryCachePath("");
    Application::SetStreamingAssetsPath("");
  }
  // A null value removes the variable, while an empty string leaves it set but empty. The language
  // cases need both.
  static void SetOrUnset(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }

  std::map<std::string, std::string> saved;
  // Must stay declared above `dir`, whose initializer reads scratch.path(); members are
  // initialized in declaration order.
  TempDir scratch{"emblemix-app"};
  fs::path dir = scratch.path();
};
}  // namespace

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAddressesWithAHost) {
  // Has to come before the first OpenURL, since the accepted addresses below would otherwise be
  // handed to a browser.
  Application::SetLaunchBrowser(false);
  const char* accepted[] = {
      "http://emblemix.example",
      "HTTPS://Emblemix.Example/store/apps/details?id=com.emblemix.quiz",
      "hTTp://a",
      "https://user@host.example:8443/x#top",
      "http://[::1]:8080/",
      "https://host.example?only=query",
  };
  for (const char* url : accepted) {
    SCOPED_TRACE(url);
    Debug::ClearCapture();
    EXPECT_TRUE(Application::OpenURL(url));
    // The address is kept exactly as given, so the mixed-case scheme and host of the second entry
    // come back unchanged.
    EXPECT_EQ(Application::LastOpenedURL(), url);
    EXPECT_TRUE(Debug::Captured().empty());
  }
  const std::string refused[] = {
      "", "file:///etc/passwd", "javascript:alert(1)", "http:/x", "http:x", "http://", "https://:443/",
      "http://user@/", "ftp://files.example", "httpx://a", "mailto:a@b.example", "//host.example",
      "http://a b.example", "http://a.example/\nrm -rf", " http://a.example", "http://a:80x/", "http://[::1/",
      "http://[]/", std::string("http://a\0b", 10),
      "https://host.example/" + std::string(140 * 1024, 'a'),  // more than the opener can be given
  };
  // The last accepted address, which no refusal may replace.
  const std::string last = Application::LastOpenedURL();
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    Debug::ClearCapture();
    EXPECT_FALSE(Application::OpenURL(url));
    EXPECT_EQ(Application::LastOpenedURL(), last);
    // An assertion, so that element 0 is not read from an empty list. The capture was cleared for
    // this address, so the one line belongs to it.
    ASSERT_EQ(Debug::Captured().size(), 1u);
    EXPECT_EQ(Debug::Captured()[0].level, LogLevel::ERROR);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the text
    // after it is free to vary.
    EXPECT_EQ(Debug::Captured()[0].text.rfind("Application.OpenURL: refused", 0), 0u);
  }
}

TEST_F(ApplicationTest, LanguageFollowsTheLocaleVariablesInOrder) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage expected;
  };
  // The first variable that is set and not empty decides, even when its language is not a known
  // one: in the last row de_DE gives OTHER although LANG asks for Spanish. Case, region and
  // encoding suffix make no difference.
  const Case cases[] = {
      {nullptr, nullptr, "es_ES.UTF-8", SystemLanguage::SPANISH},
      {nullptr, nullptr, "es", SystemLanguage::SPANISH},
      {nullptr, nullptr, "ES_mx", SystemLanguage::SPANISH},
      {nullptr, nullptr, "en_GB.UTF-8", SystemLanguage::ENGLISH},
      {nullptr, nullptr, "fr_FR.UTF-8", SystemLanguage::OTHER},
      {nullptr, nullptr, "C", SystemLanguage::OTHER},
      {nullptr, nullptr, "POSIX", SystemLanguage::OTHER},
      {nullptr, nullptr, nullptr, SystemLanguage::OTHER},
      {nullptr, "en_US.UTF-8", "es_ES.UTF-8", SystemLanguage::ENGLISH},
      {"es_AR.UTF-8", "en_US.UTF-8", "fr_FR", SystemLanguage::SPANISH},
      {"", "", "en_US", SystemLanguage::ENGLISH},  // empty means unset
      {"de_DE", nullptr, "es_ES", SystemLanguage::OTHER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lcMessages ? c.lcMessages : "-") + " / " +
                 (c.lang ? c.lang : "-"));
    SetOrUnset("LC_ALL", c.lcAll);
    SetOrUnset("LC_MESSAGES", c.lcMessages);
    SetOrUnset("LANG", c.lang);
    EXPECT_EQ(Application::systemLanguage(), c.expected);
  }
}

TEST_F(ApplicationTest, OverridesWinUntilCleared) {
  // The environment says Spanish and the override English, so the result shows which one won, both
  // now and after the override is cleared.
  SetOrUnset("LC_ALL", "es_ES.UTF-8");
  Application::OverrideSystemLanguage(SystemLanguage::ENGLISH);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ENGLISH);

  Application::OverrideReachability(NetworkReachability::NOT_REACHABLE);
  EXPECT_FALSE(Application::IsOnline());
  Application::OverrideReachability(NetworkReachability::REACHABLE_VIA_CARRIER_DATA_NETWORK);
  EXPECT_TRUE(Application::IsOnline());

  Application::ClearOverrides();
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::SPANISH);
  EXPECT_EQ(Application::platform(), RuntimePlatform::LINUX_PLAYER);
}

// In a network namespace of its own a child sees only the interfaces it makes, so each state of
// the machine can be set up for real.
TEST_F(ApplicationTest, ReachabilityComesFromTheInterfaces) {
  // The child has to leave through _exit on every path. Returning would run the remaining tests a
  // second time in a copy of the process, and exit would flush output buffers copied from the
  // parent.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Status 77 means the machine can't provide the setup, and the parent turns it into a skip.
    // Statuses 10 to 14 each name the step whose answer was wrong.
    if (unshare(CLONE_NEWNET) != 0) _exit(77);
    auto quiet = [](const char* command) { return std::system((std::string(command) + " >/dev/null 2>&1").c_str()) == 0; };
    // A veth's carrier comes and goes a moment after the command, more so on a loaded machine.
    auto becomes = [](NetworkReachability wanted) {
      // Polls up to 200 times with 10 ms between, about two seconds in all, then asks once more
      // for the final answer.
      for (int i = 0; i < 200 && Application::internetReachability() != wanted; ++i) usleep(10000);
      return Application::internetReachability() == wanted;
    };
    if (Application::internetReachability() != NetworkReachability::NOT_REACHABLE) _exit(10);  // lo, down
    if (!quiet("ip link set lo up")) _exit(77);
    if (Application::internetReachability() != NetworkReachability::NOT_REACHABLE) _exit(11);  // loopback never counts
    if (!quiet("ip link add v0 type veth peer name v1")) _exit(77);
    if (!quiet("ip link set v0 up")) _exit(77);
    if (Application::internetReachability() != NetworkReachability::NOT_REACHABLE) _exit(12);  // up, no carrier
    // A veth end has carrier only while its peer is up too, so raising v1 is what turns v0 into a
    // usable link.
    if (!quiet("ip link set v1 up && ip addr add 192.0.2.1/24 dev v0")) _exit(77);
    if (!becomes(NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK)) _exit(13);
    if (!quiet("ip link set v0 down")) _exit(77);
    if (!becomes(NetworkReachability::NOT_REACHABLE)) _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so that case fails here and not at the
  // comparison below.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "needs a network namespace and the ip tool";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed at step " << WEXITSTATUS(status);
}

TEST_F(ApplicationTest, DirectoriesFollowXdgAndAreCreatedWhenAskedFor) {
  setenv("HOME", (dir / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  // The fallback is the default under HOME, which is why the cache path expected below is
  // home/.cache.
  setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(Application::persistentDataPath(), (dir / "data" / "emblemix").string());
  EXPECT_EQ(Application::temporaryCachePath(), (dir / "home" / ".cache" / "emblemix").string());
  EXPECT_EQ(Application::configPath(), (dir / "config" / "emblemix").string());
  EXPECT_EQ(Application::statePath(), (dir / "home" / ".local" / "state" / "emblemix").string());
  // Nothing in this test makes these directories, so asking for the paths above must have created
  // them.
  EXPECT_TRUE(fs::is_directory(dir / "data" / "emblemix"));
  EXPECT_TRUE(fs::is_directory(dir / "home" / ".cache" / "emblemix"));

  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Application::persistentDataPath(), (dir / "home" / ".local" / "share" / "emblemix").string());

  // A path set by hand is used as it stands, with no "emblemix" folder added, and it wins over the
  // environment. The spaces check that such names survive.
  Application::SetPersistentDataPath((dir / "custom data").string());
  Application::SetTemporaryCachePath((dir / "custom cache").string());
  EXPECT_EQ(Application::persistentDataPath(), (dir / "custom data").string());
  EXPECT_EQ(Application::temporaryCachePath(), (dir / "custom cache").string());
  EXPECT_TRUE(fs::is_directory(dir / "custom cache"));

  ScopedAssets assets((dir / "assets").string());
  EXPECT_EQ(Application::streamingAssetsPath(), (dir / "assets" / "StreamingAssets").string());
  EXPECT_TRUE(fs::is_directory(dir / "assets" / "StreamingAssets"));
  Application::SetStreamingAssetsPath((dir / "streaming").string());
  EXPECT_EQ(Application::streamingAssetsPath(), (dir / "streaming").string());
}

TEST_F(ApplicationTest, QuitAsksTheEngineToStopAtTheEndOfTheFrame) {
  Engine engine;
  int hooks = 0;
  engine.AddQuitHook([&] { ++hooks; });
  // Quit only records a request: HasQuit stays false until a frame has run, and that frame also
  // calls the quit hook, once.
  Application::Quit();
  EXPECT_FALSE(engine.HasQuit());
  engine.Tick(1.0f / 60);
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_EQ(hooks, 1);
}
