/*
 * Turns settings.json into a HostSettings in which whatever is absent or unusable keeps its
 * default. Read loads the file and hands its text to Parse, which checks each key by itself, so
 * one bad value does not cost the others. Problems are logged rather than returned, and the caller
 * always gets a usable object.
 */
#include "platform/runner/HostSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

HostSettings HostSettings::Parse(std::string_view text) {
  HostSettings out;
  // With exceptions off, malformed text yields a discarded value, which is not an object either,
  // so the check below covers both cases.
  auto settings = nlohmann::json::parse(text, nullptr, false);
  if (!settings.is_object()) {
    Debug::LogError("settings.json is not a JSON object; it is ignored.");
    return out;
  }
  // A value of the wrong type is left out, with a line that names its key and what it takes.
  auto wrongType = [&](const char* key, const char* takes) {
    // For {"font": 12} the line reads: settings.json: "font" takes a text, not number 12; it is
    // ignored.
    Debug::LogError(std::string("settings.json: \"") + key + "\" takes " + takes + ", not " +
                    settings[key].type_name() + " " + settings[key].dump() + "; it is ignored.");
  };
  auto readText = [&](const char* key, std::string& field) {
    // Must come first: operator[] on a mutable object would insert a null for a missing key.
    if (!settings.contains(key)) return;
    if (settings[key].is_string()) field = settings[key].get<std::string>();
    else wrongType(key, "a text");
  };
  readText("remote-config", out.remoteConfig);
  readText("font", out.font);
  readText("analytics-endpoint", out.analyticsEndpoint);
  if (settings.contains("remote-config-timeout")) {
    if (settings["remote-config-timeout"].is_number()) out.remoteConfigTimeout = settings["remote-config-timeout"].get<double>();
    else wrongType("remote-config-timeout", "a number of seconds");
  }
  if (settings.contains("remote-config-max-bytes")) {
    const auto& limit = settings["remote-config-max-bytes"];
    // A value of -1 or 1024.0 fails the type test and 0 fails the second one. The type test runs
    // first because get would throw on a text.
    if (limit.is_number_unsigned() && limit.get<uint64_t>() > 0)
      out.remoteConfigMaxBytes = limit.get<size_t>();
    else
      Debug::LogError("settings.json: \"remote-config-max-bytes\" is " + limit.dump() +
                      ", not a whole number of bytes above 0; the default limit stays.");
  }
  return out;
}

HostSettings HostSettings::Read(const std::string& configDir) {
  std::ifstream file(std::filesystem::path(configDir) / "settings.json", std::ios::binary);
  // A missing file is normal and gives silent defaults; an empty one goes on to Parse and logs an
  // error.
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str());
}
