/*
 * Writes byte buffers through a temporary file and makes directories, reporting failure by return
 * value and, for writes, with a message.
 */
#include "platform/render/File.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"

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
    // The inner block closes the stream before the rename, which an open file can block on
    // Windows.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("the folder is missing or not writable");
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Buffered bytes may fail only when flushed, so the stream is checked after this.
    out.flush();
    if (!out) {
      out.close();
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
  // create_directories returns false for a directory that already exists, so the outcome is
  // checked instead.
  return std::filesystem::is_directory(path, ec);
}
