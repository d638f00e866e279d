#include "config/RemoteConfigMain.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "config/StoredKeys.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AnalyticsService.h"

namespace {
RemoteConfigService* Service() { return Engine::Current().services.Get<RemoteConfigService>(); }

// "2024-05-01 12:30:00 UTC" for a Unix time in milliseconds.
std::string TimeText(int64_t unixMs) {
  std::time_t seconds = std::time_t(unixMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// Decimal digits with an optional sign, inside the 32-bit range.
bool ParseInt32(const std::string& text, int32_t& out) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (i == text.size() || text.size() - i > 10) return false;
  int64_t value = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    value = value * 10 + (text[k] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return false;
  out = int32_t(value);
  return true;
}

// A decimal number ("3", "-2.5", "1e2"), finite and not so small or large that it cannot be
// held: "abc", "1e-400", "inf" or hex do not parse.
bool ParseNumber(const std::string& text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') {
    ++begin;  // from_chars takes no plus sign
    if (begin != end && *begin == '-') return false;
  }
  if (begin == end) return false;
  for (const char* c = begin; c != end; ++c)
    if (!(std::isdigit(static_cast<unsigned char>(*c)) || *c == '.' || *c == 'e' || *c == 'E' || *c == '-' || *c == '+'))
      return false;
  double value = 0;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // This libc++ (the browser build's) has no floating-point from_chars; strtod reads the characters
  // let through above the same way, in the C locale that build always has.
  std::string digits(begin, end);
  char* stop = nullptr;
  errno = 0;
  value = std::strtod(digits.c_str(), &stop);
  if (errno == ERANGE || stop != digits.c_str() + digits.size() || !std::isfinite(value)) return false;
#else
  auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return false;
#endif
  out = value;
  return true;
}

// Truncation toward zero; a value outside the 32-bit range would be undefined behaviour in a
// plain cast, so it is clamped.
int32_t TruncateToInt32(double value) {
  if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(std::trunc(value));
}
}  // namespace

RemoteConfigMain::RemoteConfigMain() { urlActualizacion = StorePageUrl(); }

std::string RemoteConfigMain::StorePageUrl() const { return storeHost + "/store/apps/details?id=" + packageId; }

void RemoteConfigMain::Awake() {
  if (!instance) instance = this;
  else Destroy(gameObject);
  DontDestroyOnLoad(gameObject);
}

void RemoteConfigMain::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RemoteConfigMain::Start() {
  // A duplicate made during a scene load starts before its object is swept; it must not fetch.
  if (instance != this) return;
  ServicesBootstrap* bootstrap = Engine::Current().services.Get<ServicesBootstrap>();
  if (!bootstrap) {
    // Nothing to check on this platform: read what the configuration service offers (or keep
    // the defaults without one), so start-up never waits for a check that cannot come.
    StartRoutine(StartConfig());
    return;
  }
  bootstrap->CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
      {this, [this](const Task<DependencyStatus>& task) { OnDependencyCheck(task); }});
}

void RemoteConfigMain::OnDependencyCheck(const Task<DependencyStatus>& task) {
  // A check that faulted or was cancelled carries no status; it counts as failed.
  DependencyStatus status = task.IsCompletedSuccessfully() ? task.Result() : DependencyStatus::UNAVAILABLE_OTHER;
  if (status != DependencyStatus::AVAILABLE) {
    Debug::LogError("Could not resolve all remote configuration dependencies: " + ToString(status));
    SetFallbackValues();
    version.clear();
    dependencyFailed = true;
    // The check fails on a full disk or a read-only mount, where the cache can still be read.
    if (Service()) StartRoutine(ReadKeptValues());
  } else {
    StartRoutine(StartConfig());
  }

  // These lines are about the dependency check only; the fetch has not started yet, and its
  // own outcome is logged when it ends.
  if (task.IsCanceled()) Debug::Log(CHECK_CANCELED);
  else if (task.IsFaulted()) Debug::Log(CHECK_FAULTED);
  else if (task.IsCompletedSuccessfully()) Debug::Log(status == DependencyStatus::AVAILABLE ? CHECK_PASSED : CHECK_FAILED);

  LogLastFetch();
}

void RemoteConfigMain::LogLastFetch() const {
  RemoteConfigService* service = Service();
  if (!service) return;
  ConfigInfo info = service->Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::PENDING:
      Debug::Log("Latest Fetch call still pending.");
      break;
    case LastFetchStatus::FAILURE:
      if (info.lastFetchFailureReason == FetchFailureReason::THROTTLED)
        Debug::Log("Fetch throttled until " + TimeText(info.throttledEndTimeMs));
      else if (info.lastFetchFailureReason == FetchFailureReason::ERROR)
        Debug::Log("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::SUCCESS:
      Debug::Log("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTimeMs) + ").");
      break;
  }
}

