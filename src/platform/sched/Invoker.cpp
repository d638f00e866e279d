/*
 * Keeps delayed calls in one unsorted list and runs those that are due once a frame. The sequence
 * number given by Schedule is both a call's identity and the tie-break between equal due times.
 * RunDue works from a list of these numbers, not from iterators, because handlers may schedule or
 * cancel while it runs.
 */
#include "platform/sched/Invoker.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"

void InvokeScheduler::Schedule(Component* owner, std::string name, std::function<void()> call, double due,
                               double repeatRate, uint64_t frame) {
  calls_.push_back({nextSeq_++, owner, std::move(name), std::move(call), due, repeatRate, frame});
}

void InvokeScheduler::Cancel(const Component* owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner.Get() == owner; });
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner.Get() == owner && c.name == name; });
}

bool InvokeScheduler::Has(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner.Get() == owner && c.name == name; });
}

double InvokeScheduler::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Call& c : calls_)
    if (c.owner) next = std::min(next, c.due);
  return next;
}

void InvokeScheduler::RunDue(double time, uint64_t frame) {
  std::erase_if(calls_, [](const Call& c) { return !c.owner; });
  // Pick the due calls first; calls made while they run wait for a later frame.
  std::vector<std::pair<double, uint64_t>> due;
  for (const Call& c : calls_)
    if (c.due <= time && c.frameMade < frame) due.emplace_back(c.due, c.seq);
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    uint64_t seq = entry.second;
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.seq == seq; });
    if (it == calls_.end()) continue;  // cancelled by an earlier call
    // Moved out before it runs, so changes to calls_ made by the handler cannot destroy the
    // function being executed.
    Call call = std::move(*it);
    calls_.erase(it);
    // An earlier handler in this pass may have destroyed the owner.
    if (!call.owner) continue;
    if (call.repeatRate >= 0) {
      // Due at 1.0 with a rate of 0.5, a call run at 1.2 comes next at 1.5; run at 3.0 it comes
      // next at 3.5, and the missed repeats are dropped. The floor of 1e-6 keeps the step above
      // zero for a rate of 0.
      double next = call.due + std::max(call.repeatRate, 1e-6);
      if (next <= time) next = time + std::max(call.repeatRate, 1e-6);
      // Queued before the handler runs, so a handler that cancels its own name also stops the
      // repetition.
      Schedule(call.owner.Get(), call.name, call.call, next, call.repeatRate, frame);
    }
    call.call();
  }
}
