#pragma once
// A remote configuration for tests: defaults work as in the real service, and the test decides
// what a fetch brings (values, a failure, a throttle) and when tasks finish: at once, inside the
// call, or by hand with FinishPending(). It never touches the network or the disk and keeps a
// record of the calls made, in order ("SetDefaults", "Fetch", "Activate").
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/RemoteConfigService.h"

class FakeRemoteConfig : public RemoteConfigService {
public:
  enum class Mode { IMMEDIATE, MANUAL };

  VoidTask SetDefaultsAsync(const ConfigDefaults& defaults) override;
  VoidTask FetchAsync(double cacheExpirationSeconds) override;
  Task<bool> ActivateAsync() override;
  ConfigValue GetValue(const std::string& key) const override;
  ConfigInfo Info() const override { return info_; }

  // IMMEDIATE (the default): every task is finished before the call returns.
  void SetMode(Mode mode) { mode_ = mode; }
  // The next fetches succeed with these values (the server's whole answer).
  void SetFetchResult(std::map<std::string, std::string> values);
  // The next fetches fail for reason (ERROR, INVALID ...) with message.
  void SetFetchFailure(FetchFailureReason reason, std::string message = "fetch failed");
  // The next fetches fail as throttled until untilMs (Unix time, ms).
  void SetThrottled(int64_t untilMs);
  // Makes a value active at once, as if fetched and activated earlier.
  void SetActiveValue(const std::string& key, std::string value);
  // Overrides the info record (tests of the fetch-status log lines).
  void SetInfo(ConfigInfo info) { info_ = std::move(info); }
  // Fetch time written into the info record by a successful fetch.
  void SetNowMs(int64_t nowMs) { nowMs_ = nowMs; }

  // MANUAL mode: finishes every task still pending, in the order they were made; returns how many.
  int FinishPending();
  void FaultPending(const std::string& error);  // faults them instead
  void CancelPending();                         // cancels them instead
  bool HasPending() const { return !pending_.empty(); }

  const std::vector<std::string>& Calls() const { return calls_; }
  const ConfigDefaults& LastDefaults() const { return lastDefaults_; }
  double LastCacheExpiration() const { return lastCacheExpiration_; }
  int FetchCount() const { return fetchCount_; }

private:
  enum class Kind { DEFAULTS, FETCH, ACTIVATE };
  struct Pending {
    Kind kind;
    VoidTask voidTask;
    Task<bool> boolTask;
  };
  void Finish(Pending& pending);
  void RunFetch(VoidTask& task);

  Mode mode_ = Mode::IMMEDIATE;
  enum class Outcome { SUCCESS, FAILURE, THROTTLED } outcome_ = Outcome::SUCCESS;
  std::map<std::string, std::string> serverValues_;
  FetchFailureReason failureReason_ = FetchFailureReason::ERROR;
  std::string failureMessage_;
  int64_t throttleUntilMs_ = 0;
  int64_t nowMs_ = 1'700'000'000'000;

  std::unordered_map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  ConfigInfo info_;
  std::vector<Pending> pending_;
  std::vector<std::string> calls_;
  ConfigDefaults lastDefaults_;
  double lastCacheExpiration_ = -1;
  int fetchCount_ = 0;
};
