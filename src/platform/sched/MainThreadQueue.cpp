/*
 * Carries work from any thread to the one that calls Drain. Post stamps each entry with the job
 * number and due time of the posting thread, and Drain uses these stamps only in lockstep;
 * otherwise work runs in posting order.
 */
#include "platform/sched/MainThreadQueue.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/sched/BackgroundWork.h"

void MainThreadQueue::Post(std::function<void()> work) {
  Work entry{std::move(work), BackgroundWork::CurrentNumber(), BackgroundWork::DueTime()};
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(entry));
  }
  // Called outside the mutex, and loaded once so that the pointer tested is the one called.
  if (auto wake = wake_.load(); wake && std::this_thread::get_id() != loop_.load()) wake();
}

void MainThreadQueue::Drain() {
  std::vector<Work> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the queue in one step, so work runs without the mutex held and may itself
    // Post; such posts wait for the next Drain.
    batch.swap(pending_);
  }
  if (BackgroundWork::Lockstep()) {
    // Work not yet due goes back, ahead of anything posted while this batch runs.
    auto notDue = std::stable_partition(batch.begin(), batch.end(),
                                        [](const Work& work) { return work.due <= Time::timeAsDouble; });
    std::vector<Work> later(std::make_move_iterator(notDue), std::make_move_iterator(batch.end()));
    batch.erase(notDue, batch.end());
    // Jobs 2, 0, 1 run as 0, 1, 2; posts of one job keep their order.
    std::stable_sort(batch.begin(), batch.end(), [](const Work& a, const Work& b) { return a.job < b.job; });
    if (!later.empty()) {
      std::lock_guard lock(mutex_);
      pending_.insert(pending_.begin(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    }
  }
  for (auto& work : batch) work.run();
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}
