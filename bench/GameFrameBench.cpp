// Cost of the game's own frame, headless: frames back to back with the game window open (a level
// showing, its timer running), and the whole autoplay (start-up, menu, levels, win windows) per
// frame it runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Autoplay.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/runner/GameHost.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/ui/UiSystem.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"

#ifndef EMBLEMIX_ASSETS_DIR
#define EMBLEMIX_ASSETS_DIR "build/release/assets"
#endif

namespace fs = std::filesystem;

namespace {
constexpr float STEP = 1.0f / 60;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A game process as the executable makes it (no remote configuration address), on a fresh data folder.
struct GameProcess {
  fs::path dataDir;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<ScriptRunner> runner;
  std::ostringstream out;

  GameProcess() {
    std::string pattern = (fs::temp_directory_path() / "emblemix-frame-bench-XXXXXX").string();
    dataDir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "emblemix-frame-bench";
    HostOptions options;
    options.dataDir = dataDir.string();
    const char* assets = std::getenv("EMBLEMIX_ASSETS");
    options.assetsDir = assets ? assets : EMBLEMIX_ASSETS_DIR;
    options.seed = 7;
    options.logToStderr = false;
    options.lang = "en";
    std::string error;
    host = GameHost::Open(options, error);
    if (!host) std::abort();  // the data folder is fresh: nothing else can hold it
    RegisterStartupScene(host->GetEngine());
    GameScene::Register(host->GetEngine());
    runner = std::make_unique<ScriptRunner>(host->GetEngine(), STEP, false, out);
  }
  ~GameProcess() {
    runner.reset();
    host.reset();
    fs::remove_all(dataDir);
  }
  Engine& engine() { return host->GetEngine(); }
  // Taps through the start-up, the consent form and the menu as a player would, until a level shows.
  // The start-up waits on the services' threads, so between polls the wall clock runs too.
  bool OpenGameWindow() {
    for (int poll = 0; poll < 4000; ++poll) {
      GameManager* gm = GameManager::instance;
      if (gm && GameManager::IsOpen(gm->partidaWindow) && ScriptRunner::TapTargets(engine(), "1").size() == 1)
        return true;
      UiSystem::ComputeLayout();
      for (const char* name : {"consentAccept", "adClose", "disclaimerAccept", "updateLater", "rateLater", "playButton"})
        if (auto targets = ScriptRunner::TapTargets(engine(), name); targets.size() == 1) {
          engine().QueueTap(UiSystem::ScreenCenter(targets[0]));
          break;
        }
      runner->Frames(3);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

void BM_GameWindowFrame(benchmark::State& state) {
  GameProcess game;
  game.engine().LoadSceneNow(STARTUP_SCENE_INDEX);
  if (!game.OpenGameWindow()) {
    std::string why = "the game window did not open: " + game.runner->Dump().dump();
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) game.engine().Tick(STEP);
  if (!GameManager::IsOpen(GameManager::instance->partidaWindow)) state.SkipWithError("the game window closed");
  state.counters["objects"] = double(game.engine().AllObjects().size());
}

// Frames back to back on the game scene's first screen (the main menu under the consent form),
// once its opening animations are over: the screen a paced run idles on.
void BM_MenuFrame(benchmark::State& state) {
  GameProcess game;
  game.engine().LoadSceneNow(GameScene::INDEX);
  game.runner->Advance(3.0);
  if (!GameManager::instance) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  for (auto _ : state) game.engine().Tick(STEP);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(2400)->Repetitions(5)->ReportAggregatesOnly(true);

// The layout alone, on the same screen.
void BM_GameWindowLayout(benchmark::State& state) {
  GameProcess game;
  game.engine().LoadSceneNow(STARTUP_SCENE_INDEX);
  if (!game.OpenGameWindow()) {
    state.SkipWithError("the game window did not open");
    return;
  }
  for (auto _ : state) UiSystem::ComputeLayout();
}
BENCHMARK(BM_GameWindowLayout)->Unit(benchmark::kMicrosecond);
// 2,400 frames are 40 s of play, inside the level's 60 s timer.
BENCHMARK(BM_GameWindowFrame)->Unit(benchmark::kMicrosecond)->Iterations(2400)->Repetitions(5)->ReportAggregatesOnly(true);

// A software-drawn frame of the game window at the default window size while the level's timer
// runs: each iteration steps the game until a frame changes a whole pixel (the timer bar, the
// seconds) and times drawing that frame (draw list and drawing, main thread CPU), drawn where it
// changed (changed:1) or whole (changed:0).
void BM_GameWindowDrawnFrame(benchmark::State& state) {
  bool changedOnly = state.range(0) != 0;
  Screen::width = 540;
  Screen::height = 960;
  GameProcess game;
  game.engine().LoadSceneNow(STARTUP_SCENE_INDEX);
  if (!game.OpenGameWindow()) {
    state.SkipWithError("the game window did not open");
    return;
  }
  for (int settle = 0; settle < 180; ++settle) game.engine().Tick(STEP);  // the window's opening animations
  OffscreenSurface surface(540, 960);
  SdlRenderer& renderer = surface.Renderer();
  // One list for every frame, as the window keeps it.
  std::vector<DrawCommand> commands;
  DrawList::Build(commands);
  renderer.Draw(commands);
  double pixels = 0.0, ticks = 0.0;
  for (auto _ : state) {
    for (int tick = 0; tick < 600; ++tick) {
      game.engine().Tick(STEP);
      ticks += 1.0;
      double start = ThreadCpuSeconds();
      if (!changedOnly) renderer.Changes().Forget();
      DrawList::Build(commands);
      bool drew = renderer.Draw(commands);
      double cpu = ThreadCpuSeconds() - start;
      if (drew) {
        state.SetIterationTime(cpu);
        pixels += double(renderer.Drawn().w) * double(renderer.Drawn().h);
        break;
      }
    }
  }
  if (!GameManager::IsOpen(GameManager::instance->partidaWindow)) state.SkipWithError("the game window closed");
  state.counters["pixels_drawn"] = pixels / double(state.iterations());
  state.counters["frames_per_drawn"] = ticks / double(state.iterations());
  Screen::width = 1080;
  Screen::height = 1920;
}
BENCHMARK(BM_GameWindowDrawnFrame)->ArgNames({"changed"})->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_AutoplayFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<GameProcess>();
    // The game scene itself: the start-up waits on the services' threads, which frames run back
    // to back would outpace.
    game->engine().LoadSceneNow(GameScene::INDEX);
    int first = Time::frameCount;
    AutoplayOptions play;
    play.levels = 5;
    Autoplay autoplay(game->engine(), *game->runner, game->out, play);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ThreadCpuSeconds();
    int status = autoplay.Run();
    double cpu = ThreadCpuSeconds() - cpuStart;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int frames = Time::frameCount - first;
    state.SetIterationTime(seconds / std::max(frames, 1));
    state.counters["frames"] = frames;
    // On a busy machine the wall clock also counts time the thread waited for a core.
    state.counters["cpu_us_per_frame"] = cpu * 1e6 / std::max(frames, 1);
    if (status != 0) {
      state.SkipWithError(game->out.str().c_str());
      break;
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
// One whole autoplay of five levels per iteration; the time is per frame.
BENCHMARK(BM_AutoplayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
