/*
 * Runs JsonLinesAnalytics against a temporary directory and checks the JSON Lines file it leaves
 * there. Most tests log events, make the logger write them by a flush or by its destruction, and
 * then read the file back through the fixture as parsed JSON. The formatting test needs no file
 * and compares the produced text itself. The remaining cases cover several threads logging at once
 * and a directory that cannot be created. Reading before a flush or the destructor would race with
 * events still queued.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
class AnalyticsTest : public ::testing::Test {
protected:

  // Every line of the file, each parsed as JSON (a line that does not parse fails the test).
  std::vector<json> ReadLines() const {
    std::vector<json> lines;
    std::ifstream in(fs::path(dir) / "analytics.jsonl", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // With exceptions turned off, a bad line comes back as a discarded value. The check on it is
      // not fatal, so the value is still added and the line count stays true.
      json parsed = json::parse(line, nullptr, false);
      EXPECT_FALSE(parsed.is_discarded()) << line;
      lines.push_back(parsed);
    }
    return lines;
  }

  TempDir scratch{"emblemix-analytics"};
  // Initialised from scratch, so it has to be declared after it.
  std::string dir = scratch.str();
};

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

TEST_F(AnalyticsTest, EventsAreOnDiskInOrderAfterFlush) {
  JsonLinesAnalytics analytics(dir);
  int64_t before = NowMs();
  analytics.LogEvent(AnalyticsNames::EVENT_LEVEL_START, {{AnalyticsNames::PARAMETER_LEVEL, "1"}});
  // From here to the flush the inputs vary on purpose: a name outside the constants, text beyond
  // ASCII, no parameters, and a key given twice, where the later value wins ("b" ends as "3").
  analytics.LogEvent(AnalyticsNames::EVENT_SPEND_VIRTUAL_CURRENCY, {{AnalyticsNames::PARAMETER_ITEM_NAME, "Bomba"}});
  analytics.LogEvent("Game_Shared", {{AnalyticsNames::PARAMETER_ITEM_NAME, "Ventana «Tienda» 🎁"}});
  analytics.LogEvent("no_params", {});
  analytics.LogEvent("two", {{"b", "1"}, {"a", "2"}, {"b", "3"}});
  analytics.Flush();
  int64_t after = NowMs();

  std::vector<json> lines = ReadLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["params"], json::parse(R"({"level":"1"})"));
  EXPECT_EQ(lines[1]["event"], "spend_virtual_currency");
  EXPECT_EQ(lines[1]["params"]["item_name"], "Bomba");
  EXPECT_EQ(lines[2]["event"], "Game_Shared");
  EXPECT_EQ(lines[2]["params"]["item_name"], "Ventana «Tienda» 🎁");
  EXPECT_TRUE(lines[3]["params"].is_object());
  EXPECT_TRUE(lines[3]["params"].empty());
  EXPECT_EQ(lines[4]["params"], json::parse(R"({"a":"2","b":"3"})"));

  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const json& line : lines) {
    std::string time = line["time"];
    ASSERT_TRUE(std::regex_match(time, iso)) << time;
    // Read the stamp back and check it lies between the calls (UTC, milliseconds).
    std::tm utc{};
    strptime(time.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
    // The stamp's first 19 characters are the date and time, character 19 is the dot, and 20 to 22
    // are the milliseconds. strptime stops at the dot, so they are added by hand.
    int64_t ms = static_cast<int64_t>(timegm(&utc)) * 1000 + std::stoi(time.substr(20, 3));
    EXPECT_GE(ms, before);
    EXPECT_LE(ms, after);
  }
}

TEST_F(AnalyticsTest, FormatLineKeepsTheFieldOrderAndSurvivesBrokenText) {
  const JsonLinesAnalytics::Stamp stamp{std::string(32, 'a'), 7, std::string(32, 'b'), "1.2.3"};
  EXPECT_EQ(JsonLinesAnalytics::FormatLine("ad_view", {{"level_name", "inGame"}}, 1'731'664'800'250, stamp),
            R"({"event":"ad_view","params":{"level_name":"inGame"},"time":"2024-11-15T10:00:00.250Z",)"
            R"("install":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa","seq":7,"id":"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","version":"1.2.3"})");
  // 67 characters reach just past the comma after the time, so the stamp fields that follow are
  // left out of this comparison.
  EXPECT_EQ(JsonLinesAnalytics::FormatLine("q\"uote\n", {}, 5, stamp).substr(0, 67),
            R"({"event":"q\"uote\n","params":{},"time":"1970-01-01T00:00:00.005Z",)");
  // Bytes that are not UTF-8 must not lose the event.
  std::string line = JsonLinesAnalytics::FormatLine("crosspromo", {{"item_name", std::string("Juego\xff")}}, 0, stamp);
  json parsed = json::parse(line);
  // The stray byte 0xFF becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(parsed["params"]["item_name"], "Juego\xEF\xBF\xBD");
}

TEST_F(AnalyticsTest, DestructorWritesWhatIsQueuedAndALaterRunAppends) {
  {
    JsonLinesAnalytics first(dir);
    // No flush here: leaving the scope has to write all 100 events before the second logger opens
    // the same directory.
    for (int i = 0; i < 100; ++i) first.LogEvent(AnalyticsNames::EVENT_LEVEL_START, {{"level", std::to_string(i + 1)}});
  }
  {
    JsonLinesAnalytics second(dir);
    second.LogEvent("crosspromo", {{"item_name", "Otro"}});
  }
  std::vector<json> lines = ReadLines();
  ASSERT_EQ(lines.size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[i]["params"]["level"], std::to_string(i + 1));
  EXPECT_EQ(lines[100]["event"], "crosspromo");
  // One install across launches, its events numbered on from the last one, each with its own ID.
  std::set<std::string> ids;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["install"], lines[0]["install"]);
    // Numbering starts at 1 and runs on over the restart, so the second logger's only event
    // carries 101.
    EXPECT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(lines[i]["version"], EMBLEMIX_VERSION);
    ids.insert(lines[i]["id"].get<std::string>());
  }
  EXPECT_EQ(ids.size(), lines.size());
  EXPECT_TRUE(std::regex_match(lines[0]["install"].get<std::string>(), std::regex("[0-9a-f]{32}")));
}

TEST_F(AnalyticsTest, EventsFromSeveralThreadsStayWholeLines) {
  JsonLinesAnalytics analytics(dir);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&analytics, t] {
      for (int i = 0; i < 250; ++i)
        analytics.LogEvent("e", {{"thread", std::to_string(t)}, {"i", std::to_string(i)}});
    });
  // Joining first makes sure all 4 x 250 events are logged before the flush.
  for (std::thread& thread : threads) thread.join();
  analytics.Flush();
  std::vector<json> lines = ReadLines();
  ASSERT_EQ(lines.size(), 1000u);
  std::vector<int> next(4, 0);  // each thread's own events keep their order
  for (const json& line : lines) {
    int t = std::stoi(line["params"]["thread"].get<std::string>());
    // Lines of different threads may interleave freely; each thread's counter only demands that
    // its own run 0, 1, 2 and so on without a gap.
    EXPECT_EQ(std::stoi(line["params"]["i"].get<std::string>()), next[t]++);
  }
}

TEST_F(AnalyticsTest, UnwritableDirectoryDropsEventsWithOneErrorLine) {
  std::ofstream(fs::path(dir) / "blocker") << "x";
  Debug::StartCapture();
  {
    // "blocker" is a regular file, so no directory can exist beneath it.
    JsonLinesAnalytics analytics((fs::path(dir) / "blocker" / "data").string());
    analytics.LogEvent("a", {});
    analytics.Flush();  // must come back although nothing can be written
    analytics.LogEvent("b", {});
    analytics.Flush();
  }
  int errors = 0;
  for (const LogLine& line : Debug::Captured())
    errors += line.level == LogLevel::ERROR && line.text.rfind("Analytics: cannot open", 0) == 0;
  Debug::StopCapture();
  EXPECT_EQ(errors, 1);
}
