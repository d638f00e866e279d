/*
 * Tests the desktop remote configuration against a loopback HTTP server, a real data directory and
 * a clock set by hand. A fetch gets a JSON object, activation makes its values current and stores
 * them, and a lookup falls from remote values to defaults to an empty static value. Results reach
 * the test only through the main thread queue, so tests drain it with Await before they look at a
 * task. Other tests cover failed, throttled, cached and interrupted fetches and damaged cache
 * files. The rest check text conversion, the start-up dependency check and the fakes used
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/sched/MainThreadQueue.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/DesktopServicesBootstrap.h"
#include "support/FakeRemoteConfig.h"
#include "support/FakeServicesBootstrap.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// A loopback configuration server whose answer each test sets, a data directory on disk and a
// clock the test moves.
class RemoteConfigTest : public ::testing::Test {
protected:
  // The handlers are set before the server starts and run on its threads, so the counter is atomic
  // and the answer is used under a lock. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      std::lock_guard lock(answerMutex);
      answer(res);
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      // Counted before the hold, so a test can tell that its request has arrived while it is still
      // unanswered.
      loopback.Hold();
      res.set_content("{}", "application/json");
    });
    ASSERT_TRUE(loopback.Start());
    Debug::StartCapture();
  }
  // The server is stopped here and not left to the destructor of loopback. The handlers use
  // members declared after it, and those are destroyed first.
  void TearDown() override {
    Debug::StopCapture();
    loopback.Stop();
  }

  // Status, body and headers are captured by value, because the handler runs later on another
  // thread, when the caller's arguments are gone. The answer holds for every request until the
  // next call replaces it.
  void Answer(int status, std::string body, std::map<std::string, std::string> headers = {}) {
    std::lock_guard lock(answerMutex);
    answer = [status, body, headers](httplib::Response& res) {
      res.status = status;
      for (const auto& [name, value] : headers) res.set_header(name, value);
      res.set_content(body, "application/json");
    };
  }
  std::string Url(const std::string& path) const { return loopback.Url(path); }
  // Online by default and on the test's clock; an empty address stands for a launch without a
  // server. The clock callback refers to this fixture, so a configuration must not outlive it.
  RemoteConfigSettings Settings(std::string address) {
    RemoteConfigSettings settings{queue, std::move(address), dataDir};
    settings.isOnline = [] { return true; };
    settings.nowMs = [this] { return now.load(); };
    return settings;
  }
  // Drains the queue while it waits, since a task is finished by work posted there and mere
  // sleeping would never see the end. Tests assert the outcome before reading a result, so that
  // they do not read an unfinished task.
  template <class T>
  bool Await(const Task<T>& task) {
    return DrainUntil(queue, [&] { return task.IsFinished(); });
  }

  LoopbackServer loopback;
  // Refers into loopback and therefore has to be declared after it.
  httplib::Server& server = loopback.server;
  std::atomic<int> requests{0};
  std::mutex answerMutex;
  std::function<void(httplib::Response&)> answer = [](httplib::Response& res) { res.set_content("{}", "application/json"); };
  TempDir dataDirectory{"emblemix-remote"};
  std::string dataDir = dataDirectory.str();
  MainThreadQueue queue;
  // Time in milliseconds, starting at a fixed moment so that expected times can be written as
  // numbers. Atomic, so it can be read from another thread while a test moves it.
  std::atomic<int64_t> now{1'700'000'000'000};
};
}  // namespace

TEST_F(RemoteConfigTest, FetchedValuesBecomeActiveOnActivation) {
  // The numbers are written in unusual ways on purpose. Their text must arrive as sent, "1.90" and
  // "1E3", not as a parsed number printed again.
  Answer(200, R"({"win_reward": "30", "bannerTipo": 1.90, "big": 1E3, "bombs": 4, "flag": true,
                  "nested": {"a": 1}, "list": [1, 2], "nothing": null, "TextDisclaimerEng": "Señal ✓"})");
  DesktopRemoteConfig config(Settings(Url("/config")));
  ASSERT_TRUE(Await(config.SetDefaultsAsync({{"win_reward", int32_t{25}}, {"lupa", int32_t{2}}})));

  VoidTask fetch = config.FetchAsync(0);
  ASSERT_TRUE(Await(fetch));
  EXPECT_TRUE(fetch.IsCompletedSuccessfully()) << fetch.Error();
  ConfigInfo info = config.Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::SUCCESS);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::NONE);
  EXPECT_EQ(info.fetchTimeMs, now.load());
  // Fetched is not yet active.
  EXPECT_EQ(config.GetValue("win_reward").stringValue, "25");
  // Until activation the default of 25 answers, although 30 has already been fetched.
  EXPECT_EQ(config.GetValue("win_reward").source, ValueSource::DEFAULT);

  Task<bool> activate = config.ActivateAsync();
  ASSERT_TRUE(Await(activate));
  EXPECT_TRUE(activate.Result());
  struct Case {
    const char* key;
    const char* text;
    ValueSource source;
  };
  // The three levels side by side: sent values are REMOTE, "lupa" was not sent and keeps its
  // default, and a key with neither gives an empty STATIC value. Objects, lists and null count as
  // not sent.
  for (const Case& c : {Case{"win_reward", "30", ValueSource::REMOTE}, Case{"bannerTipo", "1.90", ValueSource::REMOTE},
                        Case{"big", "1E3", ValueSource::REMOTE}, Case{"bombs", "4", ValueSource::REMOTE},
                        Case{"flag", "true", ValueSource::REMOTE},
                        Case{"TextDisclaimerEng", "Señal ✓", ValueSource::REMOTE},
                        Case{"lupa", "2", ValueSource::DEFAULT}, Case{"nested", "", ValueSource::STATIC},
                        Case{"list", "", ValueSource::STATIC}, Case{"nothing", "", ValueSource::STATIC},
                        Case{"unknown", "", ValueSource::STATIC}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(config.GetValue(c.key).stringValue, c.text);
    EXPECT_EQ(config.GetValue(c.key).source, c.source);
  }
  // The number is worked out from the kept text when asked for: "1.90" gives 1.9 and "1E3" gives
  // 1000.
  EXPECT_DOUBLE_EQ(config.GetValue("bannerTipo").DoubleValue(), 1.9);
  EXPECT_DOUBLE_EQ(config.GetValue("big").DoubleValue(), 1000.0);
  // One unusable value is skipped with an error line of its own and does not spoil the others in
  // the same answer.
  for (const char* key : {"nested", "list", "nothing"})
    EXPECT_TRUE(Debug::Contains(std::string("Remote config: skipped \"") + key + "\": not a string or a number",
                                LogLevel::ERROR))
        << key;

  // Nothing new fetched: a second activation changes nothing.
  Task<bool> again = config.ActivateAsync();
  ASSERT_TRUE(Await(again));
  EXPECT_FALSE(again.Result());
  EXPECT_EQ(requests.load(), 1);
}

TEST_F(RemoteConfigTest, TasksFinishOnlyWhenTheQueueIsDrained) {
  // With no address the fetch fails without any network, yet even that failure has to wait for the
  // queue. Callers can thus rely on no task finishing inside the call that started it.
  DesktopRemoteConfig config(Settings(""));
  VoidTask defaults = config.SetDefaultsAsync({{"bombs", int32_t{2}}});
  VoidTask fetch = config.FetchAsync(0);
  Task<bool> activate = config.ActivateAsync();
  EXPECT_FALSE(defaults.IsFinished());
  EXPECT_FALSE(fetch.IsFinished());
  EXPECT_FALSE(activate.IsFinished());
  queue.Drain();
  EXPECT_TRUE(defaults.IsCompletedSuccessfully());
  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_TRUE(activate.IsCompletedSuccessfully());
}

TEST_F(RemoteConfigTest, FailuresAreReportedAndKeepTheActiveValues) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string message;  // the start of failureMessage
  };
  // Several bodies carry a "bombs" of 9, so a configuration that used the body of a failed fetch
  // would no longer show 3. In the last case the 1,048,576 nines fill the limit alone, and the 13
  // characters around them push the body over it.
  const std::vector<Case> cases = {
      {"not found", 404, "{}", "HTTP 404"},
      {"server error", 500, "{\"bombs\": \"9\"}", "HTTP 500"},
      {"not JSON", 200, "bombs=9", "body is not JSON"},
      {"truncated JSON", 200, "{\"bombs\": \"9\"", "body is not JSON"},
      {"array", 200, "[{\"bombs\": \"9\"}]", "body is not a JSON object"},
      {"string", 200, "\"bombs\"", "body is not a JSON object"},
      {"empty", 200, "", "body is not JSON"},
      {"over 1 MiB", 200, "{\"bombs\": \"" + std::string(1 << 20, '9') + "\"}", "body too large"},
  };
  RemoteConfigSettings settings = Settings(Url("/config"));
  settings.maxBodyBytes = 1u << 20;
  DesktopRemoteConfig config(settings);
  // Puts 3 in place first, so that each failure has an active value it could spoil. The same
  // configuration then goes through the cases in turn.
  Answer(200, R"({"bombs": "3"})");
  ASSERT_TRUE(Await(config.FetchAsync(0)));
  ASSERT_TRUE(Await(config.ActivateAsync()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.status, c.body);
    VoidTask fetch = config.FetchAsync(0);
    ASSERT_TRUE(Await(fetch));
    EXPECT_TRUE(fetch.IsFaulted());
    ConfigInfo info = config.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::FAILURE);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::ERROR);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The rest of the message is left free.
    EXPECT_EQ(info.failureMessage.rfind(c.message, 0), 0u) << info.failureMessage;
    EXPECT_EQ(fetch.Error(), info.failureMessage);
    // A failed fetch leaves nothing to activate: the task succeeds with false and 3 stays active.
    Task<bool> activate = config.ActivateAsync();
    ASSERT_TRUE(Await(activate));
    EXPECT_FALSE(activate.Result());
    EXPECT_EQ(config.GetValue("bombs").stringValue, "3");
  }
}

TEST_F(RemoteConfigTest, ALargeTableFitsTheDefaultLimitAndALargerBodyIsRefusedAloud) {
  // 2u << 20 is 2,097,152 characters. They pass under the default limit and are refused below,
  // where the limit is 1u << 20, or 1,048,576 bytes.
  std::string table(2u << 20, 'x');  // a table of many thousand rows is a few MB
  DesktopRemoteConfig config(Settings(Url("/config")));
  Answer(200, "{\"preguntasEmblemix\": \"" + table + "\"}");
  ASSERT_TRUE(Await(config.FetchAsync(0)));
  ASSERT_TRUE(Await(config.ActivateAsync()));
  EXPECT_EQ(config.GetValue("preguntasEmblemix").stringValue.size(), table.size());

  RemoteConfigSettings small = Settings(Url("/config"));
  small.maxBodyBytes = 1u << 20;
  DesktopRemoteConfig limited(small);
  Debug::StartCapture();
  VoidTask fetch = limited.FetchAsync(0);
  ASSERT_TRUE(Await(fetch));
  EXPECT_TRUE(fetch.IsFaulted());
  // The message names the setting that raises the limit, so whoever reads the log knows what to
  // change.
  EXPECT_NE(limited.Info().failureMessage.find("remote-config-max-bytes"), std::string::npos);
  EXPECT_TRUE(Debug::Contains("Remote configuration fetch failed: " + limited.Info().failureMessage, LogLevel::ERROR));
  Debug::StopCapture();
}

TEST_F(RemoteConfigTest, OfflineFailsAtOnceWithoutARequest) {
  DesktopRemoteConfig noAddress(Settings(""));
  VoidTask first = noAddress.FetchAsync(0);
  ASSERT_TRUE(Await(first));
  EXPECT_TRUE(first.IsFaulted());
  EXPECT_EQ(noAddress.Info().lastFetchFailureReason, FetchFailureReason::ERROR);
  EXPECT_EQ(noAddress.Info().failureMessage, "offline: no remote configuration address");

  RemoteConfigSettings settings = Settings(Url("/config"));
  // The address is good here and only the network is reported as down. The two offline causes have
  // separate messages, and neither may reach the server.
  settings.isOnline = [] { return false; };
  DesktopRemoteConfig noNetwork(settings);
  VoidTask second = noNetwork.FetchAsync(0);
  ASSERT_TRUE(Await(second));
  EXPECT_TRUE(second.IsFaulted());
  EXPECT_EQ(noNetwork.Info().failureMessage, "offline: no network connection");
  EXPECT_EQ(requests.load(), 0);
  EXPECT_TRUE(Debug::Contains("Remote configuration fetch failed: offline: no remote configuration address"));
}

TEST_F(RemoteConfigTest, ThrottledByRetryAfterUntilItsTime) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> headers;
    int64_t expectedEndMs;
  };
  const int64_t start = now.load();
  // 120 seconds become 120,000 ms added to the start. The HTTP date is a point in time of its own,
  // whatever the clock says. A missing or unreadable header falls back to one minute.
  const std::vector<Case> cases = {
      {"seconds", {{"Retry-After", "120"}}, start + 120'000},
      {"HTTP date", {{"Retry-After", "Fri, 15 Nov 2024 10:00:00 GMT"}}, 1'731'664'800'000},
      {"absent", {}, start + 60'000},
      {"unreadable", {{"Retry-After", "soon"}}, start + 60'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now = start;
    // A new configuration for each case over the same data directory. The request count below
    // shows that the throttling of the case before is not carried over.
    DesktopRemoteConfig config(Settings(Url("/config")));
    Answer(429, "{}", c.headers);
    int before = requests.load();
    VoidTask fetch = config.FetchAsync(0);
    ASSERT_TRUE(Await(fetch));
    EXPECT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::THROTTLED);
    EXPECT_EQ(config.Info().throttledEndTimeMs, c.expectedEndMs);
    EXPECT_EQ(requests.load(), before + 1);
  }

  // While throttled, a fetch fails at once and the server hears nothing; after it, it asks again.
  now = start;
  DesktopRemoteConfig config(Settings(Url("/config")));
  Answer(429, "{}", {{"Retry-After", "120"}});
  ASSERT_TRUE(Await(config.FetchAsync(0)));
  int before = requests.load();
  // One second before the end the fetch is still refused locally, so the server's count does not
  // move.
  now = start + 119'000;
  VoidTask throttled = config.FetchAsync(0);
  ASSERT_TRUE(Await(throttled));
  EXPECT_TRUE(throttled.IsFaulted());
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::THROTTLED);
  EXPECT_EQ(requests.load(), before);

  // The end itself is no longer throttled: at exactly 120,000 ms the server is asked again.
  now = start + 120'000;
  Answer(200, R"({"bombs": "5"})");
  VoidTask later = config.FetchAsync(0);
  ASSERT_TRUE(Await(later));
  EXPECT_TRUE(later.IsCompletedSuccessfully()) << later.Error();
  EXPECT_EQ(requests.load(), before + 1);
}

TEST_F(RemoteConfigTest, ServerThatNeverAnswersFailsByTheTimeLimit) {
  RemoteConfigSettings settings = Settings(Url("/slow"));
  // The handler holds its answer far longer than this half second, so only the client's own limit
  // can end the fetch in time.
  settings.timeLimitSeconds = 0.5;
  DesktopRemoteConfig config(settings);
  VoidTask fetch = config.FetchAsync(0);
  ASSERT_TRUE(Await(fetch));  // well before the handler's own 5 s
  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::ERROR);
  EXPECT_EQ(config.Info().failureMessage, "timed out after 0.5 s");
}

TEST_F(RemoteConfigTest, DestroyedWhileFetchingLeavesNothingBehind) {
  VoidTask fetch;
  {
    DesktopRemoteConfig config(Settings(Url("/slow")));
    fetch = config.FetchAsync(0);
    // Waits until the server has the request, so that the destructor meets a transfer under way
    // and not one yet to start. The 5 seconds keep a broken client from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (requests.load() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  }  // stops the transfer and joins its thread
  // Anything the worker had posted would run now. The task of a destroyed configuration stays
  // unfinished and never reports a result.
  queue.Drain();
  EXPECT_FALSE(fetch.IsFinished());

  // An owner may tear its queue down first; the worker must not post into it afterwards.
  auto ownQueue = std::make_unique<MainThreadQueue>();
  RemoteConfigSettings settings = Settings(Url("/slow"));
  // Settings ties its result to the fixture's queue, so a new value is built around ownQueue with
  // the same address and callbacks.
  auto config = std::make_unique<DesktopRemoteConfig>(RemoteConfigSettings{*ownQueue, settings.address, dataDir, 10.0,
                                                                           settings.isOnline, settings.nowMs});
  // Taken afresh because the first half of the test has already made a request.
  int before = requests.load();
  config->FetchAsync(0);
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (requests.load() == before && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  // The order is the point of the test: the queue goes while the worker is still busy, and only
  // then the configuration.
  ownQueue.reset();
  config.reset();  // under the sanitizers a late post would show as a use after free
  EXPECT_EQ(requests.load(), before + 1);
}

TEST_F(RemoteConfigTest, RecentSuccessIsNotFetchedAgainWithinTheCacheExpiration) {
  Answer(200, R"({"bombs": "3"})");
  DesktopRemoteConfig config(Settings(Url("/config")));
  ASSERT_TRUE(Await(config.FetchAsync(3600)));
  // 3600 seconds are 3,600,000 ms. At 3,599,000 the last success still counts, and the task
  // succeeds without a request.
  now += 3'599'000;
  VoidTask cached = config.FetchAsync(3600);
  ASSERT_TRUE(Await(cached));
  EXPECT_TRUE(cached.IsCompletedSuccessfully());
  EXPECT_EQ(requests.load(), 1);
  // Now exactly 3,600,000 ms have passed, which is already too old: the server is asked a second
  // time.
  now += 1'000;
  ASSERT_TRUE(Await(config.FetchAsync(3600)));
  EXPECT_EQ(requests.load(), 2);
  ASSERT_TRUE(Await(config.FetchAsync(0)));  // zero always asks
  EXPECT_EQ(requests.load(), 3);
}

TEST_F(RemoteConfigTest, ActivatedValuesSurviveIntoAnOfflineLaunch) {
  Answer(200, R"({"bombs": "7", "order": "3 1 2"})");
  {
    // The first launch ends with this block. Only the file in the data directory connects it to
    // the second.
    DesktopRemoteConfig first(Settings(Url("/config")));
    ASSERT_TRUE(Await(first.FetchAsync(0)));
    ASSERT_TRUE(Await(first.ActivateAsync()));
  }
  EXPECT_TRUE(fs::exists(fs::path(dataDir) / "remote_config.json"));
  // The cache is written under a temporary name and then renamed; a finished write leaves no trace
  // of that name.
  EXPECT_FALSE(fs::exists(fs::path(dataDir) / "remote_config.json.tmp"));

  DesktopRemoteConfig second(Settings(""));  // no address: offline
  ASSERT_TRUE(Await(second.SetDefaultsAsync({{"bombs", int32_t{2}}, {"lupa", int32_t{2}}})));
  VoidTask fetch = second.FetchAsync(0);
  ASSERT_TRUE(Await(fetch));
  EXPECT_TRUE(fetch.IsFaulted());
  Task<bool> activate = second.ActivateAsync();
  ASSERT_TRUE(Await(activate));
  // The cached values are active from the start, so there is nothing new to activate and the
  // result is false.
  EXPECT_FALSE(activate.Result());
  EXPECT_EQ(second.GetValue("bombs").stringValue, "7");
  // A cached value still counts as REMOTE and goes before the default of 2; "lupa" is not in the
  // cache and uses its default.
  EXPECT_EQ(second.GetValue("bombs").source, ValueSource::REMOTE);
  EXPECT_EQ(second.GetValue("order").stringValue, "3 1 2");
  EXPECT_EQ(second.GetValue("lupa").stringValue, "2");
  // The time of the fetch comes back from the cache too. The clock has not moved in this test, so
  // it equals now.
  EXPECT_EQ(second.Info().fetchTimeMs, now.load());
}

TEST_F(RemoteConfigTest, DamagedCacheIsIgnoredWholeWithAnErrorLine) {
  struct Case {
    const char* cache;
    const char* why;
  };
  // A cache is used whole or not at all: in the fourth case "bombs" is fine but is dropped because
  // of "lupa". Among the times, 1e300 and 18446744073709551615 (2^64 - 1) do not fit a signed
  // 64-bit number, -5 is negative and the quoted one is text.
  const Case cases[] = {
      {R"({"values": {"bombs": )", "not JSON"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"fetchTimeMs": 5})", "\"values\" is not an object"},
      {R"({"values": {"bombs": "99", "lupa": 4}})", "the value of \"lupa\" is not a string"},
      // The values come first in the file, so a loader that used them before checking the time
      // would already have made 99 active.
      {R"({"values": {"bombs": "99"}, "fetchTimeMs": 1e300})", "\"fetchTimeMs\" is not a time"},
      {R"({"values": {"bombs": "99"}, "fetchTimeMs": -1e308})", "\"fetchTimeMs\" is not a time"},
      {R"({"values": {"bombs": "99"}, "fetchTimeMs": "1700000000000"})", "\"fetchTimeMs\" is not a time"},
      {R"({"values": {"bombs": "99"}, "fetchTimeMs": -5})", "\"fetchTimeMs\" is not a time"},
      {R"({"values": {"bombs": "99"}, "fetchTimeMs": 18446744073709551615})", "\"fetchTimeMs\" is not a time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cache);
    Debug::ClearCapture();
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // constructor below reads it. Opening it also empties what the case before wrote.
    std::ofstream(fs::path(dataDir) / "remote_config.json") << c.cache;
    DesktopRemoteConfig config(Settings(""));
    ASSERT_TRUE(Await(config.SetDefaultsAsync({{"bombs", int32_t{2}}})));
    EXPECT_EQ(config.GetValue("bombs").stringValue, "2");
    EXPECT_EQ(config.GetValue("bombs").source, ValueSource::DEFAULT);
    // The time is dropped together with the values. 0 means no successful fetch is known.
    EXPECT_EQ(config.Info().fetchTimeMs, 0);
    bool logged = false;
    for (const LogLine& line : Debug::Captured())
      logged |= line.level == LogLevel::ERROR && line.text.rfind("Remote config: ignoring the cached values", 0) == 0 &&
                line.text.find(c.why) != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

TEST_F(RemoteConfigTest, CacheFromAheadOfTheClockIsUsedButNotFresh) {
  Answer(200, R"({"bombs": "5"})");
  fs::path dir = dataDir;
  // The time is the largest signed 64-bit number. Subtracted from now it gives a negative age,
  // which a bare "younger than an hour" check would take for fresh.
  std::ofstream(dir / "remote_config.json") << R"({"values": {"bombs": "4"}, "fetchTimeMs": 9223372036854775807})";
  std::ofstream(dir / "remote_config.json.tmp") << R"({"values": {"bo)";  // left by a kill at the rename
  DesktopRemoteConfig config(Settings(Url("/config")));
  // The constructor alone removes the leftover, before any fetch or activation.
  EXPECT_FALSE(fs::exists(dir / "remote_config.json.tmp"));
  // The odd time does not discard the values: 4 is active although the server has not been asked
  // yet.
  EXPECT_EQ(config.GetValue("bombs").stringValue, "4");
  ASSERT_TRUE(Await(config.FetchAsync(3600)));
  EXPECT_EQ(requests.load(), 1);  // asked the server: a time in the future proves nothing
}

TEST_F(RemoteConfigTest, FileAddressIsRead) {
  fs::path file = fs::path(dataDir) / "served.json";
  std::ofstream(file) << R"({"frecuenciaRegalo": 12})";
  // A file address goes through the same fetch and activation as a web address, but the server
  // sees no request. The number 12 becomes the text "12" here as well.
  DesktopRemoteConfig config(Settings("file://" + file.string()));
  ASSERT_TRUE(Await(config.FetchAsync(0)));
  ASSERT_TRUE(Await(config.ActivateAsync()));
  EXPECT_EQ(config.GetValue("frecuenciaRegalo").stringValue, "12");
  EXPECT_EQ(requests.load(), 0);
}

TEST(ConfigDefaultText, EachKindReadsBackAsText) {
  struct Case {
    ConfigDefault value;
    std::string text;
  };
  // Doubles take a short form, so 2.0 gives "2" with no decimal point. Lists are joined with
  // single spaces, which is why the empty item in the middle leaves two spaces in "a  b".
  const std::vector<Case> cases = {
      {std::string("EMBLEMIX"), "EMBLEMIX"},
      {std::string(""), ""},
      {int32_t{25}, "25"},
      {int32_t{-7}, "-7"},
      {int32_t{INT32_MIN}, "-2147483648"},
      {0.1, "0.1"},
      {2.0, "2"},
      {-1.5, "-1.5"},
      {1e21, "1e+21"},
      {true, "true"},
      {false, "false"},
      {std::vector<std::string>{"12", "3", "40"}, "12 3 40"},
      {std::vector<std::string>{}, ""},
      {std::vector<std::string>{"a", "", "b"}, "a  b"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigDefaultText(c.value), c.text);

  MainThreadQueue queue;
  DesktopRemoteConfig config(RemoteConfigSettings{queue, "", ""});
  // The queue is never drained here. The defaults can be read as soon as the call returns, and
  // only the task's completion would wait for the queue.
  config.SetDefaultsAsync({{"order", std::vector<std::string>{"4", "2"}}, {"minimoValorar", int32_t{3}}});
  EXPECT_EQ(config.GetValue("order").stringValue, "4 2");
  EXPECT_EQ(config.GetValue("minimoValorar").source, ValueSource::DEFAULT);
}

TEST(ConfigValue, DoubleValueParsesDecimalTextOnly) {
  struct Case {
    const char* text;
    double value;
  };
  // The whole text has to be a number: "12abc" gives 0 and not 12, and " 7 " fails for its spaces.
  // Words such as "nan" and "inf" and the hexadecimal form are refused, and 1e999, too large for a
  // double, gives 0 and not infinity.
  for (const Case& c : {Case{"1.9", 1.9}, Case{"-0.5", -0.5}, Case{"42", 42}, Case{"1e3", 1000}, Case{"+2.5", 2.5},
                        Case{"", 0}, Case{"abc", 0}, Case{"1,5", 0}, Case{"12abc", 0}, Case{" 7 ", 0}, Case{"nan", 0},
                        Case{"inf", 0}, Case{"0x10", 0}, Case{"1e999", 0}, Case{"-", 0}}) {
    SCOPED_TRACE(c.text);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_DOUBLE_EQ((ConfigValue{c.text, ValueSource::REMOTE}.DoubleValue()), c.value);
  }
}

// The texts are fixed by hand and differ from the enumerators' spelling, so renaming an enumerator
// does not change what ToString must give.
TEST(DependencyStatusText, NamesEachStatus) {
  EXPECT_EQ(ToString(DependencyStatus::AVAILABLE), "Available");
  EXPECT_EQ(ToString(DependencyStatus::UNAVAILABLE_DISABLED), "UnavailableDisabled");
  EXPECT_EQ(ToString(DependencyStatus::UNAVAILABLE_INVALID), "UnavailableInvalid");
  EXPECT_EQ(ToString(DependencyStatus::UNAVAILABLE_MISSING), "UnavailableMissing");
  EXPECT_EQ(ToString(DependencyStatus::UNAVAILABLE_OTHER), "UnavailableOther");
}

TEST_F(RemoteConfigTest, BootstrapChecksTheDataDirectoryOnAWorker) {
  // Neither "new" nor "dir" exists yet, so the check has to make both levels before it can report
  // AVAILABLE.
  DesktopServicesBootstrap good(queue, (fs::path(dataDir) / "new" / "dir").string());
  Task<DependencyStatus> ok = good.CheckAndFixDependenciesAsync();
  ASSERT_TRUE(Await(ok));
  EXPECT_EQ(ok.Result(), DependencyStatus::AVAILABLE);
  EXPECT_TRUE(fs::is_directory(fs::path(dataDir) / "new" / "dir"));
  EXPECT_TRUE(fs::is_empty(fs::path(dataDir) / "new" / "dir"));  // the probe is cleaned up

  // A regular file in the way: no directory can be made there, whoever runs the test.
  std::ofstream(fs::path(dataDir) / "blocker") << "x";
  DesktopServicesBootstrap bad(queue, (fs::path(dataDir) / "blocker" / "data").string());
  Task<DependencyStatus> failed = bad.CheckAndFixDependenciesAsync();
  // However quickly the worker finds the problem, its result arrives only through the queue, which
  // has not been drained since the call.
  EXPECT_FALSE(failed.IsFinished());
  ASSERT_TRUE(Await(failed));
  EXPECT_EQ(failed.Result(), DependencyStatus::UNAVAILABLE_OTHER);
  // Problem examines the directory directly, without a task, and returns a text that is empty when
  // nothing is wrong.
  EXPECT_FALSE(DesktopServicesBootstrap::Problem((fs::path(dataDir) / "blocker" / "data").string()).empty());
}

TEST(FakeRemoteConfig, ManualTasksWaitForTheTest) {
  FakeRemoteConfig fake;
  // In this mode tasks stay open until FinishPending, so a test can look at the state in between.
  fake.SetMode(FakeRemoteConfig::Mode::MANUAL);
  fake.SetFetchResult({{"bombs", "5"}});
  VoidTask defaults = fake.SetDefaultsAsync({{"bombs", int32_t{2}}});
  VoidTask fetch = fake.FetchAsync(0);
  EXPECT_FALSE(fetch.IsFinished());
  // As with the real service, the defaults can be read before their task is finished.
  EXPECT_EQ(fake.GetValue("bombs").stringValue, "2");
  // Returns how many tasks it finished: the defaults and the fetch.
  EXPECT_EQ(fake.FinishPending(), 2);
  EXPECT_TRUE(fetch.IsCompletedSuccessfully());
  Task<bool> activate = fake.ActivateAsync();
  fake.FinishPending();
  EXPECT_TRUE(activate.Result());
  // The prepared 5 replaces the default of 2 only after activation.
  EXPECT_EQ(fake.GetValue("bombs").stringValue, "5");
  EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"SetDefaults", "Fetch", "Activate"}));

  // In this mode a task is finished when the call returns, so the throttled fetch can be checked
  // on the spot without FinishPending.
  fake.SetMode(FakeRemoteConfig::Mode::IMMEDIATE);
  fake.SetThrottled(1'800'000'000'000);
  EXPECT_TRUE(fake.FetchAsync(0).IsFaulted());
  EXPECT_EQ(fake.Info().lastFetchFailureReason, FetchFailureReason::THROTTLED);
  EXPECT_EQ(fake.Info().throttledEndTimeMs, 1'800'000'000'000);

  FakeServicesBootstrap bootstrap;
  bootstrap.SetMode(FakeServicesBootstrap::Mode::MANUAL);
  bootstrap.SetStatus(DependencyStatus::UNAVAILABLE_MISSING);
  Task<DependencyStatus> check = bootstrap.CheckAndFixDependenciesAsync();
  // Two checks are open at the same time, to show that Cancel ends both and not just the latest.
  Task<DependencyStatus> cancelled = bootstrap.CheckAndFixDependenciesAsync();
  EXPECT_FALSE(check.IsFinished());
  bootstrap.Cancel();
  EXPECT_TRUE(check.IsCanceled());
  EXPECT_TRUE(cancelled.IsCanceled());
}
