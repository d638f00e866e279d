// The analytics outbox and its delivery, without a warehouse: batches by count and by time, the
// cursor across launches, the back-off and Retry-After, consent, the outbox's bound and what it
// counts as dropped, and a POST over real HTTP on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "platform/core/Debug.h"
#include "platform/services/AnalyticsState.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {
// Nothing connects to this address: FakeWarehouse's poster takes the call in place of HTTP and
// checks that the URL reaches it unchanged.
constexpr const char* ADDRESS = "https://warehouse.example.org/events";

// A warehouse stand-in: records every POST and answers from a script, then with 204.
class FakeWarehouse {
public:
  // One received batch. The arrival time lets a test measure how long delivery waited between two
  // tries.
  struct Post {
    std::vector<json> rows;
    Clock::time_point at;
  };
  // Entry i answers post i, and Landed() relies on that pairing. Fill it before delivery starts,
  // because tests assign it without taking the lock.
  std::vector<HttpResponse> script;  // answered in turn before the 204s

  // The returned function keeps a pointer to this object, so the warehouse must outlive the
  // analytics that posts to it. The tests get that by declaring the warehouse first.
  AnalyticsDelivery::Poster Poster() {
    return [this](const std::string& url, const std::string& body, const HttpOptions& options) {
      EXPECT_EQ(url, ADDRESS);
      EXPECT_FALSE(options.followRedirects);
      std::lock_guard lock(mutex_);
      Post post{{}, Clock::now()};
      std::istringstream lines(body);
      // json::parse throws on a malformed line, so a batch holding half a row cannot pass as a
      // good one.
      for (std::string line; std::getline(lines, line);) post.rows.push_back(json::parse(line));
      posts_.push_back(std::move(post));
      // With one scripted 503, post 0 gets the 503 and post 1 onwards falls through to the 204.
      if (answered_ < script.size()) return script[answered_++];
      HttpResponse ok;
      ok.status = 204;
      return ok;
    };
  }
  // Hands out a copy made under the lock, so a test can inspect it while further posts arrive.
  std::vector<Post> Posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  // The seq numbers that arrived in a 2xx-answered POST, in order.
  std::vector<uint64_t> Landed() {
    std::lock_guard lock(mutex_);
    std::vector<uint64_t> seqs;
    // Posts past the end of the script were answered 204 and count as landed. A row accepted twice
    // is listed twice, so comparing the result with Range() catches duplicates as well as gaps.
    for (size_t i = 0; i < posts_.size(); ++i)
      if (i >= script.size() || script[i].Ok())
        for (const json& row : posts_[i].rows) seqs.push_back(row["seq"]);
    return seqs;
  }
  // Waits (at most 10 s) until n seq numbers landed.
  bool WaitForLanded(size_t n) {
    // Polls instead of blocking: Landed() takes the lock only for the length of each call, which
    // leaves the poster free to record between two looks.
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Landed().size() < n && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Looks once more after the loop, so rows that landed just as the deadline passed still count.
    return Landed().size() >= n;
  }

private:
  // Guards posts_ and answered_, which the poster changes while the test thread reads the posts.
  std::mutex mutex_;
  std::vector<Post> posts_;
  size_t answered_ = 0;
};

// Both ends are included: Range(11, 12) is {11, 12}. If from is greater than to, the result is
// empty.
std::vector<uint64_t> Range(uint64_t from, uint64_t to) {
  std::vector<uint64_t> seqs;
  for (uint64_t s = from; s <= to; ++s) seqs.push_back(s);
  return seqs;
}

