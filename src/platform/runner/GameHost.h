#pragma once
// Puts a game process together: paths and overrides from the command line, the log file, the
// engine with the desktop services (preferences, remote configuration, analytics, sound) and the
// UI, and the quit hooks that save and flush. The executable and the end-to-end tests share it;
// unit tests use the headless world of tests/support with test doubles instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"

struct HostOptions {
  std::string dataDir;       // empty: $XDG_DATA_HOME/emblemix
  std::string assetsDir;     // empty: the build's assets
  std::string remoteConfig;  // address of the remote configuration; empty: the setting, if any
  std::string lang;          // "es" or "en": the system language the game sees; empty: the locale
  bool offline = false;
  std::optional<uint32_t> seed;
  bool logToStderr = true;
};

class GameHost {
public:
  explicit GameHost(const HostOptions& options);
  ~GameHost();

  Engine& GetEngine() { return *engine_; }
  // The remote configuration address actually used (option, then setting).
  const std::string& RemoteConfigAddress() const { return remoteConfig_; }

private:
  std::unique_ptr<Engine> engine_;
  std::string remoteConfig_;
};
