/*
 * Proves that the data directory accepts a real file and turns the outcome into a dependency
 * status. The check runs on a worker thread with its own copy of the path, and its answer travels
 * back through the main-thread queue, where the task completes. A shared token ties queued answers
 * to the life of the object: once it is gone, they do nothing.
 */
#include "platform/services/DesktopServicesBootstrap.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/core/OwnFile.h"
#include "platform/sched/MainThreadQueue.h"

namespace fs = std::filesystem;

DesktopServicesBootstrap::DesktopServicesBootstrap(MainThreadQueue& queue, std::string dataDirectory)
    : queue_(queue), dataDirectory_(std::move(dataDirectory)) {}

DesktopServicesBootstrap::~DesktopServicesBootstrap() {
  // Dropped before the wait, so an answer already in the queue finds its token expired and leaves
  // the task pending.
  alive_.reset();
  workers_.Shutdown();
}

std::string DesktopServicesBootstrap::Problem(const std::string& dataDirectory) {
  if (dataDirectory.empty()) return "no data directory";
  std::error_code ec;
  fs::create_directories(dataDirectory, ec);
  if (!fs::is_directory(dataDirectory, ec)) return "the data directory " + dataDirectory + " cannot be made";
  // Permission bits do not tell the whole story (read-only mounts, root): try a real write.
  fs::path probe = fs::path(dataDirectory) / (".write-check-" + std::to_string(getpid()));
  std::string why;
  std::FILE* file = OwnFile::OpenStream(probe.string(), "wb", why);
  bool written = file && std::fputs("ok", file) >= 0;
  // Two bytes normally sit in the stream's buffer, so a full disk may show only when fclose
  // flushes them. The close comes first in the expression so that it runs even after a failed
  // fputs.
  if (file) written = std::fclose(file) == 0 && written;
  fs::remove(probe, ec);
  if (!written) return "the data directory " + dataDirectory + " is not writable";
  return {};
}

Task<DependencyStatus> DesktopServicesBootstrap::CheckAndFixDependenciesAsync() {
  Task<DependencyStatus> task;
  std::weak_ptr<char> alive = alive_;
  MainThreadQueue& queue = queue_;
  WorkerGroup& workers = workers_;
  workers_.Run([dir = dataDirectory_, &queue, &workers, alive, task]() mutable {
    std::string problem = Problem(dir);
    workers.Deliver([&] {
      queue.Post([alive, task, problem]() mutable {
        if (!alive.lock()) return;
        if (!problem.empty()) Debug::LogError("Services: " + problem);
        task.Complete(problem.empty() ? DependencyStatus::AVAILABLE : DependencyStatus::UNAVAILABLE_OTHER);
      });
    });
  });
  return task;
}
