/*
 * Answers the game's questions about its surroundings from the environment, the network interfaces
 * and the file system, and hands web links to the desktop's opener. One process-wide AppState
 * holds the overrides and the remembered answers; the language, reachability and directory queries
 * consult their override before they look at the system. A link has to pass IsOpenableURL, is then
 * recorded, and goes on to SDL only when launching is switched on. The directory queries share
 * Answer, which stores the path and creates the folder.
 */
#include "platform/app/Application.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace {
// An empty optional or an empty override string means there is no override. Launching starts
// switched off, so until SetLaunchBrowser(true) links are only recorded.
struct AppState {
  std::string lastOpenedURL;
  int openedURLs = 0;
  bool launchBrowser = false;
  std::optional<SystemLanguage> language;
  std::optional<NetworkReachability> reachability;
  std::string dataOverride, cacheOverride, configOverride, stateOverride, streamingOverride;
  // The last answer of each directory query and whether it was created already.
  std::string dataPath, cachePath, configPath, statePath, streamingPath;
  // Each holds the path last handed to create_directories, not a flag: a repeated answer skips the
  // file system, while a changed override or variable gets its new folder created.
  std::string dataMade, cacheMade, configMade, stateMade, streamingMade;
};

AppState& State() {
  static AppState state;
  return state;
}

// tolower is undefined for negative values, so the bytes are cast to unsigned char before they are
// compared.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// An unset or empty HOME falls back to the user database, and failing that to ".", which makes the
// paths relative to the working directory.
std::string Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

// $VARIABLE/emblemix when VARIABLE holds an absolute path (relative ones are to be ignored),
// else ~/fallback/emblemix.
std::string XdgPath(const char* variable, const char* fallback) {
  // With XDG_CACHE_HOME=/tmp/c the result is /tmp/c/emblemix; with "c", or unset, it is
  // ~/.cache/emblemix.
  const char* base = std::getenv(variable);
  if (base && base[0] == '/') return (std::filesystem::path(base) / "emblemix").string();
  return (std::filesystem::path(Home()) / fallback / "emblemix").string();
}

// Stores the answer and creates the directory the first time this answer is given.
const std::string& Answer(std::string& slot, std::string& made, std::string value) {
  slot = std::move(value);
  if (made != slot) {
    std::error_code ec;
    std::filesystem::create_directories(slot, ec);
    if (ec) Debug::LogError("Application: cannot create \"" + slot + "\": " + ec.message());
    // Noted after a failure too, so a folder that cannot be made is logged once and not on every
    // query.
    made = slot;
  }
  return slot;
}

#ifdef __EMSCRIPTEN__
// The browser shows no network interfaces; it says itself whether it is online.
NetworkReachability FromInterfaces() {
  return Browser::IsOnline() ? NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK : NetworkReachability::NOT_REACHABLE;
}
#else
// Looks for an IPv4 or IPv6 interface that is up, running and not loopback; no host is contacted.
// The kind of link is not told apart, so the carrier value can come only from an override. A
// failed getifaddrs counts as not reachable.
NetworkReachability FromInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NOT_REACHABLE;
  bool reachable = false;
  for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
    // An entry may carry no address, so this test has to come before the family is read.
    if (!i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    unsigned flags = i->ifa_flags;
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  // The list belongs to this function. The loop ends through its condition, not a return, so this
  // call is reached.
  freeifaddrs(list);
  return reachable ? NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK : NetworkReachability::NOT_REACHABLE;
}
#endif
}  // namespace

