#pragma once
// Makes a game's data directory and holds an exclusive lock on it (emblemix.lock inside) for as
// long as the object lives, so two games never write one store. The lock is an advisory flock:
// the system drops it when the process ends, however it ends, so a crash never leaves it stale.
#include <memory>
#include <string>

class DataDirectoryLock {
public:
  // The directory made (when missing) and locked; nullptr with a reason for the player when it
  // cannot be made, another game holds it or the lock cannot be taken (emblemix.lock is a link, a
  // folder, or cannot be opened or locked). Only a read-only directory is handed over unlocked:
  // nothing can write it anyway.
  static std::unique_ptr<DataDirectoryLock> Acquire(const std::string& directory, std::string& error);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  bool Locked() const { return fd_ >= 0; }

private:
  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};
