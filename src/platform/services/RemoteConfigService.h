#pragma once
// Remote configuration: defaults registered by the game, values fetched from a server, activated
// and read by key. Also the services bootstrap's dependency check that gates it. Game code uses
// these interfaces only; the desktop implementation lives beside them, the tests' double with the tests.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/SharedText.h"
#include "platform/services/Task.h"

// A default value. A list default reads back as its items joined by single spaces. A shared text
// (a question table of megabytes) is held by the service without a copy.
using ConfigDefault = std::variant<std::string, int32_t, double, bool, std::vector<std::string>, SharedText>;
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;
// The text a default reads back as: a string as it is, an integer in decimal, a double in its
// shortest round-trip form, a bool as "true"/"false", a list joined by single spaces.
std::string ConfigDefaultText(const ConfigDefault& value);
// The same text as a shared one: a shared default is handed on as it is, without a copy.
SharedText ConfigDefaultShared(const ConfigDefault& value);

enum class ValueSource { STATIC, DEFAULT, REMOTE };

struct ConfigValue {
  SharedText stringValue;        // the value as text ("" for a static value), shared with the service
  ValueSource source = ValueSource::STATIC;
  // The value as a number: the text parsed as a decimal floating-point number, 0 when it is not one.
  double DoubleValue() const;
  std::string StringValue() const { return stringValue; }
  const SharedText& Text() const { return stringValue; }
};

enum class LastFetchStatus { SUCCESS, FAILURE, PENDING };
enum class FetchFailureReason { NONE, THROTTLED, ERROR, INVALID };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::PENDING;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::NONE;
  std::string failureMessage;        // why the last fetch failed, for logs and tests
  int64_t fetchTimeMs = 0;           // Unix time of the last successful fetch, ms
  int64_t throttledEndTimeMs = 0;    // Unix time until which fetches are throttled, ms
};

class RemoteConfigService {
public:
  virtual ~RemoteConfigService() = default;
  virtual VoidTask SetDefaultsAsync(const ConfigDefaults& defaults) = 0;
  // Asks the server unless the last successful fetch is younger than cacheExpirationSeconds.
  virtual VoidTask FetchAsync(double cacheExpirationSeconds) = 0;
  // Makes the last fetched values the active ones; result true when anything changed.
  virtual Task<bool> ActivateAsync() = 0;
  // The active value, else the default, else a static empty value.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual ConfigInfo Info() const = 0;
};

enum class DependencyStatus { AVAILABLE, UNAVAILABLE_DISABLED, UNAVAILABLE_INVALID, UNAVAILABLE_MISSING, UNAVAILABLE_OTHER };
std::string ToString(DependencyStatus status);

class ServicesBootstrap {
public:
  virtual ~ServicesBootstrap() = default;
  virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
};
