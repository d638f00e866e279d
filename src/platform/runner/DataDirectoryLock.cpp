/*
 * Keeps a second game off a data directory by holding an flock on a file inside it. Acquire makes
 * the directory, opens the file and locks it; the returned object owns the descriptor, and
 * destroying it releases the lock. On failure it returns null and fills error.
 */
#include "platform/runner/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>

#include "platform/core/OwnFile.h"
#include <unistd.h>

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::string& directory, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(directory, ec);
  // A separate code, so that ec still holds why the creation failed.
  std::error_code probe;
  if (!fs::is_directory(directory, probe)) {
    error = "cannot use \"" + directory + "\" as the data directory: " +
            (ec ? ec.message() : std::string("it is not a directory"));
    return nullptr;
  }
  std::string path = (fs::path(directory) / "emblemix.lock").string();
  std::string why;
  int fd = OwnFile::Open(path, O_RDWR | O_CREAT, why);
  if (fd < 0) {
    // A folder that cannot be written at all cannot have its store written by a second game either.
    if (errno == EROFS || ((errno == EACCES || errno == EPERM) && access(directory.c_str(), W_OK) != 0))
      return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
    error = "cannot lock \"" + directory + "\" for this game: \"" + path + "\" " +
            (why.rfind("it is", 0) == 0 ? why.substr(3) : "cannot be opened (" + why + ")");
    return nullptr;
  }
  // LOCK_NB fails at once instead of waiting. The kernel drops the lock when its process ends, so
  // a leftover file blocks nobody.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may change errno.
    int failure = errno;
    close(fd);
    if (failure == EWOULDBLOCK) {
      error = "another EMBLEMIX is already running on \"" + directory + "\"; close it first (or give another --data-dir)";
      return nullptr;
    }
    error = "cannot lock \"" + path + "\": " + std::strerror(failure);
    return nullptr;
  }
  // The holder's process id, for a person wondering which game has it.
  std::string pid = std::to_string(getpid()) + "\n";
  // Only after locking, so a refused game does not wipe the holder's id. A failed write is
  // ignored: the lock holds without it.
  if (ftruncate(fd, 0) == 0) {
    ssize_t written = write(fd, pid.data(), pid.size());
    (void)written;
  }
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) close(fd_);
}