// Reading doubles as a check, since a half-written line makes json::parse throw. A file that
// cannot be opened gives an empty list.
std::vector<json> FileLines(const fs::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// GoogleTest builds a new fixture for each test, so each starts in its own folder with no outbox
// or cursor. Launches within a test are imitated by building JsonLinesAnalytics again on the same
// folder.
class AnalyticsDeliveryTest : public ::testing::Test {
protected:
  // Base settings that tests override where they need other limits. A first back-off of 0.2 s
  // keeps retries quick, and since jitter can halve it, the shortest wait to expect is 0.1 s.
  AnalyticsOptions Options(FakeWarehouse& warehouse) {
    AnalyticsOptions options;
    options.post = warehouse.Poster();
    options.delivery.batchEvents = 100;
    options.delivery.maxDelaySeconds = 60;
    options.delivery.firstBackoffSeconds = 0.2;
    return options;
  }
  // Levels restart at 1 on every call, so a level tells the place within one call, while seq tells
  // the place in the whole outbox.
  static void Log(JsonLinesAnalytics& analytics, int count) {
    for (int i = 0; i < count; ++i) analytics.LogEvent("level_start", {{"level", std::to_string(i + 1)}});
  }
  // Opens a new AnalyticsState on the folder, so the answer comes from what was stored there and
  // not from a running JsonLinesAnalytics.
  uint64_t Cursor() { return AnalyticsState(dir).Delivered(); }

  TempDir scratch{"emblemix-delivery"};
  // Must stay below scratch: members are initialised in declaration order, and this one reads the
  // folder's path.
  std::string dir = scratch.str();
};
}  // namespace

TEST_F(AnalyticsDeliveryTest, BatchesGoByCountAndByTimeAndTheCursorHoldsAcrossLaunches) {
  FakeWarehouse warehouse;
  {
    JsonLinesAnalytics analytics(dir, Options(warehouse));
    analytics.DeliverTo(ADDRESS);
    analytics.SetConsent(true);
    Log(analytics, 250);
    ASSERT_TRUE(warehouse.WaitForLanded(250));
  }
  std::vector<FakeWarehouse::Post> posts = warehouse.Posts();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].rows.size(), 100u);
  EXPECT_EQ(posts[1].rows.size(), 100u);
  EXPECT_EQ(warehouse.Landed(), Range(1, 250));
  // Nothing of the machine or the player goes: the event, its stamps and the time.
  std::vector<json> lines = FileLines(fs::path(dir) / JsonLinesAnalytics::FILE_NAME);
  const json& row = posts[0].rows[0];
  std::set<std::string> keys;
  for (auto& [key, value] : row.items()) keys.insert(key);
  // Compares the whole key set, so a field added to the sent rows fails here until someone decides
  // that it may leave the machine.
  EXPECT_EQ(keys, (std::set<std::string>{"id", "install", "seq", "event", "params", "time", "version"}));
  EXPECT_EQ(row["id"], lines[0]["id"]);
  EXPECT_EQ(row["install"], lines[0]["install"]);
  // The params travel as a string holding JSON, while the outbox file keeps them as a nested
  // object.
  EXPECT_EQ(row["params"], R"({"level":"1"})");
  // The file's time is cut to date and clock: characters 0 to 9 and 11 to 18, joined by a space.
  // 2023-11-14T22:13:20 would be sent as 2023-11-14 22:13:20.
  EXPECT_EQ(row["time"], lines[0]["time"].get<std::string>().substr(0, 10) + " " +
                             lines[0]["time"].get<std::string>().substr(11, 8));
  EXPECT_EQ(Cursor(), 250u);
  // A player who deletes the file keeps the numbers going: nothing new hides below the cursor.
  fs::remove(fs::path(dir) / JsonLinesAnalytics::FILE_NAME);

  // The next launch sends only its own events, and a few of them go once the oldest is old enough.
  FakeWarehouse later;
  AnalyticsOptions options = Options(later);
  // Three events are far from filling a batch of 100, so only the age limit can send them while
  // the analytics is still running.
  options.delivery.maxDelaySeconds = 0.05;
  JsonLinesAnalytics analytics(dir, options);
  analytics.DeliverTo(ADDRESS);
  analytics.SetConsent(true);
  Log(analytics, 3);
  ASSERT_TRUE(later.WaitForLanded(3));
  // Starting at 251 although the file was deleted shows that the numbering does not depend on the
  // outbox file alone.
  EXPECT_EQ(later.Landed(), Range(251, 253));
}

