/*
 * Keeps three values in memory and in one small JSON file, all behind a single mutex. Each public
 * accessor takes the lock and then calls LoadLocked, so whichever comes first reads the file. The
 * setters change memory first, then SaveLocked writes the whole state through ReplaceFile. Methods
 * ending in Locked expect the mutex to be held already; taking it again inside them would
 * deadlock.
 */
#include "platform/services/AnalyticsState.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/Debug.h"

namespace fs = std::filesystem;

AnalyticsState::AnalyticsState(std::string dataDirectory) : path_((fs::path(dataDirectory) / FILE_NAME).string()) {}

void AnalyticsState::Load() {
  std::lock_guard lock(mutex_);
  LoadLocked();
}

void AnalyticsState::LoadLocked() {
  if (loaded_) return;
  // Set before the read, so a missing or unreadable file is tried once and the numbers stay at
  // zero.
  loaded_ = true;
  std::string text;
  int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536) text.append(buffer, size_t(got));
    ::close(fd);
  }
  // Without exceptions, empty or damaged text gives a discarded value, which is no object, so the
  // defaults stand.
  auto state = nlohmann::json::parse(text, nullptr, false);
  if (state.is_object()) {
    if (state.contains("install") && state["install"].is_string()) install_ = state["install"];
    // A negative, fractional or quoted number is ignored and leaves zero.
    if (state.contains("delivered") && state["delivered"].is_number_unsigned()) delivered_ = state["delivered"];
    if (state.contains("seq") && state["seq"].is_number_unsigned()) lastSeq_ = state["seq"];
  }
  // Anything but 32 lower-case hex digits is replaced at once; the numbers just read are saved
  // along with the new ID.
  if (install_.size() != 32 || install_.find_first_not_of("0123456789abcdef") != std::string::npos) {
    install_ = RandomId();
    SaveLocked();
  }
}

std::string AnalyticsState::Install() {
  std::lock_guard lock(mutex_);
  LoadLocked();
  return install_;
}

uint64_t AnalyticsState::Delivered() {
  std::lock_guard lock(mutex_);
  LoadLocked();
  return delivered_;
}

uint64_t AnalyticsState::LastSeq() {
  std::lock_guard lock(mutex_);
  LoadLocked();
  return lastSeq_;
}

bool AnalyticsState::SetDelivered(uint64_t seq) {
  std::lock_guard lock(mutex_);
  LoadLocked();
  // With 10 stored, 7 returns true without a write, while 12 is stored and saved.
  if (seq <= delivered_) return true;
  delivered_ = seq;
  return SaveLocked();
}

bool AnalyticsState::SetLastSeq(uint64_t seq) {
  std::lock_guard lock(mutex_);
  LoadLocked();
  if (seq <= lastSeq_) return true;
  lastSeq_ = seq;
  return SaveLocked();
}

bool AnalyticsState::SaveLocked() {
  nlohmann::json state = {{"install", install_}, {"seq", lastSeq_}, {"delivered", delivered_}};
  std::string error;
  if (ReplaceFile(path_, state.dump() + "\n", error)) {
    saidWriteFailed_ = false;
    return true;
  }
  // Only the first of several failures in a row is logged; a successful save re-arms the message.
  if (!saidWriteFailed_) Debug::LogError("Analytics: cannot keep the delivery state: " + error);
  saidWriteFailed_ = true;
  return false;
}

std::string AnalyticsState::RandomId() {
  std::random_device entropy;
  static const char* digits = "0123456789abcdef";
  std::string id;
  // Four words of eight digits, lowest four bits first: 0x1234abcd becomes "dcba4321".
  for (int word = 0; word < 4; ++word) {
    uint32_t bits = entropy();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += digits[bits & 15];
  }
  return id;
}

bool AnalyticsState::ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
  std::error_code ec;
  fs::path target(path);
  fs::create_directories(target.parent_path(), ec);
  std::string temporary = path + ".part";
  ::unlink(temporary.c_str());  // a leftover of a killed write, or a link someone put there
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = temporary + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += size_t(put);
  }
  // The data must be on disk before the rename, or a power cut could leave the final name on an
  // incomplete file.
  bool ok = done == bytes.size() && ::fsync(fd) == 0;
  // Saved because close and unlink may overwrite errno.
  int savedErrno = errno;
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    if (ok) savedErrno = errno;
    ::unlink(temporary.c_str());
    error = path + ": " + std::strerror(savedErrno ? savedErrno : EIO);
    return false;
  }
  // The rename itself must reach the disk before anyone relies on it.
  int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the new file is in place, so a directory that cannot be opened does not fail the call.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
