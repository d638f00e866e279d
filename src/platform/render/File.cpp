/*
 * Bytes reach the disk through one loop in WriteAll, which WriteAllBytes runs on a ".part" sibling
 * before renaming it over the target. The sibling is removed when writing, closing or renaming
 * fails. Results come back as bool, with file system errors taken as codes.
 */
#include "platform/render/File.h"

#include <cstdio>
#include <filesystem>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Debug.h"
#include "platform/core/OwnFile.h"

bool File::WriteAll(int fd, std::string_view bytes) {
  return WriteAll(fd, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool File::WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop could spin without progress. A short write goes on:
    // 4 of 10 bytes taken leaves 6 to write from offset 4.
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    std::string text = "cannot write \"" + path + "\": " + why;
    if (error) *error = text;
    else Debug::LogError(text);
    return false;
  };
  if (path.empty()) return fail("no file name");
  std::filesystem::path target(path);
  std::filesystem::path temporary = target;
  temporary += ".part";
  {
    std::string why;
    int fd = OwnFile::Open(temporary.string(), O_WRONLY | O_CREAT | O_TRUNC, why);
    if (fd < 0) return fail("the folder is missing or not writable (" + why + ")");
    bool written = WriteAll(fd, bytes);
    // close comes first in the expression so the descriptor is released even after a failed write;
    // it can also report a delayed write error.
    written = ::close(fd) == 0 && written;
    if (!written) {
      std::remove(temporary.c_str());
      return fail("the disk refused the bytes");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return fail("it cannot be replaced");
  }
  return true;
}

bool File::CreateDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // Asked separately because create_directories also returns false for a directory that already
  // existed.
  return std::filesystem::is_directory(path, ec);
}
