// The emblemix executable: the window, the headless runner and the maker's tools.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <stdlib.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/ui/UiSystem.h"
#include "platform/web/Browser.h"
#endif

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/TemporaryDataDirectory.h"
#include "platform/app/Application.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/audio/OpeningAudioBackend.h"
#include "config/RemoteConfigMain.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/media/MediaLibraries.h"
#include "platform/resources/PictureCache.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/runner/GameHost.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/sched/BackgroundWork.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/window/WindowLoop.h"
#include "quiz/ContentValidator.h"
#include "scenes/SampleScene.h"
#include "scenes/SceneStyle.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "scenes/MediaBoardScene.h"
#include "scenes/WidgetsScene.h"

namespace {
// What the remote configuration holder has read, for scripts and makers checking a server.
nlohmann::json RemoteConfigDump() {
  RemoteConfigMain* config = RemoteConfigMain::instance;
  // With no live holder the section is JSON null, which a reader can tell apart from a holder that
  // still has its default values.
  if (!config) return nullptr;
  // Every inner pair starts with a string, so the JSON library builds an object from the list
  // instead of an array of arrays. A null order list counts as 0 entries.
  return {{"updateValues", config->updateValues},     {"dependencyFailed", config->dependencyFailed},
          {"version", config->version},               {"versionRemote", config->versionRemote},
          {"winReward", config->winReward},           {"bombs", config->bombs},
          {"lupa", config->lupa},                     {"frecuenciaRegalo", config->frecuenciaRegalo},
          {"soloFuncionaConConexion", config->soloFuncionaConConexion},
          {"orderEntries", config->order ? config->order->size() : 0}};
}
// What the command line fills in. A field whose option is not given keeps the value set here, and
// both runners take the struct as const, so RunHeadless copies `host` before adjusting it.
struct Options {
  HostOptions host;
  bool headless = false;
  bool fast = false;
  float step = 1.0f / 60;
  std::string script;
  std::string scene;
  // Kept as text so that the option's check and RunWindowed read it through the same
  // ParseWindowSize.
  std::string window = "540x960";
  bool fullscreen = false;
  std::string screenshotDir;
  bool sound = false;
  bool autoplay = false;
  int levels = 0;
};

// The scenes by index and name; the game's scenes join this table as they are written.
struct SceneEntry {
  int index;
  const char* name;
};
constexpr int kSampleScene = 49;
// Only lookup and help text use this table; RegisterScenes makes the same indices loadable. A
// scene added to one must be added to the other with the same index, or a name the option check
// accepts would lead to an unregistered scene.
constexpr SceneEntry kScenes[] = {{STARTUP_SCENE_INDEX, STARTUP_SCENE_NAME},
                                   {GameScene::INDEX, GameScene::NAME},
                                   {kSampleScene, "sample"},
                                   {50, "widgets"},
                                   {51, "mediaboard"}};

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return typeof document !== 'undefined' ? 1 : 0; }) != 0;  // a page, not node
#endif
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void RegisterScenes(Engine& engine) {
  // The engine's own colours (bars, focus ring, overlays) from the start, whichever scene opens.
  DressEngine(ScenePalette::Load());
  RegisterStartupScene(engine);
  GameScene::Register(engine);
  RegisterSampleScene(engine, kSampleScene);
  RegisterWidgetsScene(engine, 50);
  RegisterMediaBoardScene(engine, 51);
}

int SceneIndex(const std::string& scene) {
  // Every launch begins in the start-up scene, as on the phone.
  if (scene.empty()) return STARTUP_SCENE_INDEX;
  // Either spelling matches, so "sample" and "49" both give 49. The index is compared as text:
  // "049" matches nothing and gives -1, which the --scene check turns into a usage error.
  for (const SceneEntry& entry : kScenes)
    if (scene == entry.name || scene == std::to_string(entry.index)) return entry.index;
  return -1;
}

