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
#include "platform/runner/DataDirectoryLock.h"

struct HostOptions {
  // Everything of the run (progress, settings.json, the log, caches) goes here; empty: the
  // player's own directories ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_STATE_HOME, $XDG_CACHE_HOME).
  std::string dataDir;
  std::string assetsDir;     // empty: the build's assets
  std::string remoteConfig;  // address of the remote configuration; empty: the setting, if any
  std::string lang;          // "es" or "en": the system language the game sees; empty: the locale
  bool offline = false;
  std::optional<uint32_t> seed;
  bool logToStderr = true;
};

class GameHost {
public:
  // nullptr with a reason for the player when the data directory cannot be made or another game
  // is running on it.
  static std::unique_ptr<GameHost> Open(const HostOptions& options, std::string& error);
  ~GameHost();

  Engine& GetEngine() { return *engine_; }
  // The remote configuration address actually used (option, then setting).
  const std::string& RemoteConfigAddress() const { return remoteConfig_; }

private:
  GameHost(const HostOptions& options, std::unique_ptr<DataDirectoryLock> lock);
  std::unique_ptr<DataDirectoryLock> lock_;
  std::unique_ptr<Engine> engine_;
  std::string remoteConfig_;
};
