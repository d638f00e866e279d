/*
 * Puts the process together in a fixed order. Open sets the paths, takes the lock on the data
 * directory and only then runs the private constructor, so no store or log is opened on a
 * directory another game holds. The constructor goes from process-wide state (log, assets,
 * overrides) to settings.json, then to the engine and its services, with the UI last. The
 * preferences and analytics objects are shared between the engine's services and the callbacks
 * made here. The destructor saves and flushes through the engine before it destroys it.
 */
#include "platform/runner/GameHost.h"

#include <cstdlib>
#include <filesystem>


#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/runner/HostSettings.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/DesktopConsent.h"
#include "platform/services/DesktopServicesBootstrap.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/HouseAds.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/UnavailableReview.h"
#include "platform/ui/UiSystem.h"

std::unique_ptr<GameHost> GameHost::Open(const HostOptions& options, std::string& error) {
  namespace fs = std::filesystem;
  // A data directory given for the run holds all of it; otherwise each kind of file goes where
  // the desktop expects it.
  const std::string& given = options.dataDir;
  Application::SetPersistentDataPath(given);
  Application::SetConfigPath(given);
  Application::SetStatePath(given);
  // Only the cache gets a folder of its own: with dataDir "/tmp/run" the other three paths are
  // /tmp/run itself and this one is /tmp/run/cache.
  Application::SetTemporaryCachePath(given.empty() ? "" : (fs::path(given) / "cache").string());
  auto lock = DataDirectoryLock::Acquire(given.empty() ? Application::persistentDataPath() : given, error);
  if (!lock) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<GameHost>(new GameHost(options, std::move(lock)));
}

GameHost::GameHost(const HostOptions& options, std::unique_ptr<DataDirectoryLock> lock) : lock_(std::move(lock)) {
  Debug::SetStderr(options.logToStderr);
  const std::string dataDir = Application::persistentDataPath();
  // The log is set before settings.json is read, so complaints about a bad setting reach the file
  // too.
  Debug::SetLogFile((std::filesystem::path(Application::statePath()) / "emblemix.log").string());
  if (!options.assetsDir.empty()) Resources::SetAssetsDirectory(options.assetsDir);
  // Derived from the assets directory, so it has to follow the override above.
  Application::SetStreamingAssetsPath((std::filesystem::path(Resources::AssetsDirectory()) / "StreamingAssets").string());
  if (options.lang == "es") Application::OverrideSystemLanguage(SystemLanguage::SPANISH);
  if (options.lang == "en") Application::OverrideSystemLanguage(SystemLanguage::ENGLISH);
  if (options.offline) Application::OverrideReachability(NetworkReachability::NOT_REACHABLE);
  // Tests whether a seed was given, not its value: a seed of 0 counts.
  if (options.seed) Random::InitState(*options.seed);

  HostSettings settings = HostSettings::Read(Application::configPath());
  if (!settings.font.empty()) TextRenderer::SetFontPreference(settings.font);
  // The command line wins over settings.json; the result is also what RemoteConfigAddress reports.
  remoteConfig_ = options.remoteConfig.empty() ? settings.remoteConfig : options.remoteConfig;
  if (!remoteConfig_.empty() && !DesktopRemoteConfig::IsSupportedAddress(remoteConfig_))
    Debug::LogError("The remote configuration address \"" + remoteConfig_ +
                    "\" is not http, https or file; the game goes on without it.");

  engine_ = std::make_unique<Engine>();
  auto prefs = std::make_shared<SqlitePreferences>(dataDir);
  engine_->services.Set<PreferencesStore>(prefs);
  // The game saves several times in some frames (four in its first): one checkpoint a frame.
  prefs->HoldSaves(true);
  // The hook holds its own share of the store, so the store lives at least as long as the hook
  // does.
  engine_->hooks.settle = [prefs] { prefs->SaveDue(); };
  RemoteConfigSettings remote{engine_->Queue(), remoteConfig_, dataDir};
  // Both limits are replaced only when settings.json gave a usable value; otherwise the defaults
  // of RemoteConfigSettings stand.
  if (settings.remoteConfigTimeout) remote.timeLimitSeconds = *settings.remoteConfigTimeout;
  if (settings.remoteConfigMaxBytes) remote.maxBodyBytes = *settings.remoteConfigMaxBytes;
  engine_->services.Set<RemoteConfigService>(std::make_shared<DesktopRemoteConfig>(remote));
  engine_->services.Set<ServicesBootstrap>(std::make_shared<DesktopServicesBootstrap>(engine_->Queue(), dataDir));
  AnalyticsOptions analyticsOptions;
  analyticsOptions.version = Application::version();
  // Three cases: an accepted address is used, any other text is logged and dropped, and a missing
  // setting passes without a word.
  if (JsonLinesAnalytics::IsDeliveryAddress(settings.analyticsEndpoint))
    analyticsOptions.fixedAddress = settings.analyticsEndpoint;
  else if (!settings.analyticsEndpoint.empty())
    Debug::LogError("The analytics endpoint \"" + settings.analyticsEndpoint + "\" is not http or https; it is ignored.");
  auto analytics = std::make_shared<JsonLinesAnalytics>(dataDir, analyticsOptions);
  engine_->services.Set<AnalyticsService>(analytics);
  // Events leave the machine only with the player's yes on the consent form, told as it is given.
  const std::string decision = prefs->GetString(DesktopConsent::DECISION_KEY);
  // With no decision stored yet, or any other text, SetConsent is not called at all, and analytics
  // keeps its initial state until the form is answered.
  if (decision == "accepted" || decision == "declined") analytics->SetConsent(decision == "accepted");
  engine_->services.Set<ShareService>(std::make_shared<DesktopShareSheet>(dataDir));
  engine_->services.Set<ReviewService>(std::make_shared<UnavailableReview>(engine_->Queue()));
  engine_->services.Set<AdvertisingService>(
      std::make_shared<HouseAds>(engine_->Queue(), HouseAds::GamesFromContent(Resources::AssetsDirectory())));
  auto consent = std::make_shared<DesktopConsent>(engine_->Queue(), prefs);
  // Passes on an answer given during this run, where the check above covers one stored by an
  // earlier run.
  consent->OnDecision([analytics](bool accepted) { analytics->SetConsent(accepted); });
  engine_->services.Set<ConsentService>(consent);
  InstallUi(*engine_);
  engine_->AddQuitHook([prefs, analytics] {
    prefs->Save();
    analytics->Flush();
  });
}

// The order matters: the services are reached through engine_, so saving and flushing come before
// reset, and the log file is let go last so that messages from the engine's teardown can still
// reach it. lock_ is a member and is released after this body, when the engine is already gone.
GameHost::~GameHost() {
  if (auto* prefs = engine_->services.Get<PreferencesStore>()) {
    // HoldSaves belongs to the SQLite store, not to the PreferencesStore interface, hence the
    // cast. The hold is lifted first because no later frame will settle what Save would leave
    // waiting.
    if (auto* sqlite = dynamic_cast<SqlitePreferences*>(prefs)) sqlite->HoldSaves(false);
    prefs->Save();
  }
  if (auto* analytics = engine_->services.Get<AnalyticsService>()) analytics->Flush();
  engine_.reset();
  Debug::SetLogFile("");
}