void RemoteConfigMain::SetFallbackValues() {
  moreGames.clear();
  interstitialRemaining = 4;
  interstitialLevel_10 = 7;
  interstitialLevel_15 = 6;
  interstitialLevel_20 = 5;
  publicidadTest = 0;
  soloFuncionaConConexion = 1;
  rewardGold = 75;
  test.clear();
  winReward = 25;
  bombs = 2;
  lupa = 2;
  frecuenciaRegalo = 10;
  TextDisclaimerSpain.clear();
  TextDisclaimerEng.clear();
  urlActualizacion = StorePageUrl();
  botonLose.clear();
  urlLose.clear();
  // The question table keeps the one the scene bundles while the store has none: emptying it
  // would leave a first launch without a single level. Once a table is stored it is emptied, so
  // the stored table (the one the player's progress follows) is not replaced by the bundled one.
  if (!PlayerPrefs::GetText(StoredKey::QUESTION_TABLE).empty()) preguntasEmblemix.clear();
  minimoValorar = 3;
  bannerTipo = 1;
}

ConfigDefaults RemoteConfigMain::BuildDefaults() const {
  return {
      {"cross_promotion", moreGames},
      {"interstitial_remaining", interstitialRemaining},
      {"interstitialLevel_10", interstitialLevel_10},
      {"interstitialLevel_15", interstitialLevel_15},
      {"interstitialLevel_20", interstitialLevel_20},
      // The list is still empty here; the scene's order text stands in for it, so the bundled
      // order is the one followed when the server sends none.
      {"order", order->empty() && !holderOrder.empty() ? CutOrder(holderOrder) : *order},
      {"publicidad_test", publicidadTest},
      {"soloFuncionaConConexion", soloFuncionaConConexion},
      {"reward_gold", rewardGold},
      {"test", test},
      {"version", versionRemote},
      {"win_reward", winReward},
      {"bombs", bombs},
      {"lupa", lupa},
      {"frecuenciaRegalo", frecuenciaRegalo},
      {"TextDisclaimerSpain", TextDisclaimerSpain},
      {"TextDisclaimerEng", TextDisclaimerEng},
      {"urlActualizacion", urlActualizacion},
      {"botonLose", botonLose},
      // The link button opens the update page unless the server names another address.
      {"urlLose", urlActualizacion},
      {"preguntasEmblemix", preguntasEmblemix},
      {"minimoValorar", minimoValorar},
      {"bannerTipo", bannerTipo},
      {"analyticsEndpoint", analyticsEndpoint},
  };
}

Routine RemoteConfigMain::ReadKeptValues() {
  if (RemoteConfigService* service = Service()) {
    VoidTask defaults = service->SetDefaultsAsync(BuildDefaults());
    do co_await NextFrame{};
    while (!defaults.IsFinished());
  }
  RemoteConfigService* service = Service();
  if (!service) co_return;
  bool kept = false;
  for (const auto& entry : BuildDefaults()) kept = kept || service->GetValue(entry.first).source == ValueSource::REMOTE;
  if (!kept) co_return;
  Debug::Log("Remote configuration: the values kept from the last fetch are used.");
  SetUpKeys();
  version.clear();  // as with the fallback values, no update is offered
}

Routine RemoteConfigMain::StartConfig() {
  // Each step takes at least one frame; the service is asked for again after every wait, as
  // it may have been replaced or removed meanwhile.
  if (RemoteConfigService* service = Service()) {
    VoidTask defaults = service->SetDefaultsAsync(BuildDefaults());
    do co_await NextFrame{};
    while (!defaults.IsFinished());
  }
  if (RemoteConfigService* service = Service()) {
    VoidTask fetch = service->FetchAsync(0);
    const double giveUpAt = Time::timeAsDouble + tiempoMaximoFetch;
    do co_await NextFrame{};
    while (!fetch.IsFinished() && Time::timeAsDouble < giveUpAt);
    if (!fetch.IsFinished()) {
      // A server that takes its time must not hold the player at start-up: the values at hand
      // (those cached from the last launch, or the defaults) serve this run, and what the fetch
      // brings later is activated, and so cached, for the next one.
      Debug::Log("Remote configuration is slow to answer; going on with the values at hand.");
      SetUpKeys();
      updateValues = true;
      do co_await NextFrame{};
      while (!fetch.IsFinished());
      if (RemoteConfigService* late = Service()) {
        Task<bool> activate = late->ActivateAsync();
        do co_await NextFrame{};
        while (!activate.IsFinished());
      }
      // Everything else waits for the next launch, but a newer published version is news now.
      ReadText("version", versionRemote);
      co_return;
    }
  }
  if (RemoteConfigService* service = Service()) {
    Task<bool> activate = service->ActivateAsync();
    do co_await NextFrame{};
    while (!activate.IsFinished());
  }
  SetUpKeys();
  updateValues = true;
}