std::string SceneNames() {
  std::string names;
  for (const SceneEntry& entry : kScenes) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

// The assets: those installed beside the binary (<prefix>/share/emblemix/assets) when there are
// any, else the build's own.
std::string DefaultAssets() {
  std::error_code ec;
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path installed = binary.parent_path() / ".." / "share" / "emblemix" / "assets";
    if (std::filesystem::is_directory(installed / "Resources", ec)) return installed.lexically_normal().string();
  }
  return EMBLEMIX_DEFAULT_ASSETS;
}

// Empty when DIR is a readable generated assets directory, else why not.
std::string AssetsProblem(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "the assets directory \"" + dir + "\" does not exist";
  if (!fs::is_directory(fs::path(dir) / "Resources", ec))
    return "\"" + dir + "\" holds no generated assets (no Resources folder)";
  // Opening the folder is the real test of read permission: is_directory can succeed on a folder
  // whose entries may not be listed.
  fs::directory_iterator probe(fs::path(dir) / "Resources", ec);
  if (ec) return "the assets directory \"" + dir + "\" cannot be read: " + ec.message();
  return {};
}

// `shot FILE`: the current frame drawn on a software surface of the screen's size.
ScriptRunner::ShotFunction HeadlessShot() {
  // The outer shared_ptr makes the lambda copyable although it holds a unique_ptr, and all copies
  // draw on one surface. It starts empty, so a run that takes no shots creates none.
  auto surface = std::make_shared<std::unique_ptr<OffscreenSurface>>();
  return [surface](const std::string& file, std::string& error) {
    // The surface is reused from shot to shot and rebuilt only when the screen size has changed
    // since the last one.
    if (!*surface || (*surface)->Width() != Screen::width || (*surface)->Height() != Screen::height)
      *surface = std::make_unique<OffscreenSurface>(Screen::width, Screen::height);
    return (*surface)->WriteScenePng(file, error);
  };
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  char end = 0;
  // The extra %c catches trailing text: "540x960" converts 2 items and passes, "540x960p" converts
  // 3 and "540" only 1, so both are refused. The outputs may be written even when the result is
  // false.
  return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &end) == 2 && width >= 1 && height >= 1 &&
         width <= 16384 && height <= 16384;
}

// Why the game cannot start: on stderr, and for the game in a window (most often started from a
// desktop menu, where nobody reads stderr) in a message box as well.
void StartError(const std::string& text, bool window) {
  std::cerr << "emblemix: " << text << std::endl;
  if (window && MediaLibraries::Open(MediaLibrary::Sdl))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "EMBLEMIX cannot start", text.c_str(), nullptr);
}

std::unique_ptr<GameHost> OpenHost(const HostOptions& options, bool window) {
  std::string error;
  auto host = GameHost::Open(options, error);
  if (!host) StartError(error, window);
  return host;
}

int RunWindowed(const Options& options) {
  WindowOptions window;
  ParseWindowSize(options.window, window.width, window.height);
  window.fullscreen = options.fullscreen;
  window.screenshotDir = options.screenshotDir;
  window.iconFile = (std::filesystem::path(options.host.assetsDir) / "Resources" / "UI" / "icon_game.png").string();
#ifdef __EMSCRIPTEN__
  auto audio = std::make_shared<OpenAlAudioBackend>();  // the page's audio starts on its main thread
#else
  // The sound device opens while the game and its first scene are made.
  auto audio = std::make_shared<OpeningAudioBackend>([] { return std::make_shared<OpenAlAudioBackend>(); });
#endif
  auto game = OpenHost(options.host, true);
  if (!game) return 1;
#ifndef __EMSCRIPTEN__
  // The pictures decoded until the first frame shows (the scene's build decodes some) are kept
  // for the next start; the window's loop finishes the cache then. The page has no disk for it.
  PictureCache::SetFolder((std::filesystem::path(Application::temporaryCachePath()) / "pictures").string());
#endif
  Engine& engine = game->GetEngine();
  engine.services.Set<AudioBackend>(audio);
  Application::SetLaunchBrowser(true);
  RegisterScenes(engine);
  engine.LoadSceneNow(SceneIndex(options.scene));
#ifndef __EMSCRIPTEN__
  audio->Wait();  // the window's start sets environment variables for SDL
#endif
  audio.reset();  // the engine's services hold it
  auto end = [&engine] {
    if (!engine.HasQuit()) {
      engine.RequestQuit();
      engine.Tick(0.0f);
    }
    engine.services.Set<AudioBackend>(nullptr);
  };
#ifdef __EMSCRIPTEN__
  // The page runs the loop after main has returned: the game must outlive this call.
  static std::unique_ptr<GameHost> running;
  running = std::move(game);
  return RunWindow(*running, window, [end] {
    end();
    // The page stays: say what happened instead of leaving the last picture standing.
    EM_ASM({ Module.setStatus('EMBLEMIX has closed. Reload the page to play again.'); });
  });
#else
  int status = RunWindow(*game, window);
  end();
  return status;
#endif
}

