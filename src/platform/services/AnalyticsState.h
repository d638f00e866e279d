#pragma once
// What the analytics keep beside their outbox, in "analytics-state.json" in the data directory:
// the install's random ID (made once, at the first launch; never a hardware or account ID), the
// highest event number handed out, and the delivery cursor (every event up to that number has
// been delivered, or set aside because the player declined). Each change is written in one step
// (a synced temporary file renamed over the old one), so a kill leaves the old state or the new.
// The outbox writer and the delivery thread share it; every call is thread-safe.
#include <cstdint>
#include <mutex>
#include <string>

class AnalyticsState {
public:
  static constexpr const char* FILE_NAME = "analytics-state.json";

  explicit AnalyticsState(std::string dataDirectory);

  // Reads the file; makes and stores a new install ID when there is none (or it is damaged).
  // The first call of any other member does it too.
  void Load();
  std::string Install();
  uint64_t Delivered();
  uint64_t LastSeq();
  // Each raises its number (never lowers it) and writes the state; false when the write failed
  // (the value still holds in memory for this run).
  bool SetDelivered(uint64_t seq);
  bool SetLastSeq(uint64_t seq);

  // A random 128-bit value as 32 lower-case hexadecimal digits, from the system's entropy.
  static std::string RandomId();
  // Replaces path with bytes: a temporary file beside it, synced and renamed, never following a
  // symbolic link. False with the reason in error.
  static bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error);

private:
  void LoadLocked();
  bool SaveLocked();

  std::string path_;
  std::mutex mutex_;
  std::string install_;
  uint64_t delivered_ = 0;
  uint64_t lastSeq_ = 0;
  bool loaded_ = false;
  bool saidWriteFailed_ = false;
};
