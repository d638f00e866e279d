#pragma once
// The application's services: open a URL, quit, system language, network reachability, version,
// platform and the directories the game writes to. Directories follow the XDG conventions and
// every value can be overridden (command line, tests). A directory is created the first time it
// is asked for. Main thread only.
#include <string>
#include <string_view>

enum class SystemLanguage { SPANISH, ENGLISH, OTHER };
enum class NetworkReachability { NOT_REACHABLE, REACHABLE_VIA_CARRIER_DATA_NETWORK, REACHABLE_VIA_LOCAL_AREA_NETWORK };
enum class RuntimePlatform { LINUX_PLAYER, ANDROID, IPHONE_PLAYER, OTHER };

class Application {
public:
  // Longer links are refused: the opener could not even be started with one.
  static constexpr size_t MAX_URL_LENGTH = 8192;
  // http and https only (any case), with a host, at most MAX_URL_LENGTH; anything else is refused
  // with an error line and returns false. Launching goes through SDL_OpenURL, never a shell.
  static bool OpenURL(const std::string& url);
  // True for an address OpenURL accepts.
  static bool IsOpenableURL(std::string_view url);
  static const std::string& LastOpenedURL();  // for tests and the script runner
  static int OpenedURLCount();                 // links opened since the process started, for tests
  // When false (tests, headless), OpenURL records the address without launching a browser.
  static void SetLaunchBrowser(bool launch);

  // Quits at the end of the current frame (OnApplicationQuit runs, preferences are saved).
  static void Quit();

  static SystemLanguage systemLanguage();           // from the locale unless overridden
  static void OverrideSystemLanguage(SystemLanguage language);
  static NetworkReachability internetReachability();  // from the network interfaces unless overridden
  static void OverrideReachability(NetworkReachability reachability);
  // Drops the language and reachability overrides (directories are reset by their setters).
  static void ClearOverrides();
  // "es..." is Spanish, "en..." English (any case), anything else (C, POSIX, empty) OTHER.
  static SystemLanguage LanguageFromLocale(std::string_view locale);
  // Reachable by carrier or local network.
  static bool IsOnline() { return internetReachability() != NetworkReachability::NOT_REACHABLE; }

  static std::string version();  // the build's version
  static RuntimePlatform platform();

  // Each returns a reference to a string that the next call of the same query refreshes.
  static const std::string& persistentDataPath();  // $XDG_DATA_HOME/emblemix or ~/.local/share/emblemix
  static const std::string& temporaryCachePath();  // $XDG_CACHE_HOME/emblemix or ~/.cache/emblemix
  static const std::string& configPath();          // $XDG_CONFIG_HOME/emblemix or ~/.config/emblemix
  static const std::string& statePath();           // $XDG_STATE_HOME/emblemix or ~/.local/state/emblemix
  static const std::string& streamingAssetsPath(); // <assets>/StreamingAssets
  // An empty path goes back to the default.
  static void SetPersistentDataPath(std::string path);
  static void SetTemporaryCachePath(std::string path);
  static void SetConfigPath(std::string path);
  static void SetStatePath(std::string path);
  static void SetStreamingAssetsPath(std::string path);
};
