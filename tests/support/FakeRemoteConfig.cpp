/*
 * Models remote configuration as three sets of values: defaults, fetched values waiting for
 * activation, and the active ones that GetValue reads first. Each asynchronous call logs its name
 * and makes a Pending record, which Finish carries out either inside the call or later from the
 * pending list. A fetch alone changes no value the game can read; that takes an activation after
 * it.
 */
#include "support/FakeRemoteConfig.h"

VoidTask FakeRemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults) {
  calls_.push_back("SetDefaults");
  lastDefaults_ = defaults;
  // Each call replaces the whole set, so keys missing from the new defaults are gone. This happens
  // at once, even in MANUAL mode, where only the task waits.
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = ConfigDefaultText(value);
  Pending pending{Kind::DEFAULTS, {}, {}};
  if (mode_ == Mode::IMMEDIATE) Finish(pending);
  else pending_.push_back(pending);
  return pending.voidTask;
}

VoidTask FakeRemoteConfig::FetchAsync(double cacheExpirationSeconds) {
  calls_.push_back("Fetch");
  lastCacheExpiration_ = cacheExpirationSeconds;
  ++fetchCount_;
  Pending pending{Kind::FETCH, {}, {}};
  if (mode_ == Mode::IMMEDIATE) Finish(pending);
  else pending_.push_back(pending);
  return pending.voidTask;
}

Task<bool> FakeRemoteConfig::ActivateAsync() {
  calls_.push_back("Activate");
  Pending pending{Kind::ACTIVATE, {}, {}};
  if (mode_ == Mode::IMMEDIATE) Finish(pending);
  else pending_.push_back(pending);
  return pending.boolTask;
}

ConfigValue FakeRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::REMOTE};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DEFAULT};
  return {};
}

void FakeRemoteConfig::SetFetchResult(std::map<std::string, std::string> values) {
  outcome_ = Outcome::SUCCESS;
  serverValues_ = std::move(values);
}

void FakeRemoteConfig::SetFetchFailure(FetchFailureReason reason, std::string message) {
  outcome_ = Outcome::FAILURE;
  failureReason_ = reason;
  failureMessage_ = std::move(message);
}

void FakeRemoteConfig::SetThrottled(int64_t untilMs) {
  outcome_ = Outcome::THROTTLED;
  throttleUntilMs_ = untilMs;
}

// The value lasts until an activation brings in fetched values, which replace the whole active
// set.
void FakeRemoteConfig::SetActiveValue(const std::string& key, std::string value) { active_[key] = std::move(value); }

// The outcome is read when the fetch finishes, not when it was requested, so in MANUAL mode a test
// can still choose it after FetchAsync. Failed and throttled fetches leave earlier fetched values
// ready to activate.
void FakeRemoteConfig::RunFetch(VoidTask& task) {
  switch (outcome_) {
    case Outcome::SUCCESS:
      fetched_ = serverValues_;
      info_.lastFetchStatus = LastFetchStatus::SUCCESS;
      info_.lastFetchFailureReason = FetchFailureReason::NONE;
      info_.failureMessage.clear();
      info_.fetchTimeMs = nowMs_;
      task.Complete();
      return;
    case Outcome::FAILURE:
      info_.lastFetchStatus = LastFetchStatus::FAILURE;
      info_.lastFetchFailureReason = failureReason_;
      info_.failureMessage = failureMessage_;
      task.Fault(failureMessage_);
      return;
    case Outcome::THROTTLED:
      info_.lastFetchStatus = LastFetchStatus::FAILURE;
      info_.lastFetchFailureReason = FetchFailureReason::THROTTLED;
      info_.throttledEndTimeMs = throttleUntilMs_;
      info_.failureMessage = "throttled until " + std::to_string(throttleUntilMs_);
      task.Fault(info_.failureMessage);
      return;
  }
}

void FakeRemoteConfig::Finish(Pending& pending) {
  switch (pending.kind) {
    case Kind::DEFAULTS: pending.voidTask.Complete(); return;
    case Kind::FETCH: RunFetch(pending.voidTask); return;
    case Kind::ACTIVATE: {
      bool changed = false;
      if (fetched_) {
        // Reports whether activation changed anything: with a=1 active, fetching a=1 gives false
        // and a=2 gives true. Activating again without a new fetch also gives false, because the
        // fetched set is used up.
        changed = *fetched_ != active_;
        active_ = std::move(*fetched_);
        fetched_.reset();
      }
      pending.boolTask.Complete(changed);
      return;
    }
  }
}

int FakeRemoteConfig::FinishPending() {
  // Continuations may start new calls; those wait for the next FinishPending.
  std::vector<Pending> batch;
  batch.swap(pending_);
  for (Pending& pending : batch) Finish(pending);
  return static_cast<int>(batch.size());
}

void FakeRemoteConfig::FaultPending(const std::string& error) {
  std::vector<Pending> batch;
  batch.swap(pending_);
  for (Pending& pending : batch) {
    // Both tasks are faulted without checking the kind, as the caller holds only one of them.
    // Finish is not run, so the info record and the values stay as they were.
    pending.voidTask.Fault(error);
    pending.boolTask.Fault(error);
  }
}

void FakeRemoteConfig::CancelPending() {
  std::vector<Pending> batch;
  batch.swap(pending_);
  for (Pending& pending : batch) {
    pending.voidTask.Cancel();
    pending.boolTask.Cancel();
  }
}
