#include "app/TemporaryDataDirectory.h"

#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <stdlib.h>

namespace {
void Remove(const std::string& path) {
  // The game may still make a file (a journal, a log line's rotation) while this runs: try again.
  std::error_code ec;
  for (int attempt = 0; attempt < 5 && std::filesystem::exists(path, ec); ++attempt)
    std::filesystem::remove_all(path, ec);
}

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
  return set;
}
}  // namespace

TemporaryDataDirectory::TemporaryDataDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "emblemix-run-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryDataDirectory::~TemporaryDataDirectory() {
  if (!path_.empty()) Remove(path_);
}

void TemporaryDataDirectory::RemoveOnSignals() {
  if (path_.empty()) return;
  sigset_t set = StopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([path = path_, set] {
    int sig = 0;
    if (sigwait(&set, &sig) != 0) return;
    Remove(path);
    // Die of the signal itself, as the run would have without this thread.
    std::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _Exit(128 + sig);
  }).detach();
}
