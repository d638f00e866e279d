#pragma once
// The settings a maker or player may keep in settings.json (the command line wins over them):
// the remote configuration's address, time limit and body limit, the analytics endpoint and the
// font. A value of the wrong type is left out with an error line naming its key; text that is not
// a JSON object is ignored whole with one error line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct HostSettings {
  std::string remoteConfig;                   // "remote-config"
  std::optional<double> remoteConfigTimeout;  // "remote-config-timeout", seconds
  std::optional<size_t> remoteConfigMaxBytes;  // "remote-config-max-bytes"
  std::string font;                           // "font"
  std::string analyticsEndpoint;              // "analytics-endpoint"

  static HostSettings Parse(std::string_view text);
  // <configDir>/settings.json; the defaults when there is none.
  static HostSettings Read(const std::string& configDir);
};
