#pragma once
// The desktop analytics: each event becomes one line of JSON,
// {"event": name, "params": {name: value, ...}, "time": "2024-05-01T12:00:00.250Z"},
// appended to "analytics.jsonl" in the data directory. Lines are formatted on the caller's thread
// (so the time is the time of the call) and written by a writer thread of the service, so
// logging never waits on the disk. A file that cannot be opened writes one error line and the
// events are dropped; nothing is reported to the caller.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AnalyticsService.h"

class JsonLinesAnalytics : public AnalyticsService {
public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::string dataDirectory);
  ~JsonLinesAnalytics() override;  // flushes, then joins the writer

  // Queues one line; a parameter name given twice keeps its last value. Any thread.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  // Blocks until every event logged before the call is written and synced to disk.
  void Flush() override;

  std::string FilePath() const { return path_; }
  // The line LogEvent would write for this event at unixMs (no newline).
  static std::string FormatLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                int64_t unixMs);

private:
  void WriterLoop();

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;  // the writer: work or stop
  std::condition_variable done_;  // Flush: progress
  std::deque<std::string> lines_;
  uint64_t queued_ = 0;  // lines handed in so far
  uint64_t written_ = 0;     // lines handed to the file
  uint64_t durable_ = 0;     // lines synced to disk (or dropped when the file cannot be opened)
  uint64_t syncWanted_ = 0;  // Flush wants the lines up to this one on disk
  bool stopping_ = false;
  std::thread writer_;
};
