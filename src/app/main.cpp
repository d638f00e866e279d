// The emblemix executable: the window, the headless runner and the maker's tools.
#include <cstdlib>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>

#include "platform/core/Debug.h"
#include "platform/runner/GameHost.h"
#include "platform/runner/ScriptRunner.h"
#include "quiz/ContentValidator.h"
#include "scenes/SampleScene.h"

namespace {
struct Options {
  HostOptions host;
  bool headless = false;
  bool fast = false;
  float step = 1.0f / 60;
  std::string script;
  std::string scene;
};

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void RegisterScenes(Engine& engine) { RegisterSampleScene(engine, 0); }

int FirstScene(Engine& engine, const std::string& scene) {
  (void)engine;
  (void)scene;
  return 0;
}

int RunHeadless(const Options& options) {
  HostOptions host = options.host;
  host.logToStderr = false;
  GameHost game(host);
  Engine& engine = game.GetEngine();
  // Every log line goes to stdout while the runner drives the game.
  int sink = Debug::AddSink([](LogLevel level, std::string_view text) {
    std::cout << (level == LogLevel::ERROR ? "error: " : "log: ") << text << '\n';
  });
  RegisterScenes(engine);
  engine.LoadSceneNow(FirstScene(engine, options.scene));
  ScriptRunner runner(engine, options.step, !options.fast, std::cout);
  int status = 0;
  if (!options.script.empty()) {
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
  std::cout.flush();
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"EMBLEMIX, a logo quiz"};
  Options options;
  options.host.assetsDir = EMBLEMIX_DEFAULT_ASSETS;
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

  // emblemix validate TABLE [--order ORDER] [--assets DIR]: the makers' check of a question table.
  CLI::App* validate = app.add_subcommand("validate", "Check a question table the way the game reads it");
  std::string table;
  std::optional<std::string> order;
  std::string validateAssets = EMBLEMIX_DEFAULT_ASSETS;
  validate->add_option("table", table, "The question table")->required()->check(CLI::ExistingFile);
  validate->add_option("--order", order, "The question order")->check(CLI::ExistingFile);
  validate->add_option("--assets", validateAssets, "The assets directory to check pictures in");
  CLI11_PARSE(app, argc, argv);
  if (validate->parsed()) return RunValidate(table, order, validateAssets, std::cout);

  if (options.headless || !options.script.empty()) return RunHeadless(options);
  if (!HasDisplay()) {
    std::cout << "There is no display here, so no window can open. Run headless instead:\n"
              << "  " << argv[0] << " --headless --script FILE\n";
    return 0;
  }
  std::cout << "The window front end is not built yet; run headless: " << argv[0] << " --headless\n";
  return 0;
}
