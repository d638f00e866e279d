#pragma once
// The desktop remote configuration: a GET of a JSON object of key -> value from the maker's
// address (http, https or file://), done on a worker thread with a time limit so start-up never
// waits on the network for long. Values are strings; numbers keep their JSON text, booleans read
// "true"/"false"; other values are skipped with an error line. A 429 answer throttles fetches
// until its Retry-After. Activated values are cached in "remote_config.json" in the data
// directory, so a later launch without network starts with them active. Every task finishes on
// the game loop, when the queue is drained. Game loop only, like the game code that calls it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/WorkerGroup.h"
#include "platform/services/RemoteConfigService.h"

class MainThreadQueue;

struct RemoteConfigSettings {
  MainThreadQueue& queue;      // where results and task completions are delivered
  std::string address;         // empty: every fetch fails at once as offline
  std::string dataDirectory;   // where the activated values are cached; empty: no cache
  double timeLimitSeconds = 10.0;  // a fetch that takes longer fails
  // Asked before each network fetch (not for file:// addresses); offline fails at once.
  std::function<bool()> isOnline = {};  // empty: Application::IsOnline
  std::function<int64_t()> nowMs = {};  // Unix time in ms; empty: the system clock (tests move it)
  // A longer body is refused; sized for the largest question table a maker publishes.
  size_t maxBodyBytes = 16u << 20;
};

class DesktopRemoteConfig : public RemoteConfigService {
public:
  static constexpr const char* CACHE_FILE = "remote_config.json";
  static constexpr size_t MAX_BODY_BYTES = 16u << 20;  // the default of RemoteConfigSettings::maxBodyBytes
  static constexpr int64_t DEFAULT_THROTTLE_MS = 60'000;
  // http://, https:// or file:// (any case): the addresses a fetch can use.
  static bool IsSupportedAddress(const std::string& address);

  // Loads the cached values of the last activation, if any, as the active ones.
  explicit DesktopRemoteConfig(RemoteConfigSettings settings);
  // Stops a fetch under way; its task is left pending and no callback runs afterwards.
  ~DesktopRemoteConfig() override;

  // Replaces every default; completes on the next drain.
  VoidTask SetDefaultsAsync(const ConfigDefaults& defaults) override;
  // Completes on success (or when the last success is younger than cacheExpirationSeconds > 0);
  // faults with Info().failureMessage on failure. A fetch asked while one runs joins it.
  VoidTask FetchAsync(double cacheExpirationSeconds) override;
  // Activates the values of the last successful fetch not yet activated; true when that changed
  // any value. Writes the cache file.
  Task<bool> ActivateAsync() override;
  ConfigValue GetValue(const std::string& key) const override;
  ConfigInfo Info() const override { return info_; }

  // A served body as key -> text (numbers keep their JSON text); false with error set when it is
  // not a JSON object. Keys of nested values, nulls and the like land in skipped.
  static bool ReadBody(const std::string& body, std::string& error, std::map<std::string, std::string>& values,
                       std::vector<std::string>& skipped);
  // The cache file's text, checked whole: {"fetchTimeMs": whole ms >= 0, "values": {key: string}}.
  // Empty on success (values and fetchTimeMs set), else why it is not used (both left untouched).
  static std::string ReadCache(const std::string& text, std::map<std::string, std::string>& values,
                               int64_t& fetchTimeMs);

  // Number of requests sent so far (tests check that throttling and the cache send none).
  int RequestCount() const { return requests_; }

private:
  struct FetchResult;
  int64_t Now() const;
  void StartRequest();
  void OnFetched(FetchResult result);
  void FinishFetch(bool success);
  void Fail(FetchFailureReason reason, std::string message);
  void LoadCache();
  void WriteCache() const;
  template <class T>
  void FinishLater(Task<T> task, T result);

  RemoteConfigSettings settings_;
  // Values are shared with those who read them: a large one (the question table) is held once.
  using Values = std::map<std::string, SharedText>;
  static Values Share(std::map<std::string, std::string>&& values);
  std::unordered_map<std::string, SharedText> defaults_;
  Values active_;
  std::optional<Values> fetched_;  // fetched, not yet activated
  int64_t fetchedTimeMs_ = 0;
  int64_t activeTimeMs_ = 0;  // fetch time of the active values, kept in the cache
  ConfigInfo info_;
  std::vector<VoidTask> waiting_;  // fetch tasks of the request under way
  bool inFlight_ = false;
  int requests_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  WorkerGroup workers_;
};