int RunHeadless(const Options& options) {
  HostOptions host = options.host;
  host.logToStderr = false;
  // Every log line goes to stdout while the runner drives the game, from the start: what the
  // stores say while opening is often the line that matters. The autoplay's own lines would
  // drown in them, so it shows errors only.
  bool quiet = options.autoplay;
  int sink = Debug::AddSink([quiet](LogLevel level, std::string_view text) {
    if (quiet && level != LogLevel::ERROR) return;
    std::cout << (level == LogLevel::ERROR ? "error: " : "log: ") << text << '\n';
  });
  // Back to back, a run comes out the same every time: background results keep to game time and
  // an unseeded run takes a fixed seed.
  BackgroundWork::SetLockstep(options.fast);
  if (options.fast && !host.seed) host.seed = 1;
  auto game = OpenHost(host, false);
  if (!game) {
    Debug::RemoveSink(sink);
    return 1;
  }
  Engine& engine = game->GetEngine();
  if (options.sound) engine.services.Set<AudioBackend>(std::make_shared<OpenAlAudioBackend>());
  RegisterScenes(engine);
  engine.LoadSceneNow(SceneIndex(options.scene));
  ScriptRunner runner(engine, options.step, !options.fast, std::cout, std::cerr);
  runner.SetShotFunction(HeadlessShot());
  runner.AddDumpSection("game", [] { return GameScene::Dump(); });
  runner.AddDumpSection("config", [] { return RemoteConfigDump(); });
  int status = 0;
  if (options.autoplay) {
    AutoplayOptions play;
    play.levels = options.levels;
    if (options.host.seed) play.seed = *options.host.seed;
    status = Autoplay(engine, runner, std::cout, play).Run();
  } else if (!options.script.empty()) {
    status = runner.RunFile(options.script);
  } else {
    std::cout << "log: running headless with no script; press Ctrl+C to stop" << std::endl;
    while (!engine.HasQuit()) runner.Frames(ScriptRunner::MAX_FRAMES);
  }
  if (!engine.HasQuit()) {
    engine.RequestQuit();
    engine.Tick(options.step);
  }
  Debug::RemoveSink(sink);
  engine.services.Set<AudioBackend>(nullptr);
  std::cout.flush();
  return status;
}

// Usage errors: one line on stderr and status 2; --help and --version: stdout and status 0.
int UsageError(const std::string& message) {
  std::cerr << "emblemix: " << message << " (emblemix --help lists the options)" << std::endl;
  return 2;
}

int ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::string message = e.what();
    for (char& c : message)
      if (c == '\n') c = ' ';
    return UsageError(message);
  }
  return -1;
}

constexpr const char* kModes = R"(Modes:
  emblemix [options]                         the game in a window (with no display: the headless autoplay)
  emblemix --headless [options]              no window, paced to real time; --fast runs frames back to back
  emblemix --headless --script FILE          drive the game from a script of commands
  emblemix --headless --autoplay [--levels N]  play the quiz like a person, one line per level
  emblemix validate TABLE [--order ORDER] [--assets DIR]  check a question table before publishing it

