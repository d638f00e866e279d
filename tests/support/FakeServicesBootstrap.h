#pragma once
// A services bootstrap for tests: the status it reports is set by the test, and its task either
// finishes inside the call (the default) or waits until the test completes, faults or cancels it.
#include <vector>

#include "platform/services/RemoteConfigService.h"

class FakeServicesBootstrap : public ServicesBootstrap {
public:
  enum class Mode { IMMEDIATE, MANUAL };

  Task<DependencyStatus> CheckAndFixDependenciesAsync() override;

  void SetStatus(DependencyStatus status) { status_ = status; }
  void SetMode(Mode mode) { mode_ = mode; }
  // MANUAL mode: finish every pending check with the status set, or fault or cancel them.
  void Complete();
  void Fault(const std::string& error = "dependency check failed");
  void Cancel();
  bool HasPending() const { return !pending_.empty(); }
  int CheckCount() const { return checks_; }

private:
  std::vector<Task<DependencyStatus>> TakePending();

  DependencyStatus status_ = DependencyStatus::AVAILABLE;
  Mode mode_ = Mode::IMMEDIATE;
  std::vector<Task<DependencyStatus>> pending_;
  int checks_ = 0;
};
