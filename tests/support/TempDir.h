#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it when the
// object goes. Tests that need files on a real disk make one each.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

class TempDir {
public:
  explicit TempDir(const std::string& prefix = "emblemix") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when the directory could not be made.
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};
