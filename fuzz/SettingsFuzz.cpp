// settings.json as a player or maker may leave it: whatever it holds, the settings read without
// a fault and every time limit taken from it is held to the HTTP client's range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/HttpClient.h"
#include "platform/runner/HostSettings.h"
#include "QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  HostSettings settings = HostSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (settings.remoteConfigTimeout) {
    double limit = HttpOptions::ClampSeconds(*settings.remoteConfigTimeout);
    if (!(limit >= 0.001 && limit <= HttpOptions::MAX_TIMEOUT_SECONDS)) std::abort();
  }
  return 0;
}