void RemoteConfigMain::ReadText(const std::string& key, std::string& field) const {
  if (RemoteConfigService* service = Service()) field = service->GetValue(key).StringValue();
}

void RemoteConfigMain::ReadText(const std::string& key, SharedText& field) const {
  if (RemoteConfigService* service = Service()) field = service->GetValue(key).Text();
}

void RemoteConfigMain::ReadInteger(const std::string& key, int32_t& field) const {
  RemoteConfigService* service = Service();
  if (!service) return;
  std::string text = service->GetValue(key).StringValue();
  // The field still holds the default registered for the key, so a bad value leaves it.
  if (!ParseInt32(text, field))
    Debug::LogError("Remote config key \"" + key + "\" is not a 32-bit integer (\"" + text + "\"); the default stays");
}

void RemoteConfigMain::ReadNumber(const std::string& key, int32_t& field) const {
  RemoteConfigService* service = Service();
  if (!service) return;
  std::string text = service->GetValue(key).StringValue();
  double value = 0;
  // As with the integers, a bad value leaves the default the field still holds.
  if (!ParseNumber(text, value)) {
    Debug::LogError("Remote config key \"" + key + "\" is not a number (\"" + text + "\"); the default stays");
    return;
  }
  field = TruncateToInt32(value);
}

void RemoteConfigMain::SetUpKeys() {
  ReadText("cross_promotion", moreGames);
  ReadInteger("interstitial_remaining", interstitialRemaining);
  ReadInteger("interstitialLevel_10", interstitialLevel_10);
  ReadInteger("interstitialLevel_15", interstitialLevel_15);
  ReadInteger("interstitialLevel_20", interstitialLevel_20);
  ReadText("order", holderOrder);
  ReadNumber("publicidad_test", publicidadTest);
  ReadNumber("soloFuncionaConConexion", soloFuncionaConConexion);
  ReadInteger("reward_gold", rewardGold);
  ReadText("test", test);
  ReadText("version", versionRemote);
  version = Application::version();
  ReadInteger("win_reward", winReward);
  ReadInteger("bombs", bombs);
  ReadInteger("lupa", lupa);
  ReadInteger("frecuenciaRegalo", frecuenciaRegalo);
  ReadText("botonLose", botonLose);
  ReadText("urlLose", urlLose);
  ReadText("urlActualizacion", urlActualizacion);
  ReadText("preguntasEmblemix", preguntasEmblemix);
  ReadText("TextDisclaimerSpain", TextDisclaimerSpain);
  ReadText("TextDisclaimerEng", TextDisclaimerEng);
  ReadNumber("minimoValorar", minimoValorar);
  ReadNumber("bannerTipo", bannerTipo);
  ReadText("analyticsEndpoint", analyticsEndpoint);
  if (AnalyticsService* analytics = Engine::Current().services.Get<AnalyticsService>())
    analytics->DeliverTo(analyticsEndpoint);

  if (!PlayerPrefs::HasKey(StoredKey::QUESTION_TABLE)) {
    // The bundled table (the key's default) is written once the game's first frame is out, as
    // in GameManager::ChooseTable: a launch that ends first stores the same text next time.
    RemoteConfigService* service = Service();
    if (service && service->GetValue("preguntasEmblemix").source == ValueSource::REMOTE)
      PlayerPrefs::SetText(StoredKey::QUESTION_TABLE, preguntasEmblemix);
    else
      PlayerPrefs::SetTextDeferred(StoredKey::QUESTION_TABLE, preguntasEmblemix);
  }
  if (!PlayerPrefs::HasKey(StoredKey::QUESTION_ORDER)) PlayerPrefs::SetString(StoredKey::QUESTION_ORDER, holderOrder);

  // The list keeps what it held before.
  for (std::string& piece : CutOrder(holderOrder)) order->push_back(std::move(piece));
}

std::vector<std::string> RemoteConfigMain::CutOrder(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t space = text.find(' ', start);
    pieces.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) return pieces;
    start = space + 1;
  }
}

void RemoteConfigMain::DisplayData() {
  std::string title;
  ReadText("main_title_name", title);
  Debug::Log("main_title_name: " + title);
}
