#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as empty (null) once the
// target has been destroyed, so components may keep references across frames safely.
// Assigning a raw pointer is fine; the handle never owns its target.
#include <memory>

#include "platform/core/Object.h"

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  Ref(const Ref<U>& other) { Reset(other.Get()); }

  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }

  // The target, or nullptr when none was set or it has been destroyed.
  T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

private:
  void Reset(T* target) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->Life() : nullptr;
  }
  std::shared_ptr<LifeToken> life_;
  T* ptr_ = nullptr;
};
