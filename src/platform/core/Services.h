#pragma once
// The engine's service locator. Services are interfaces (src/platform/services); the runner or a
// test installs an implementation by its interface type, game code asks for it and treats a
// missing one as "feature off".
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class Services {
public:
  template <class T>
  void Set(std::shared_ptr<T> service) {
    size_t slot = Slot<T>();
    if (slot >= entries_.size()) {
      if (!service) return;
      entries_.resize(slot + 1);
    }
    entries_[slot] = service ? std::shared_ptr<void>(service, service.get()) : nullptr;
  }
  // The service, or nullptr when none is installed. Asked many times a frame: a slot per
  // interface type, no hashing.
  template <class T>
  T* Get() const {
    size_t slot = Slot<T>();
    return slot < entries_.size() ? static_cast<T*>(entries_[slot].get()) : nullptr;
  }
  void Clear() { entries_.clear(); }

private:
  template <class T>
  static size_t Slot() {
    static const size_t slot = NextSlot();
    return slot;
  }
  static size_t NextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
  }
  std::vector<std::shared_ptr<void>> entries_;
};
