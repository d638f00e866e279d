/*
 * Either completes a check inside the call or parks its task until the test settles the whole
 * batch.
 */
#include "support/FakeServicesBootstrap.h"

Task<DependencyStatus> FakeServicesBootstrap::CheckAndFixDependenciesAsync() {
  ++checks_;
  Task<DependencyStatus> task;
  if (mode_ == Mode::IMMEDIATE) task.Complete(status_);
  else pending_.push_back(task);
  return task;
}

std::vector<Task<DependencyStatus>> FakeServicesBootstrap::TakePending() {
  std::vector<Task<DependencyStatus>> batch;
  // Emptying pending_ before the tasks finish keeps a check started meanwhile out of the loop; it
  // waits for the next batch.
  batch.swap(pending_);
  return batch;
}

void FakeServicesBootstrap::Complete() {
  for (auto& task : TakePending()) task.Complete(status_);
}

void FakeServicesBootstrap::Fault(const std::string& error) {
  for (auto& task : TakePending()) task.Fault(error);
}

void FakeServicesBootstrap::Cancel() {
  for (auto& task : TakePending()) task.Cancel();
}
