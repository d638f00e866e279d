// The emblemix executable: the window, the headless runner and the maker's tools.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "platform/app/Application.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "config/RemoteConfigMain.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/TextRenderer.h"
#include "platform/runner/GameHost.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/window/WindowLoop.h"
#include "quiz/ContentValidator.h"
#include "scenes/SampleScene.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "scenes/MediaBoardScene.h"
#include "scenes/WidgetsScene.h"

namespace {
// What the remote configuration holder has read, for scripts and makers checking a server.
nlohmann::json RemoteConfigDump() {
  RemoteConfigMain* config = RemoteConfigMain::instance;
  if (!config) return nullptr;
  return {{"updateValues", config->updateValues},     {"dependencyFailed", config->dependencyFailed},
          {"version", config->version},               {"versionRemote", config->versionRemote},
          {"winReward", config->winReward},           {"bombs", config->bombs},
          {"lupa", config->lupa},                     {"frecuenciaRegalo", config->frecuenciaRegalo},
          {"soloFuncionaConConexion", config->soloFuncionaConConexion},
          {"orderEntries", config->order ? config->order->size() : 0}};
}
struct Options {
  HostOptions host;
  bool headless = false;
  bool fast = false;
  float step = 1.0f / 60;
  std::string script;
  std::string scene;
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
constexpr SceneEntry kScenes[] = {{STARTUP_SCENE_INDEX, STARTUP_SCENE_NAME},
                                   {GameScene::INDEX, GameScene::NAME},
                                   {kSampleScene, "sample"},
                                   {50, "widgets"},
                                   {51, "mediaboard"}};

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void RegisterScenes(Engine& engine) {
  RegisterStartupScene(engine);
  GameScene::Register(engine);
  RegisterSampleScene(engine, kSampleScene);
  RegisterWidgetsScene(engine, 50);
  RegisterMediaBoardScene(engine, 51);
}

int FirstScene(Engine& engine, const std::string& scene) {
  (void)engine;
  // Every launch begins in the start-up scene, as on the phone.
  if (scene.empty()) return STARTUP_SCENE_INDEX;
  for (const SceneEntry& entry : kScenes)
    if (scene == entry.name || scene == std::to_string(entry.index)) return entry.index;
  Debug::LogError("There is no scene \"" + scene + "\"; starting in the start-up scene.");
  return STARTUP_SCENE_INDEX;
}

// The assets: those installed beside the binary (<prefix>/share/emblemix/assets) when there are
// any, else the build's own.
std::string DefaultAssets() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path installed = std::filesystem::path(base) / ".." / "share" / "emblemix" / "assets";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(installed / "Resources", ec)) return installed.lexically_normal().string();
  }
  return EMBLEMIX_DEFAULT_ASSETS;
}

// The font named in <data dir>/settings.json ("font": a file or a fontconfig name), if any.
void ApplyFontSetting() {
  std::ifstream file(std::filesystem::path(Application::persistentDataPath()) / "settings.json");
  if (!file) return;
  auto settings = nlohmann::json::parse(file, nullptr, false);
  if (settings.is_object() && settings.contains("font") && settings["font"].is_string())
    TextRenderer::SetFontPreference(settings["font"].get<std::string>());
}

// `shot FILE`: the current frame drawn on a software surface of the screen's size.
ScriptRunner::ShotFunction HeadlessShot() {
  auto surface = std::make_shared<std::unique_ptr<OffscreenSurface>>();
  return [surface](const std::string& file, std::string& error) {
    if (!*surface || (*surface)->Width() != Screen::width || (*surface)->Height() != Screen::height)
      *surface = std::make_unique<OffscreenSurface>(Screen::width, Screen::height);
    return (*surface)->WriteScenePng(file, error);
  };
}