bool Application::IsOpenableURL(std::string_view url) {
  if (url.size() > MAX_URL_LENGTH) return false;
  // Spaces and control characters have no place in an address and could confuse the opener.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) return false;
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  // The search starts behind the two slashes. For "//u@h:80/x" it stops at index 8, and 8 - 2 = 6
  // characters give "u@h:80". When nothing is found, npos - 2 is still larger than any text and
  // the whole rest is taken.
  std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  // User information ends at the last '@' and must not pass for a host: "u@" leaves nothing and is
  // refused below.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  // A bracketed IPv6 host contains colons itself, so the port is looked for only after the ']'.
  // "[::1]:80" splits into "[::1]" and ":80"; "[]" has its bracket at index 1 and is refused.
  if (!host.empty() && host.front() == '[') {
    size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    std::string_view after = host.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    host = host.substr(0, close + 1);
    authority = after;
  } else {
    size_t portColon = host.find(':');
    // From here authority holds only the port part: "h:80" becomes host "h" and ":80". Without a
    // colon, portColon is npos and the next line keeps the whole host.
    authority = portColon == std::string_view::npos ? std::string_view() : host.substr(portColon);
    host = host.substr(0, portColon);
  }
  if (host.empty()) return false;
  // What is left is ":port" or nothing; a port is digits only.
  if (!authority.empty())
    for (char c : authority.substr(1))
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool Application::OpenURL(const std::string& url) {
  // Tested ahead of IsOpenableURL, which would refuse it as well, so that the log gets the length
  // and not thousands of characters.
  if (url.size() > MAX_URL_LENGTH) {
    Debug::LogError("Application.OpenURL: refused a link of " + std::to_string(url.size()) +
                    " characters (at most " + std::to_string(MAX_URL_LENGTH) + ")");
    return false;
  }
  if (!IsOpenableURL(url)) {
    std::string shown;
    // Control characters such as a line break become '?', which keeps the refused text on one log
    // line.
    for (char c : url) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    Debug::LogError("Application.OpenURL: refused \"" + shown + "\"");
    return false;
  }
  AppState& s = State();
  // Recorded before the launch, so the address and the count change even when the launch then
  // fails and false is returned.
  s.lastOpenedURL = url;
  ++s.openedURLs;
  if (!s.launchBrowser) return true;
  // SDL starts the desktop's opener (xdg-open) with the address as one argument, no shell.
  if (!MediaLibraries::Open(MediaLibrary::Sdl)) {
    Debug::LogError("Application.OpenURL: cannot open \"" + url + "\" without SDL2");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::LogError("Application.OpenURL: cannot open \"" + url + "\": " + SDL_GetError());
    return false;
  }
  return true;
}

const std::string& Application::LastOpenedURL() { return State().lastOpenedURL; }

int Application::OpenedURLCount() { return State().openedURLs; }

void Application::SetLaunchBrowser(bool launch) { State().launchBrowser = launch; }

void Application::Quit() {
  if (Engine* engine = Engine::TryCurrent()) engine->RequestQuit();
  else Debug::LogError("Application.Quit: no engine is running");
}

// Only the first two characters count, so "es_MX.UTF-8" is Spanish; "C" is too short and gives
// OTHER.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
  if (locale.size() < 2) return SystemLanguage::OTHER;
  if (EqualsNoCase(locale.substr(0, 2), "es")) return SystemLanguage::SPANISH;
  if (EqualsNoCase(locale.substr(0, 2), "en")) return SystemLanguage::ENGLISH;
  return SystemLanguage::OTHER;
}

SystemLanguage Application::systemLanguage() {
  if (State().language) return *State().language;
  // The usual precedence: the first of these that is set and not empty decides.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return LanguageFromLocale(value);
  return SystemLanguage::OTHER;
}

void Application::OverrideSystemLanguage(SystemLanguage language) { State().language = language; }

// Without an override the interfaces are read again on each call, so the answer follows a
// connection that comes or goes.
NetworkReachability Application::internetReachability() {
  if (State().reachability) return *State().reachability;
  return FromInterfaces();
}

void Application::OverrideReachability(NetworkReachability reachability) { State().reachability = reachability; }

void Application::ClearOverrides() {
  State().language.reset();
  State().reachability.reset();
}

std::string Application::version() { return EMBLEMIX_VERSION; }

RuntimePlatform Application::platform() {
#ifdef __linux__
  return RuntimePlatform::LINUX_PLAYER;
#else
  return RuntimePlatform::OTHER;
#endif
}

// The path is worked out anew on each call, here and in the queries below, so a changed override
// or variable takes effect at the next query.
const std::string& Application::persistentDataPath() {
  AppState& s = State();
  return Answer(s.dataPath, s.dataMade, s.dataOverride.empty() ? XdgPath("XDG_DATA_HOME", ".local/share") : s.dataOverride);
}

const std::string& Application::temporaryCachePath() {
  AppState& s = State();
  return Answer(s.cachePath, s.cacheMade, s.cacheOverride.empty() ? XdgPath("XDG_CACHE_HOME", ".cache") : s.cacheOverride);
}

const std::string& Application::configPath() {
  AppState& s = State();
  return Answer(s.configPath, s.configMade, s.configOverride.empty() ? XdgPath("XDG_CONFIG_HOME", ".config") : s.configOverride);
}

const std::string& Application::statePath() {
  AppState& s = State();
  return Answer(s.statePath, s.stateMade, s.stateOverride.empty() ? XdgPath("XDG_STATE_HOME", ".local/state") : s.stateOverride);
}

const std::string& Application::streamingAssetsPath() {
  AppState& s = State();
  // The default lies under the assets directory, not an XDG one, but passes through Answer and is
  // created like the others.
  std::string value = s.streamingOverride.empty()
                          ? (std::filesystem::path(Resources::AssetsDirectory()) / "StreamingAssets").string()
                          : s.streamingOverride;
  return Answer(s.streamingPath, s.streamingMade, std::move(value));
}

// The setters only store the override. The folder is created, and a reference returned earlier
// changes its text, at the next query.
void Application::SetPersistentDataPath(std::string path) { State().dataOverride = std::move(path); }
void Application::SetTemporaryCachePath(std::string path) { State().cacheOverride = std::move(path); }
void Application::SetConfigPath(std::string path) { State().configOverride = std::move(path); }
void Application::SetStatePath(std::string path) { State().stateOverride = std::move(path); }
void Application::SetStreamingAssetsPath(std::string path) { State().streamingOverride = std::move(path); }