// Each case fails the first post in one way and lets the second succeed. Status 0 with an error
// text stands for a try that brought back no HTTP answer.
TEST_F(AnalyticsDeliveryTest, AFailedBatchBacksOffAndGoesAgainUntilItLands) {
  struct Case {
    const char* name;
    long status;
    const char* error;
    const char* retryAfter;
    double atLeastSeconds;  // the shortest wait before the second try
    const char* logged;
  };
  // The 0.1 s minimum is half of the 0.2 s first back-off, the least that jitter allows. The 429
  // case asks for 1 s, longer than the first back-off could ever be, so passing it proves that
  // Retry-After was obeyed.
  const Case cases[] = {
      {"server error", 503, "", "", 0.1, "it answered 503"},
      {"time-out", 0, "timed out after 15 s", "", 0.1, "timed out"},
      {"answer lost after the rows landed", 0, "Connection reset by peer", "", 0.1, "Connection reset"},
      {"redirect", 302, "", "", 0.1, "a redirect, not followed"},
      {"TLS failure", 0, "SSL certificate problem: self-signed certificate", "", 0.1, "SSL certificate"},
      {"too many requests", 429, "", "1", 1.0, "it answered 429"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir own{"emblemix-delivery"};
    FakeWarehouse warehouse;
    HttpResponse failure;
    failure.status = c.status;
    failure.error = c.error;
    // An empty string means the answer carries no such header. The key is written in lower case
    // because this response is built by hand and does not pass through HttpClient.
    if (*c.retryAfter) failure.headers["retry-after"] = c.retryAfter;
    warehouse.script = {failure};
    Debug::StartCapture();
    {
      AnalyticsOptions options = Options(warehouse);
      // Five events fill the batch exactly, so the first post does not wait for the age limit.
      options.delivery.batchEvents = 5;
      JsonLinesAnalytics analytics(own.str(), options);
      analytics.DeliverTo(ADDRESS);
      analytics.SetConsent(true);
      Log(analytics, 5);
      ASSERT_TRUE(warehouse.WaitForLanded(5));
    }
    std::vector<FakeWarehouse::Post> posts = warehouse.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].rows, posts[1].rows);  // the same batch again, the same event IDs
    // Both times come from the steady clock, so a change of the system time cannot distort the
    // wait.
    EXPECT_GE(std::chrono::duration<double>(posts[1].at - posts[0].at).count(), c.atLeastSeconds);
    EXPECT_EQ(AnalyticsState(own.str()).Delivered(), 5u);
    int lines = 0;
    for (const LogLine& line : Debug::Captured())
      lines += line.level == LogLevel::ERROR && line.text.find(c.logged) != std::string::npos;
    Debug::StopCapture();
    // Exactly one matching error: the failure must be reported, and the successful second try must
    // not report it again.
    EXPECT_EQ(lines, 1);
  }
}

