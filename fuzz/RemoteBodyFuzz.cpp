// A served configuration body and the cache file, as bytes from anywhere: the body reader keeps
// the top level's strings and numbers, and whatever it keeps must come back unchanged through
// the cache the game writes of it. The cache reader takes the same bytes as a damaged cache.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/DesktopRemoteConfig.h"
#include "QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  std::string bytes(reinterpret_cast<const char*>(data), size);

  std::string error;
  std::map<std::string, std::string> values;
  std::vector<std::string> skipped;
  if (DesktopRemoteConfig::ReadBody(bytes, error, values, skipped)) {
    nlohmann::json cache = {{"fetchTimeMs", int64_t{1'700'000'000'000}}, {"values", values}};
    std::string text = cache.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::map<std::string, std::string> back;
    int64_t time = 0;
    std::string problem = DesktopRemoteConfig::ReadCache(text, back, time);
    // Text that is not UTF-8 is written replaced, so only valid text must come back the same.
    bool valid = true;
    try {
      (void)cache.dump();
    } catch (const nlohmann::json::exception&) {
      valid = false;
    }
    if (valid && (!problem.empty() || back != values || time != 1'700'000'000'000)) std::abort();
  }

  std::map<std::string, std::string> cached;
  int64_t time = -1;
  if (DesktopRemoteConfig::ReadCache(bytes, cached, time).empty() && time < 0) std::abort();
  return 0;
}
