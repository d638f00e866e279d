/*
 * Opens a file and then checks the descriptor rather than the path, so the check concerns the very
 * file that was opened. The stream variant turns a stdio mode into open flags, goes through the
 * same check and wraps the descriptor.
 */
#include "platform/core/OwnFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OwnFile::Open(const std::string& path, int flags, std::string& error) {
  int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    // strerror may change errno, so the value is saved and put back for the caller.
    int why = errno;
    error = why == ELOOP ? "it is a symbolic link" : std::strerror(why);
    errno = why;
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "it is not a regular file";
    errno = EINVAL;
    return -1;
  }
  // Non-blocking only mattered for opening (a pipe would have waited for a reader).
  if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* OwnFile::OpenStream(const std::string& path, const char* mode, std::string& error) {
  bool plus = std::strchr(mode, '+') != nullptr;
  int flags = 0;
  // Only the first letter and a plus matter here: "r+" gives O_RDWR without O_CREAT, so a missing
  // file is an error.
  switch (mode[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: error = "unknown mode"; return nullptr;
  }
  int fd = Open(path, flags, error);
  if (fd < 0) return nullptr;
  // On success the stream owns the descriptor, and fclose closes both.
  std::FILE* file = fdopen(fd, mode);
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
  }
  return file;
}