Headless runs keep nothing: they play on a temporary data directory unless --data-dir is given.
Without --data-dir the window keeps progress in $XDG_DATA_HOME/emblemix, settings.json in
$XDG_CONFIG_HOME/emblemix, the log in $XDG_STATE_HOME/emblemix and caches in $XDG_CACHE_HOME/emblemix.
Exit status: 0 done, 1 the game could not run, 2 a usage or script error.
)";
}  // namespace

#ifdef __EMSCRIPTEN__
// For the page's console and the browser test: "dump" gives the game's state as the script
// runner's dump does, "where NAME" the point (in the canvas's pixels) a tap on that button hits,
// or null when nothing of that name can be tapped now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* emblemix_probe(const char* what) {
  static std::string answer;
  std::string query = what ? what : "";
  nlohmann::json result = nullptr;
  if (query == "dump") {
    result = {{"game", GameScene::Dump()}, {"screen", {Screen::width, Screen::height}}};
  } else if (query.rfind("where ", 0) == 0) {
    auto targets = ScriptRunner::TapTargets(Engine::Current(), query.substr(6));
    if (!targets.empty()) {
      glm::vec2 point = UiSystem::ScreenCenter(targets[0]);
      result = {point.x, point.y};
    }
  }
  answer = result.dump();
  return answer.c_str();
}

// The browser's back button, as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void emblemix_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
}
#endif

