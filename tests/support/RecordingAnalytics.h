#pragma once
// An analytics service for tests: every event is kept in memory, in the order it was logged, so
// a test can check names and parameters. Game loop only.
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

class RecordingAnalytics : public AnalyticsService {
public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    events_.push_back({name, parameters});
  }
  void Flush() override { ++flushes_; }

  const std::vector<Event>& Events() const { return events_; }
  // Events of that name, in order.
  std::vector<Event> EventsNamed(const std::string& name) const;
  int FlushCount() const { return flushes_; }
  void Clear() { events_.clear(); }

private:
  std::vector<Event> events_;
  int flushes_ = 0;
};