int RunWindowed(const Options& options) {
  WindowOptions window;
  if (std::sscanf(options.window.c_str(), "%dx%d", &window.width, &window.height) != 2 || window.width < 1 ||
      window.height < 1) {
    std::cerr << "--window takes WIDTHxHEIGHT, e.g. 540x960\n";
    return 2;
  }
  window.fullscreen = options.fullscreen;
  window.screenshotDir = options.screenshotDir;
  GameHost game(options.host);
  Engine& engine = game.GetEngine();
  ApplyFontSetting();
  engine.services.Set<AudioBackend>(std::make_shared<OpenAlAudioBackend>());
  Application::SetLaunchBrowser(true);
  RegisterScenes(engine);
  engine.LoadSceneNow(FirstScene(engine, options.scene));
  int status = RunWindow(game, window);
  if (!engine.HasQuit()) {
    engine.RequestQuit();
    engine.Tick(0.0f);
  }
  engine.services.Set<AudioBackend>(nullptr);
  return status;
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
  GameHost game(host);
  Engine& engine = game.GetEngine();
  ApplyFontSetting();
  if (options.sound) engine.services.Set<AudioBackend>(std::make_shared<OpenAlAudioBackend>());
  RegisterScenes(engine);
  engine.LoadSceneNow(FirstScene(engine, options.scene));
  ScriptRunner runner(engine, options.step, !options.fast, std::cout);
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
    while (!engine.HasQuit()) runner.Frames(1);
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
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"EMBLEMIX, a logo quiz"};
  Options options;
  options.host.assetsDir = DefaultAssets();
  app.add_flag("--headless", options.headless, "Run without a window");
  app.add_flag("--fast", options.fast, "Headless: run frames back to back instead of in real time");
  app.add_option("--script", options.script, "Headless: run the commands of FILE")->check(CLI::ExistingFile);
  app.add_option("--data-dir", options.host.dataDir, "Where progress, logs and caches are kept");
  app.add_option("--assets", options.host.assetsDir, "The generated assets directory");
  app.add_option("--seed", options.host.seed, "Seed of the random numbers");
  app.add_option("--lang", options.host.lang, "System language the game sees")->check(CLI::IsMember({"es", "en"}));
  app.add_flag("--offline", options.host.offline, "Start with the network unreachable");
  app.add_option("--step", options.step, "Fixed frame step in seconds")->check(CLI::PositiveNumber);
  app.add_option("--scene", options.scene, "Scene to start in (name or index)");
  app.add_option("--remote-config", options.host.remoteConfig, "Address of the remote configuration JSON");
  app.add_option("--window", options.window, "Window size in points, WIDTHxHEIGHT (default 540x960)");
  app.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
  app.add_option("--screenshot-dir", options.screenshotDir,
                 "Window: write a PNG into DIR whenever the open windows (or, before the game has any, the picture) change");
  app.add_flag("--sound", options.sound, "Headless: play sound on the sound card instead of silently");
  app.add_flag("--autoplay", options.autoplay, "Headless: play the quiz like a person and print each level");
  app.add_option("--levels", options.levels, "Autoplay: stop after N levels (default: play to the end)")
      ->check(CLI::NonNegativeNumber);

  // emblemix validate TABLE [--order ORDER] [--assets DIR]: the makers' check of a question table.
  CLI::App* validate = app.add_subcommand("validate", "Check a question table the way the game reads it");
  std::string table;
  std::optional<std::string> order;
  std::string validateAssets = DefaultAssets();
  validate->add_option("table", table, "The question table")->required()->check(CLI::ExistingFile);
  validate->add_option("--order", order, "The question order")->check(CLI::ExistingFile);
  validate->add_option("--assets", validateAssets, "The assets directory to check pictures in");
  CLI11_PARSE(app, argc, argv);
  if (validate->parsed()) return RunValidate(table, order, validateAssets, std::cout);

  if (options.headless || !options.script.empty() || options.autoplay) return RunHeadless(options);
  if (!HasDisplay()) {
    std::cout << "There is no display here, so no window can open; playing headless instead.\n";
    options.autoplay = true;
    return RunHeadless(options);
  }
  return RunWindowed(options);
}
