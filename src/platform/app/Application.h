#pragma once
// The application's services: open a URL, quit, system language, network reachability, version,
// platform and the directories the game writes to. Directories follow the XDG conventions and
// every value can be overridden (command line, tests).
#include <string>

enum class SystemLanguage { SPANISH, ENGLISH, OTHER };
enum class NetworkReachability { NOT_REACHABLE, REACHABLE_VIA_CARRIER_DATA_NETWORK, REACHABLE_VIA_LOCAL_AREA_NETWORK };
enum class RuntimePlatform { LINUX_PLAYER, ANDROID, IPHONE_PLAYER, OTHER };

class Application {
public:
  // http and https only; anything else is refused with an error line and returns false.
  static bool OpenURL(const std::string& url);
  static const std::string& LastOpenedURL();  // for tests and the script runner
  // When false (tests, headless), OpenURL records the address without launching a browser.
  static void SetLaunchBrowser(bool launch);

  // Quits at the end of the current frame (OnApplicationQuit runs, preferences are saved).
  static void Quit();

  static SystemLanguage systemLanguage();           // from the locale unless overridden
  static void OverrideSystemLanguage(SystemLanguage language);
  static NetworkReachability internetReachability();  // from the network interfaces unless overridden
  static void OverrideReachability(NetworkReachability reachability);
  static void ClearOverrides();
  // Reachable by carrier or local network.
  static bool IsOnline() { return internetReachability() != NetworkReachability::NOT_REACHABLE; }

  static std::string version();  // the build's version
  static RuntimePlatform platform();

  static const std::string& persistentDataPath();  // $XDG_DATA_HOME/emblemix
  static const std::string& temporaryCachePath();  // $XDG_CACHE_HOME/emblemix
  static const std::string& streamingAssetsPath(); // <assets>/StreamingAssets
  static void SetPersistentDataPath(std::string path);
  static void SetTemporaryCachePath(std::string path);
  static void SetStreamingAssetsPath(std::string path);
};
