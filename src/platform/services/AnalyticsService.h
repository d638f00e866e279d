#pragma once
// Analytics: events by name with string parameters. The service queues and sends (or writes)
// them on its own; logging never blocks the game loop and never reports failure to the caller.
#include <string>
#include <vector>

struct AnalyticsParameter {
  std::string name;
  std::string value;
};

// The standard names of mobile analytics.
namespace AnalyticsNames {
inline constexpr const char* EVENT_LEVEL_START = "level_start";
inline constexpr const char* EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
inline constexpr const char* PARAMETER_LEVEL = "level";
inline constexpr const char* PARAMETER_ITEM_NAME = "item_name";
inline constexpr const char* PARAMETER_CREATIVE_NAME = "creative_name";
inline constexpr const char* PARAMETER_LEVEL_NAME = "level_name";
}  // namespace AnalyticsNames

class AnalyticsService {
public:
  virtual ~AnalyticsService() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  // Writes out everything queued; called at quit.
  virtual void Flush() = 0;
  // Where the events go beyond this machine (the studio's warehouse); empty: nowhere. A service
  // that keeps its events on the machine ignores it.
  virtual void DeliverTo(const std::string& address) { (void)address; }
  // The player's answer to the consent form. Until it comes nothing leaves the machine; after a
  // no, nothing recorded under it ever does.
  virtual void SetConsent(bool granted) { (void)granted; }
};
