#pragma once
// The result of a service operation that finishes later. Services finish their tasks on the game
// loop (through the main-thread queue), so game code may poll a task once a frame or attach a
// continuation, owned by its asker like every service callback; neither needs a lock. A finished
// task is completed, faulted or cancelled.
#include <memory>
#include <string>
#include <vector>

#include "platform/sched/OwnedCall.h"

enum class TaskStatus { PENDING, COMPLETED, FAULTED, CANCELLED };

template <class T>
class Task {
public:
  struct State {
    TaskStatus status = TaskStatus::PENDING;
    T result{};
    std::string error;
    std::vector<OwnedCall<const Task&>> continuations;
  };

  Task() : state_(std::make_shared<State>()) {}

  TaskStatus Status() const { return state_->status; }
  // Finished in any way (completed, faulted or cancelled).
  bool IsFinished() const { return state_->status != TaskStatus::PENDING; }
  bool IsCompletedSuccessfully() const { return state_->status == TaskStatus::COMPLETED; }
  bool IsFaulted() const { return state_->status == TaskStatus::FAULTED; }
  bool IsCanceled() const { return state_->status == TaskStatus::CANCELLED; }
  const T& Result() const { return state_->result; }
  const std::string& Error() const { return state_->error; }

  // Runs fn once the task has finished (at once when it already has), unless its owner is gone by
  // then. Call on the game loop.
  void ContinueWithOnMainThread(OwnedCall<const Task&> fn) const {
    if (IsFinished()) fn(*this);
    else state_->continuations.push_back(std::move(fn));
  }

  // For the service that owns the task; call on the game loop.
  void Complete(T result = T{}) { Finish(TaskStatus::COMPLETED, std::move(result), {}); }
  void Fault(std::string error) { Finish(TaskStatus::FAULTED, T{}, std::move(error)); }
  void Cancel() { Finish(TaskStatus::CANCELLED, T{}, {}); }

private:
  void Finish(TaskStatus status, T result, std::string error) {
    if (IsFinished()) return;
    state_->status = status;
    state_->result = std::move(result);
    state_->error = std::move(error);
    auto continuations = std::move(state_->continuations);
    state_->continuations.clear();
    for (auto& fn : continuations) fn(*this);
  }
  std::shared_ptr<State> state_;
};

// For operations that carry no result.
struct Unit {};
using VoidTask = Task<Unit>;
