#pragma once
// A callback that belongs to a scene object or component, as delayed calls and routines do: it
// holds its owner as a Ref and does nothing once the owner is gone. Services take their callbacks
// (and tasks their continuations) in this form, so a result that arrives after its asker was
// destroyed, by a scene change or a closed window, is dropped here rather than by a guard written
// again in every caller. The check is made when the call runs, on the game loop; a call is cheap
// to copy (a shared life token and the function).
#include <concepts>
#include <functional>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

template <class... Args>
class OwnedCall {
public:
  // No call: running it does nothing.
  OwnedCall() = default;
  OwnedCall(std::nullptr_t) {}
  // fn runs while owner lives; with no owner it never runs.
  template <class F>
    requires std::invocable<F&, Args...>
  OwnedCall(const Object* owner, F fn) : owner_(owner), fn_(std::move(fn)) {}

  // Runs the call when its owner still lives; false when it was dropped (or there is none).
  bool operator()(Args... args) const {
    if (!Live()) return false;
    fn_(std::forward<Args>(args)...);
    return true;
  }
  // Set, and its owner not destroyed.
  bool Live() const { return fn_ && owner_; }
  explicit operator bool() const { return Live(); }

private:
  Ref<const Object> owner_;
  std::function<void(Args...)> fn_;
};
