#pragma once
// A data directory of its own for a run the player did not ask to keep, removed at the end, so
// the autoplay and scripts never touch the player's saved game. Removed too when the run is
// stopped by SIGINT, SIGTERM or SIGHUP (Ctrl+C, a kill, a closed terminal): the process then
// still ends by that signal, so its exit status is the one the shell expects (130, 143, 129).
#include <string>

class TemporaryDataDirectory {
public:
  TemporaryDataDirectory();
  ~TemporaryDataDirectory();
  TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
  TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

  // Empty when no directory could be made.
  const std::string& Path() const { return path_; }

  // From here on the three signals are taken by a thread of their own, which removes the
  // directory and then ends the process by the same signal. Call before any other thread starts,
  // so every thread inherits the blocked signals.
  void RemoveOnSignals();

private:
  std::string path_;
};
