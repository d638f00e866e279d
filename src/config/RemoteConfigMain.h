#pragma once
// The holder of every game parameter the maker can change without a release: ad pacing, the
// starting stock, rewards, the question table and its order, disclaimer texts, the
// cross-promotion list, the update address and published version, the banner layout and the
// test-ads switch. Before its first frame it runs the services' dependency check; when that
// passes, the routine StartConfig registers a default for each of the 24 keys, fetches,
// activates and copies the values into the public fields, then raises `updateValues`. Other
// components read the fields through `instance`. It does not retry or re-read during a run, but
// for one key: when a slow fetch answers after the keys were read, its published `version` is
// taken at once (the game offers the update then); every other value waits for the next launch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SharedText.h"
#include "platform/services/RemoteConfigService.h"

class RemoteConfigMain : public Component {
public:
  // The single live component (the first one created), or nullptr.
  static inline RemoteConfigMain* instance = nullptr;

  // The log line about the services' dependency check, by its outcome (the fetch comes later
  // and says how it went itself).
  static constexpr const char* CHECK_CANCELED = "Remote configuration check canceled.";
  static constexpr const char* CHECK_FAULTED = "Remote configuration check encountered an error.";
  static constexpr const char* CHECK_PASSED = "Remote configuration check passed; fetching the configuration.";
  static constexpr const char* CHECK_FAILED = "Remote configuration check completed; the configuration is not fetched.";

  // Remote values; the scene may give other initial values, which are then the defaults.
  int32_t minimoValorar = 0;
  std::string version;        // the app's own version, set when the keys are read
  std::string versionRemote;  // the newest published version
  SharedText preguntasEmblemix;  // the question table: one buffer shared with the service, the store and the levels
  std::string holderOrder;    // question IDs separated by single spaces
  std::string TextDisclaimerSpain;
  std::string TextDisclaimerEng;
  std::string botonLose;      // "0" hide, "1" show the out-of-lives link button
  std::string urlLose;
  std::string urlActualizacion;  // starts as StorePageUrl()
  std::string test;
  int32_t publicidadTest = 0;
  int32_t soloFuncionaConConexion = 1;
  int32_t rewardGold = 75;
  std::string moreGames;
  int32_t winReward = 25;
  int32_t frecuenciaRegalo = 10;
  // `holderOrder` cut at each space; shared, so holders can tell this very list apart.
  std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();
  int32_t interstitialRemaining = 4;
  int32_t interstitialLevel_10 = 7;
  int32_t interstitialLevel_15 = 6;
  int32_t interstitialLevel_20 = 5;
  int32_t bombs = 2;
  int32_t lupa = 2;
  int32_t bannerTipo = 1;
  // Where the analytics events are delivered (http or https); empty: they stay on the machine.
  std::string analyticsEndpoint;
  bool updateValues = false;  // true once the keys have been read
  // Seconds the fetch may take before the keys are read from the values at hand (the cached or
  // default ones); a later answer is activated for the next launch.
  float tiempoMaximoFetch = 3.0f;

  // Set when the dependency check failed and the fallback values stand in; `updateValues`
  // stays false then, so start-up must look at this flag to go on.
  bool dependencyFailed = false;

  // Settings of the store page ("<storeHost>/store/apps/details?id=<packageId>"). A scene that
  // changes them before creation should also set `urlActualizacion` = StorePageUrl().
  std::string storeHost = "https://store.example.com";
  std::string packageId = "com.emblemix.game";

  RemoteConfigMain();

  // The app-details page of this game in the store, from the two settings.
  std::string StorePageUrl() const;

  // Singleton: keeps the first; a later one destroys its scene object. Both survive loads.
  void Awake() override;
  // Starts the dependency check; its result is handled on the game loop.
  void Start() override;
  void OnDestroy() override;

  // Registers the defaults, fetches (cache expiration 0), activates, then SetUpKeys and
  // `updateValues` = true. Each step waits, polling its task once a frame, until it finished;
  // the fetch at most tiempoMaximoFetch seconds (then the keys are read at once and a late
  // answer is only activated).
  Routine StartConfig();
  // Reads every key into its field, stores the table and order texts when the store has none,
  // and appends `holderOrder`'s pieces to `order`.
  void SetUpKeys();
  // Logs "main_title_name: " and the value of that key.
  void DisplayData();

  // The 24 defaults in registration order, from the fields' current values.
  ConfigDefaults BuildDefaults() const;
  // An order text cut at every single space (two spaces in a row give an empty piece).
  static std::vector<std::string> CutOrder(const std::string& text);

private:
  void OnDependencyCheck(const Task<DependencyStatus>& task);
  void SetFallbackValues();
  // After a failed check: the values the service still holds from an earlier fetch (its cache on
  // disk) are read over the fallback ones; without any, the fallback values stay.
  Routine ReadKeptValues();
  void LogLastFetch() const;
  void ReadText(const std::string& key, std::string& field) const;
  void ReadText(const std::string& key, SharedText& field) const;
  void ReadInteger(const std::string& key, int32_t& field) const;
  void ReadNumber(const std::string& key, int32_t& field) const;
};