// The expected values fit a base of 2 s doubled per failure and capped at 900 s, of which half is
// fixed and half is scaled by unit. Five failures give 32 s, and with unit 0.5 that is 16 + 8 = 24
// s. Ten failures would give 1024 s, so the cap applies and unit 0 leaves 450 s.
TEST_F(AnalyticsDeliveryTest, BackOffDoublesWithJitterUpToItsCeiling) {
  DeliveryTuning tuning;
  tuning.firstBackoffSeconds = 2;
  tuning.maxBackoffSeconds = 900;
  const struct {
    int failures;
    double unit, seconds;
  } cases[] = {{1, 0.0, 1.0}, {1, 0.999, 1.999}, {2, 0.0, 2.0}, {5, 0.5, 24.0}, {10, 0.0, 450.0}, {60, 1.0, 900.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(AnalyticsDelivery::BackoffSeconds(c.failures, c.unit, tuning), c.seconds, 1e-9) << c.failures;

  // A fixed now makes the date form checkable: 22:14:00 is 40 s after 22:13:20. Numbers are held
  // between 1 s and one hour, and text that is neither a number nor a date gives no value, as does
  // an empty header.
  const int64_t now = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(AnalyticsDelivery::RetryAfterSeconds("7", now), 7.0);
  EXPECT_EQ(AnalyticsDelivery::RetryAfterSeconds("0", now), 1.0);
  EXPECT_EQ(AnalyticsDelivery::RetryAfterSeconds("99999999999999", now), 3600.0);
  EXPECT_EQ(AnalyticsDelivery::RetryAfterSeconds("Tue, 14 Nov 2023 22:14:00 GMT", now), 40.0);
  EXPECT_EQ(AnalyticsDelivery::RetryAfterSeconds("soon", now), std::nullopt);
  EXPECT_EQ(AnalyticsDelivery::RetryAfterSeconds("", now), std::nullopt);
}

// Three launches share one folder, so each starts from the cursor and the events that the one
// before left behind.
TEST_F(AnalyticsDeliveryTest, NothingLeavesBeforeConsentAndNothingRecordedUnderANoEver) {
  FakeWarehouse warehouse;
  {  // No answer yet: the events wait.
    JsonLinesAnalytics analytics(dir, Options(warehouse));
    analytics.DeliverTo(ADDRESS);
    Log(analytics, 5);
  }
  EXPECT_TRUE(warehouse.Posts().empty());
  EXPECT_EQ(Cursor(), 0u);
  {  // No: what is on file is passed over, never sent.
    JsonLinesAnalytics analytics(dir, Options(warehouse));
    analytics.DeliverTo(ADDRESS);
    analytics.SetConsent(false);
    Log(analytics, 5);
  }
  EXPECT_TRUE(warehouse.Posts().empty());
  // The five events that waited for an answer and the five logged under the no are both passed
  // over, which puts the cursor at 10 without a single post.
  EXPECT_EQ(Cursor(), 10u);
  EXPECT_EQ(FileLines(fs::path(dir) / JsonLinesAnalytics::FILE_NAME).size(), 10u);  // still kept here
  {  // A later yes covers only what comes after it.
    JsonLinesAnalytics analytics(dir, Options(warehouse));
    analytics.DeliverTo(ADDRESS);
    analytics.SetConsent(true);
    Log(analytics, 2);
  }  // quitting sends what waits
  EXPECT_EQ(warehouse.Landed(), Range(11, 12));
}

TEST_F(AnalyticsDeliveryTest, TheOutboxStaysWithinItsBoundAndCountsWhatItDropped) {
  const fs::path file = fs::path(dir) / JsonLinesAnalytics::FILE_NAME;
  {  // Nowhere to deliver: the oldest go, and how many is an event of its own.
    AnalyticsOptions options;
    options.maxEvents = 100;
    JsonLinesAnalytics analytics(dir, options);
    // 150 events go into an outbox bounded at 100. The flush in each round puts them on file
    // before the size is checked.
    for (int chunk = 0; chunk < 15; ++chunk) {
      Log(analytics, 10);
      analytics.Flush();
      EXPECT_LE(FileLines(file).size(), 100u);
    }
  }
  std::vector<json> lines = FileLines(file);
  uint64_t events = 0, dropped = 0, lastSeq = 0;
  for (const json& line : lines) {
    EXPECT_GT(line["seq"].get<uint64_t>(), lastSeq);
    lastSeq = line["seq"];
    // There may be several such lines, so their counts are summed. The count is stored as text,
    // hence the conversion.
    if (line["event"] == JsonLinesAnalytics::DROPPED_EVENT) dropped += std::stoull(line["params"]["count"].get<std::string>());
    else ++events;
  }
  EXPECT_GT(dropped, 0u);
  // Every logged event is either still on file or included in a dropped count, so the two add up
  // to the 150 logged.
  EXPECT_EQ(events + dropped, 150u);
  // The newest events are kept.
  auto newest = std::find_if(lines.rbegin(), lines.rend(), [](const json& line) { return line["event"] == "level_start"; });
  ASSERT_NE(newest, lines.rend());
  // Each Log call numbers its levels from 1 to 10, so the last event of the last round has level
  // 10.
  EXPECT_EQ((*newest)["params"]["level"], "10");

  // Delivered events are the first to go: then nothing is lost or counted.
  TempDir own{"emblemix-delivery"};
  FakeWarehouse warehouse;
  {
    AnalyticsOptions options = Options(warehouse);
    options.maxEvents = 100;
    options.delivery.batchEvents = 10;
    JsonLinesAnalytics analytics(own.str(), options);
    analytics.DeliverTo(ADDRESS);
    analytics.SetConsent(true);
    for (int chunk = 1; chunk <= 30; ++chunk) {
      Log(analytics, 10);
      // Waiting in every round leaves at most ten events undelivered, well under the bound of 100,
      // so trimming can always make room with delivered ones.
      ASSERT_TRUE(warehouse.WaitForLanded(size_t(chunk) * 10));
    }
  }
  EXPECT_EQ(warehouse.Landed(), Range(1, 300));
  std::vector<json> kept = FileLines(own / JsonLinesAnalytics::FILE_NAME);
  EXPECT_LE(kept.size(), 100u);
  for (const json& line : kept) EXPECT_NE(line["event"], JsonLinesAnalytics::DROPPED_EVENT);
}

TEST_F(AnalyticsDeliveryTest, AWriteCutShortByAKillLeavesNoHalfLineAndNumbersGoOn) {
  {
    JsonLinesAnalytics analytics(dir);
    Log(analytics, 2);
  }
  // Appends the start of a line with no newline, as an interrupted write would leave it. The
  // temporary stream closes at the end of the statement, before the next launch opens the file. If
  // the fragment stayed, the next event would be glued to it and FileLines would throw.
  std::ofstream(fs::path(dir) / JsonLinesAnalytics::FILE_NAME, std::ios::app) << R"({"event":"level_st)";
  {
    JsonLinesAnalytics analytics(dir);
    Log(analytics, 1);
  }
  std::vector<json> lines = FileLines(fs::path(dir) / JsonLinesAnalytics::FILE_NAME);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2]["seq"], 3);
  EXPECT_EQ(lines[2]["install"], lines[0]["install"]);
}