int main(int argc, char** argv) {
  CLI::App app{"EMBLEMIX, a logo quiz", "emblemix"};
  app.set_version_flag("--version", "emblemix " + Application::version());
  app.footer(kModes);
  Options options;
  options.host.assetsDir = DefaultAssets();
  const CLI::Validator sceneName(
      [](std::string& value) {
        return SceneIndex(value) < 0 ? "there is no scene \"" + value + "\" (" + SceneNames() + ")" : std::string();
      },
      "SCENE");
  const CLI::Validator windowSize(
      [](std::string& value) {
        int w = 0, h = 0;
        return ParseWindowSize(value, w, h) ? std::string()
                                            : "\"" + value + "\" is not WIDTHxHEIGHT (1 to 16384 each, e.g. 540x960)";
      },
      "WxH");
  const CLI::Validator stepRange(
      [](std::string& value) {
        char* end = nullptr;
        double step = std::strtod(value.c_str(), &end);
        if (value.empty() || *end) return "\"" + value + "\" is not a number of seconds";
        return step >= 0.0001 && step <= 1 ? std::string()
                                           : value + " is outside the range 0.0001 to 1 (seconds)";
      },
      "SECONDS");
  const CLI::Validator levelRange(
      [](std::string& value) {
        char* end = nullptr;
        long levels = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end) return "\"" + value + "\" is not a whole number";
        return levels >= 0 && levels <= 1000000 ? std::string() : value + " is outside the range 0 to 1000000";
      },
      "N");
  const CLI::Validator remoteAddress(
      [](std::string& value) {
        return DesktopRemoteConfig::IsSupportedAddress(value)
                   ? std::string()
                   : "\"" + value + "\" has an unsupported scheme (http, https or file)";
      },
      "URL");
  app.add_flag("--headless", options.headless, "Run without a window");
  app.add_flag("--fast", options.fast,
               "Headless: run frames back to back; background results arrive at the same game time on every run");
  app.add_option("--script", options.script, "Headless: run the commands of FILE")->check(CLI::ExistingFile);
  app.add_option("--data-dir", options.host.dataDir, "Keep everything of the run (progress, settings, log, caches) in DIR");
  app.add_option("--assets", options.host.assetsDir, "The generated assets directory");
  app.add_option("--seed", options.host.seed, "Seed of the random numbers");
  app.add_option("--lang", options.host.lang, "System language the game sees")->check(CLI::IsMember({"es", "en"}));
  app.add_flag("--offline", options.host.offline, "Start with the network unreachable");
  app.add_option("--step", options.step, "Fixed frame step in seconds (default 1/60)")->check(stepRange);
  app.add_option("--scene", options.scene, "Scene to start in, by name or index: " + SceneNames())->check(sceneName);
  app.add_option("--remote-config", options.host.remoteConfig, "Address (http, https, file) of the remote configuration JSON")
      ->check(remoteAddress);
  app.add_option("--window", options.window, "Window size in points (default 540x960)")->check(windowSize);
  app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  app.add_option("--screenshot-dir", options.screenshotDir,
                 "Window: write a PNG into DIR whenever the open windows (or, before the game has any, the picture) change");
  app.add_flag("--sound", options.sound, "Headless: play sound on the sound card instead of silently");
  app.add_flag("--autoplay", options.autoplay, "Headless: play the quiz like a person and print each level");
  app.add_option("--levels", options.levels, "Autoplay: stop after N levels (default 0: play to the end)")->check(levelRange);

  // emblemix validate TABLE [--order ORDER] [--assets DIR]: the makers' check of a question table.
  CLI::App* validate = app.add_subcommand("validate", "Check a question table the way the game reads it");
  std::string table;
  std::optional<std::string> order;
  std::string validateAssets = DefaultAssets();
  validate->add_option("table", table, "The question table")->required()->check(CLI::ExistingFile);
  validate->add_option("--order", order, "The question order")->check(CLI::ExistingFile);
  validate->add_option("--assets", validateAssets, "The assets directory to check pictures in");
  validate->footer("One line for each problem, with its row or order entry, then a summary line.\n"
                   "Exit status: 0 nothing to report, 1 problems found or a file that cannot be read, 2 a usage error.");
  if (int status = ParseCommandLine(app, argc, argv); status >= 0) return status;

  bool headless = options.headless || !options.script.empty() || options.autoplay;
  bool windowAsked = app.count("--window") || options.fullscreen || !options.screenshotDir.empty();
  if (!validate->parsed() && headless && windowAsked)
    return UsageError("--window, --fullscreen and --screenshot-dir are for the window; they do not go with "
                      "--headless, --script or --autoplay");
  bool window = !validate->parsed() && !headless && HasDisplay();

  const std::string& assets = validate->parsed() ? validateAssets : options.host.assetsDir;
  if (std::string problem = AssetsProblem(assets); !problem.empty()) {
    StartError(problem + " (--assets names it)", window);
    return 1;
  }
  if (validate->parsed()) return RunValidate(table, order, validateAssets, std::cout);
  if (!headless && !HasDisplay()) {
    if (windowAsked) {
      std::cerr << "emblemix: there is no display here, so no window can open (--headless runs without one)" << std::endl;
      return 1;
    }
    std::cout << "There is no display here, so no window can open; playing the headless autoplay instead,\n"
                 "on a temporary data directory (a saved game is not touched).\n";
    options.autoplay = headless = true;
  }
  if (app.count("--levels") && !options.autoplay) return UsageError("--levels counts the autoplay's levels: it needs --autoplay");
#ifdef __EMSCRIPTEN__
  // In the page everything is kept in the folder the browser's storage backs.
  if (!headless && options.host.dataDir.empty()) {
    options.host.dataDir = Browser::DATA_DIR;
    if (!Browser::StorageAvailable())
      std::cerr << "emblemix: the browser keeps no storage for this page; progress lasts until it closes" << std::endl;
  }
#endif
  std::optional<TemporaryDataDirectory> temporary;
  if (headless && options.host.dataDir.empty()) {
    temporary.emplace();
    if (temporary->Path().empty()) {
      std::cerr << "emblemix: cannot make a temporary data directory in " << std::filesystem::temp_directory_path()
                << " (--data-dir names one)" << std::endl;
      return 1;
    }
    options.host.dataDir = temporary->Path();
    temporary->RemoveOnSignals();
  }
  return headless ? RunHeadless(options) : RunWindowed(options);
}
