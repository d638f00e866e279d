#pragma once
// The desktop analytics: each event becomes one line of JSON,
// {"event": name, "params": {name: value, ...}, "time": "2024-05-01T12:00:00.250Z",
//  "install": "<32 hex digits>", "seq": 17, "id": "<32 hex digits>", "version": "0.1.0"},
// appended to "analytics.jsonl" in the data directory. The install ID is random, made at the first
// launch; seq numbers the install's events from 1; id is random per event. The time is taken on
// the caller's thread; the line is made and written by a writer thread of the service, so logging
// never waits on the disk.
//
// The file is also the outbox of the delivery to the studio (AnalyticsDelivery), which starts once
// an address is given. It is bounded: past maxEvents lines or maxBytes it is rewritten without
// the delivered events and, if still too long, without the oldest ones; how many undelivered
// events were dropped is itself logged as an event, "analytics_dropped" {"count": "N"}. A write
// that fails (a full disk) keeps the lines in memory, within the same bound, for the next write.
// A file that cannot be opened writes one error line; nothing is reported to the caller.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AnalyticsDelivery.h"
#include "platform/services/AnalyticsService.h"

class AnalyticsState;

struct AnalyticsOptions {
  size_t maxEvents = 10000;
  size_t maxBytes = 5u << 20;
  std::string version = EMBLEMIX_VERSION;
  // An address that wins over DeliverTo (the player's or maker's own setting).
  std::string fixedAddress;
  DeliveryTuning delivery;
  AnalyticsDelivery::Poster post;  // empty: HTTP
};

class JsonLinesAnalytics : public AnalyticsService {
public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr const char* DROPPED_EVENT = "analytics_dropped";

  explicit JsonLinesAnalytics(std::string dataDirectory, AnalyticsOptions options = {});
  ~JsonLinesAnalytics() override;  // flushes, sends what it can in a moment, joins the threads

  // Queues one event; a parameter name given twice keeps its last value. Any thread.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  // Blocks until every event logged before the call is written and synced to disk.
  void Flush() override;
  void DeliverTo(const std::string& address) override;
  void SetConsent(bool granted) override;

  std::string FilePath() const { return path_; }
  // http:// or https://: the addresses events may be sent to.
  static bool IsDeliveryAddress(const std::string& address);
  // The line of one event (no newline).
  struct Stamp {
    std::string install;
    uint64_t seq = 0;
    std::string id;
    std::string version;
  };
  static std::string FormatLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                int64_t unixMs, const Stamp& stamp);

private:
  struct Pending {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    int64_t unixMs;
  };
  struct Line {
    uint64_t seq;
    std::string text;  // with its newline
  };
  void WriterLoop();
  void OpenOutbox();
  void Append(std::vector<Line> lines);
  void Compact(std::vector<Line> incoming);
  Line Make(const std::string& name, const std::vector<AnalyticsParameter>& parameters, int64_t unixMs);
  int OpenForReading(uint64_t& generation);
  AnalyticsDelivery& Delivery();

  std::string path_;
  AnalyticsOptions options_;
  std::shared_ptr<AnalyticsState> state_;

  std::mutex mutex_;
  std::condition_variable wake_;  // the writer: work or stop
  std::condition_variable done_;  // Flush: progress
  std::deque<Pending> pending_;
  uint64_t queued_ = 0;      // events handed in so far
  uint64_t written_ = 0;     // events handed to the file (or kept after a failed write)
  uint64_t durable_ = 0;     // events synced to disk (or given up)
  uint64_t syncWanted_ = 0;  // Flush wants the events up to this one on disk
  bool stopping_ = false;

  // The writer thread's own.
  int fd_ = -1;
  bool openFailed_ = false;
  bool writeFailed_ = false;
  uint64_t nextSeq_ = 1;
  size_t fileEvents_ = 0;
  uint64_t fileBytes_ = 0;
  std::vector<Line> unwritten_;  // after a failed write
  uint64_t dropped_ = 0;         // undelivered events dropped and not yet reported

  std::mutex fileMutex_;  // the file's name is replaced under it
  uint64_t generation_ = 0;

  std::mutex deliveryMutex_;
  std::unique_ptr<AnalyticsDelivery> delivery_;
  DeliveryConsent consent_ = DeliveryConsent::UNKNOWN;

  std::thread writer_;
};
