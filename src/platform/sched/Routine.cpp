/*
 * Runs coroutines that belong to components and resumes each one in the frame step its wait names.
 * Start puts a RoutineState in added_ and runs the coroutine at once; an awaiter then records in
 * that state the innermost suspended frame and what it waits for, and ResumeWaiting or
 * ResumeEndOfFrame continues that frame later. Stopping only sets a flag. Sweep moves added_ into
 * states_ and frees finished entries, and is held back while walking_ is above zero.
 */
#include "platform/sched/Routine.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

// Hands control straight back to the awaiting parent when a nested routine ends. A stopped chain
// returns to the scheduler instead, so the parent does not go on after a failed child. Only the
// outermost routine, which has no continuation, marks the state done.
coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation && !(promise.state && promise.state->stopped)) return promise.continuation;
  if (promise.state && !promise.continuation) promise.state->done = true;
  return coro::noop_coroutine();
}

// The coroutine still reaches its final suspend after this, and the flag set here keeps
// FinalAwaiter from resuming the parent.
void Routine::promise_type::unhandled_exception() {
  Debug::LogError("A routine ended with an exception; it was stopped.");
  if (state) state->stopped = true;
}

// The child shares its parent's state, so its waits are recorded there, and it becomes the leaf
// that Resume continues.
coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  if (child.promise().state) child.promise().state->leaf = child;
  return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace {
void Suspend(Routine::Handle h, RoutineWait wait) {
  RoutineState* state = h.promise().state;
  if (!state) return;
  state->leaf = h;
  state->wait = wait;
  state->frameSuspended = Time::frameCount;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
  Suspend(h, RoutineWait::SECONDS);
  if (h.promise().state) h.promise().state->resumeAt = Time::timeAsDouble + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) noexcept { Suspend(h, RoutineWait::NEXT_FRAME); }
void EndOfFrame::await_suspend(Routine::Handle h) noexcept { Suspend(h, RoutineWait::END_OF_FRAME); }
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  Suspend(h, RoutineWait::UNTIL);
  if (h.promise().state) h.promise().state->until = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto* list : {&states_, &added_})
    for (auto& s : *list)
      if (s->top) s->top.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle top = routine.Release();
  if (!top) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = owner;
  state->top = top;
  state->leaf = top;
  top.promise().state = state.get();
  // The reference stays good across the move: the vectors hold pointers, so the state itself keeps
  // its place until Sweep frees it.
  RoutineState& s = *state;
  added_.push_back(std::move(state));
  // Above zero, so a Start or Stop called from the routine's own body cannot sweep while it runs.
  ++walking_;
  Resume(s);
  --walking_;
  // Read before sweeping: a routine that already finished is freed by the sweep.
  RoutineHandle handle = s.done || s.stopped ? RoutineHandle{} : RoutineHandle{s.id};
  if (walking_ == 0) Sweep();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto* list : {&states_, &added_})
    for (auto& s : *list)
      if (s->id == handle.id) s->stopped = true;
  if (walking_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto* list : {&states_, &added_})
    for (auto& s : *list)
      if (s->owner.Get() == owner || !s->owner) s->stopped = true;
  if (walking_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto* list : {&states_, &added_})
    for (auto& s : *list)
      if (s->id == handle.id) return !s->done && !s->stopped && s->owner;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto* list : {&states_, &added_})
    for (auto& s : *list)
      if (!s->done && !s->stopped && s->owner) ++n;
  return n;
}

// The running flag blocks a second resume of a coroutine that is already executing. The old wait
// is cleared first because the body may set a new one before resume returns.
void RoutineScheduler::Resume(RoutineState& s) {
  if (s.done || s.stopped || !s.owner || s.running) return;
  s.wait = RoutineWait::NONE;
  s.until = nullptr;
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.top.done()) s.done = true;
}

void RoutineScheduler::ResumeWaiting(double time, uint64_t frame) {
  Sweep();
  ++walking_;
  // Routines started during this step wait in added_ and take part from the next step.
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState& s = *states_[i];
    // A wait begun in frame 10 is passed over while frame is 10 and first looked at in frame 11,
    // even for zero seconds.
    if (s.done || s.stopped || !s.owner || frame <= s.frameSuspended) continue;
    bool due = false;
    switch (s.wait) {
      case RoutineWait::SECONDS: due = time >= s.resumeAt; break;
      case RoutineWait::NEXT_FRAME: due = true; break;
      case RoutineWait::UNTIL: due = !s.until || s.until(); break;
      default: break;
    }
    // Resume checks the flags again, as the predicate itself may have stopped this routine.
    if (due) Resume(s);
  }
  --walking_;
  Sweep();
}

double RoutineScheduler::NextDue(double time) const {
  if (!added_.empty()) return time;
  double next = std::numeric_limits<double>::infinity();
  for (const auto& state : states_) {
    const RoutineState& s = *state;
    if (s.done || s.stopped || !s.owner) continue;
    if (s.wait != RoutineWait::SECONDS) return time;
    next = std::min(next, s.resumeAt);
  }
  return next;
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t frame) {
  Sweep();
  ++walking_;
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState& s = *states_[i];
    // Each routine is visited once, so a wait begun during this step belongs to the next frame.
    if (s.wait == RoutineWait::END_OF_FRAME && s.frameSuspended <= frame) Resume(s);
  }
  --walking_;
  Sweep();
}

void RoutineScheduler::Sweep() {
  for (auto& s : added_) states_.push_back(std::move(s));
  added_.clear();
  std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) {
    bool finished = s->done || s->stopped || !s->owner;
    if (!finished || s->running) return false;
    // Destroying the outermost frame also destroys the nested Routine objects it holds, and their
    // destructors free the inner frames.
    s->top.destroy();
    return true;
  });
}