TEST_F(AnalyticsDeliveryTest, AFullDiskLeavesWholeLinesAndTheEventsComeWithTheNextWrite) {
  const fs::path file = fs::path(dir) / JsonLinesAnalytics::FILE_NAME;
  JsonLinesAnalytics analytics(dir);
  Log(analytics, 3);
  analytics.Flush();
  // The file may grow by less than one line: the disk is full.
  rlimit normal{};
  getrlimit(RLIMIT_FSIZE, &normal);
  rlimit full = normal;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again afterwards.
  full.rlim_cur = fs::file_size(file) + 100;
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that the analytics can handle.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  Debug::StartCapture();
  Log(analytics, 5);
  analytics.Flush();
  bool said = false;
  for (const LogLine& line : Debug::Captured()) said = said || line.text.rfind("Analytics: cannot write", 0) == 0;
  Debug::StopCapture();
  std::vector<json> during = FileLines(file);  // each line parses: nothing half-written
  // The limit and the signal handler apply to the whole process, so both are put back before any
  // check on the results.
  setrlimit(RLIMIT_FSIZE, &normal);
  std::signal(SIGXFSZ, previous);
  EXPECT_TRUE(said);
  EXPECT_EQ(during.size(), 3u);

  Log(analytics, 1);
  analytics.Flush();
  std::vector<json> lines = FileLines(file);
  // Three events from before, the five held back while the disk was full and the new one make
  // nine. The loop below shows that they kept their order and numbers.
  ASSERT_EQ(lines.size(), 9u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
}

TEST_F(AnalyticsDeliveryTest, TheOutboxIsNeverReachedThroughALink) {
  fs::path elsewhere = scratch / "elsewhere.txt";
  std::ofstream(elsewhere) << "keep\n";
  // The link takes the outbox's place before the analytics first opens it, so following it would
  // append an event to the other file.
  fs::create_symlink(elsewhere, fs::path(dir) / JsonLinesAnalytics::FILE_NAME);
  Debug::StartCapture();
  {
    JsonLinesAnalytics analytics(dir);
    Log(analytics, 1);
  }
  bool said = false;
  for (const LogLine& line : Debug::Captured()) said = said || line.text.rfind("Analytics: cannot open", 0) == 0;
  Debug::StopCapture();
  EXPECT_TRUE(said);
  std::ifstream in(elsewhere);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep\n");
}

TEST(AnalyticsHttpDelivery, RowsArriveAsNewlineDelimitedJsonOverLoopback) {
  LoopbackServer server;
  std::mutex mutex;
  std::vector<std::string> bodies;
  // Handlers run on the server's threads, so bodies is touched only under the mutex.
  server.server.Post("/events", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    EXPECT_EQ(request.get_header_value("Content-Type"), "application/x-ndjson");
    bodies.push_back(request.body);
    response.status = 204;
  });
  server.server.Post("/moved", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/events");
  });
  server.server.Post("/huge", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(1 << 20, 'x'), "text/plain");
  });
  // Lets the test end the slow answer early; left alone it would drip for up to 100 x 50 ms = 5 s.
  // It is atomic because the handler reads it while the test thread clears it.
  std::atomic<bool> dripping{true};
  server.server.Post("/drip", [&dripping](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [&dripping](size_t, httplib::DataSink& sink) {
      for (int i = 0; i < 100 && dripping; ++i) {
        sink.write("x", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      sink.done();
      return true;
    });
  });
  ASSERT_TRUE(server.Start());

  // A redirect is an answer, not a way elsewhere; a huge answer is cut off with an error, and one
  // that drips in byte by byte runs out of time.
  HttpOptions options;
  options.followRedirects = false;
  // 64 KiB, a sixteenth of the 1 MiB that /huge sends.
  options.maxBodyBytes = 64 << 10;
  EXPECT_EQ(HttpClient::Post(server.Url("/moved"), "{}\n", "application/x-ndjson", options).status, 302);
  EXPECT_EQ(HttpClient::Post(server.Url("/huge"), "{}\n", "application/x-ndjson", options).error, "body too large");
  HttpOptions hurried = options;
  // A byte arrives about every 50 ms, so a limit on silence alone would not trip. The time-out has
  // to cover the whole exchange.
  hurried.timeoutSeconds = 0.3;
  EXPECT_TRUE(HttpClient::Post(server.Url("/drip"), "{}\n", "application/x-ndjson", hurried).timedOut);
  dripping = false;
  {
    // The block releases the lock before the delivery below starts, since the /events handler
    // needs it. An empty list shows that the redirect from /moved was not followed.
    std::lock_guard lock(mutex);
    EXPECT_TRUE(bodies.empty());
  }

  TempDir dir{"emblemix-delivery"};
  {
    AnalyticsOptions analyticsOptions;
    analyticsOptions.fixedAddress = server.Url("/events");
    JsonLinesAnalytics analytics(dir.str(), analyticsOptions);
    analytics.DeliverTo("https://elsewhere.example.org/");  // the fixed address wins
    analytics.SetConsent(true);
    for (int i = 0; i < 20; ++i) analytics.LogEvent("level_start", {{"level", std::to_string(i + 1)}});
  }  // quitting sends what waits
  std::lock_guard lock(mutex);
  std::string all;
  // How many posts carry the rows does not matter here. Joining the bodies works only if each one
  // ends in a newline; otherwise two rows would run together and fail to parse.
  for (const std::string& body : bodies) all += body;
  std::istringstream rows(all);
  uint64_t seq = 0;
  // Checks each number against a running count, so a missing, repeated or misplaced row fails. The
  // total below catches rows lost at the end.
  for (std::string row; std::getline(rows, row);) EXPECT_EQ(json::parse(row)["seq"], ++seq);
  EXPECT_EQ(seq, 20u);
}
