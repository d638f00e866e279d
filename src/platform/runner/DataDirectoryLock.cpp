/*
 * Claims a data directory for one running game by creating it and taking an exclusive flock on a
 * file inside, without waiting. An unusable directory or a lock held elsewhere gives nullptr;
 * other failures give an object holding -1, for which Locked is false.
 */
#include "platform/runner/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::string& directory, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(directory, ec);
  std::error_code probe;
  if (!fs::is_directory(directory, probe)) {
    error = "cannot use \"" + directory + "\" as the data directory: " +
            (ec ? ec.message() : std::string("it is not a directory"));
    return nullptr;
  }
  std::string path = (fs::path(directory) / "emblemix.lock").string();
  // O_CLOEXEC keeps programs started by the game from inheriting the descriptor, which would hold
  // the lock after the game has ended.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, as close may change errno.
    int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) {
      error = "another EMBLEMIX is already running on \"" + directory + "\"; close it first (or give another --data-dir)";
      return nullptr;
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
  }
  // The holder's process id, for a person wondering which game has it.
  std::string pid = std::to_string(getpid()) + "\n";
  // Emptied only once the lock is held, so a refused second start leaves the holder's id readable.
  if (ftruncate(fd, 0) == 0) {
    ssize_t written = write(fd, pid.data(), pid.size());
    (void)written;
  }
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) close(fd_);
}
