#pragma once
// Routines: component methods written as C++20 coroutines that wait between steps.
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ...; co_await NextFrame{}; }
//   StartRoutine(Blink());
// A routine runs at once up to its first wait. Waits for seconds, the next frame or a condition
// resume in frame step 5, never in the frame the wait began; EndOfFrame resumes in step 7.
// A routine may co_await another Routine, which runs to completion inside it. Routines stop when
// their component's object is deactivated or destroyed; disabling the component does not stop them.
#include "platform/sched/Coroutine.h"
#include <utility>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

class Component;
struct RoutineState;

class Routine {
public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    coro::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  struct Awaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
  Handle Release() { return std::exchange(handle_, {}); }

private:
  Handle handle_;
};

enum class RoutineWait { NONE, SECONDS, NEXT_FRAME, END_OF_FRAME, UNTIL };

// Bookkeeping of one started routine (the whole chain of nested routines shares it).
struct RoutineState {
  uint64_t id = 0;
  Ref<Component> owner;
  Routine::Handle top;
  coro::coroutine_handle<> leaf;
  RoutineWait wait = RoutineWait::NONE;
  double resumeAt = 0;
  uint64_t frameSuspended = 0;
  std::function<bool()> until;
  bool done = false;
  bool stopped = false;
  bool running = false;
};

// Waits. Only usable inside a Routine.
struct WaitForSeconds {
  float seconds;
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};
struct NextFrame {
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};
struct EndOfFrame {
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};
// Resumes in step 5 of the first later frame in which the condition holds. Name a lambda that
// captures by value anything with a destructor before awaiting it:
//   auto ready = [this, name] { return IsReady(name); };
//   co_await WaitUntil(ready);
// GCC 12 destroys such a lambda twice when it is a temporary inside the co_await expression, and
// an aggregate awaiter that owns a std::function likewise, hence the constructor.
class WaitUntil {
public:
  explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
  std::function<bool()> predicate;
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};

// Names a started routine so it can be stopped; 0 means none was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// The engine's list of running routines.
class RoutineScheduler {
public:
  ~RoutineScheduler();
  // Runs the routine up to its first wait; returns an empty handle when it finished at once.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Frame step 5: routines waiting for seconds, the next frame or a condition.
  void ResumeWaiting(double time, uint64_t frame);
  // Frame step 7: routines waiting for the end of the frame.
  void ResumeEndOfFrame(uint64_t frame);
  // The earliest game time a routine wants to go on: its resume time when it waits for seconds,
  // `time` itself when it waits for a frame or a condition; infinity when none runs.
  double NextDue(double time) const;

private:
  void Resume(RoutineState& state);
  void Sweep();
  std::vector<std::unique_ptr<RoutineState>> states_;
  std::vector<std::unique_ptr<RoutineState>> added_;
  uint64_t nextId_ = 1;
  int walking_ = 0;
};
