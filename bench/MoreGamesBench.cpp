// Cost of a served more-games list: frames back to back on the menu once a list of N entries has
// been read and built (icons named in the content pack, so nothing is downloaded). However long
// the list the server sends, a frame should cost about the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/runner/GameHost.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/sched/BackgroundWork.h"
#include "platform/ui/UiSystem.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "social/MoreGames.h"

#ifndef EMBLEMIX_ASSETS_DIR
#define EMBLEMIX_ASSETS_DIR "build/release/assets"
#endif

namespace fs = std::filesystem;

namespace {
constexpr float STEP = 1.0f / 60;

void BM_MenuFrameWithServedList(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "emblemix-list-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  fs::path dir = pattern;
  nlohmann::json items = nlohmann::json::array();
  for (int64_t i = 0; i < state.range(0); ++i)
    items.push_back({{"game", "Game " + std::to_string(i)}, {"urlIcon", "CrossPromo/siluetix"}, {"urlPlayStore", "https://store.example.com/x"}});
  std::ofstream(dir / "served.json") << nlohmann::json{{"cross_promotion", nlohmann::json{{"crossItems", items}}.dump()}}.dump();
  {
    HostOptions options;
    options.dataDir = (dir / "data").string();
    const char* assets = std::getenv("EMBLEMIX_ASSETS");
    options.assetsDir = assets ? assets : EMBLEMIX_ASSETS_DIR;
    options.seed = 7;
    options.logToStderr = false;
    options.remoteConfig = "file://" + (dir / "served.json").string();
    std::string error;
    std::unique_ptr<GameHost> host = GameHost::Open(options, error);
    if (!host) std::abort();
    RegisterStartupScene(host->GetEngine());
    GameScene::Register(host->GetEngine());
    BackgroundWork::SetLockstep(true);  // the served list is in before the menu, as in a --fast run
    std::ostringstream out;
    ScriptRunner runner(host->GetEngine(), STEP, false, out);
    // Through the start-up, which reads the served values before the game scene comes.
    Engine& engine = host->GetEngine();
    engine.LoadSceneNow(STARTUP_SCENE_INDEX);
    size_t built = 0;
    for (int poll = 0; poll < 2000 && built == 0; ++poll) {
      UiSystem::ComputeLayout();
      for (const char* name : {"consentAccept", "adClose", "disclaimerAccept", "updateLater", "rateLater"})
        if (auto targets = ScriptRunner::TapTargets(engine, name); targets.size() == 1) {
          engine.QueueTap(UiSystem::ScreenCenter(targets[0]));
          break;
        }
      runner.Frames(3);
      if (GameManager* gm = GameManager::instance) built = gm->moreGames->GetComponentsInChildren<MoreGames>(true).size();
    }
    runner.Advance(3.0);  // the menu's opening animations
    if (int64_t(built) != std::min<int64_t>(state.range(0), 200)) {
      state.SkipWithError(("the list was not built: " + std::to_string(built) + " entries").c_str());
    } else {
      for (auto _ : state) engine.Tick(STEP);
      state.counters["entries"] = double(built);
    }
    BackgroundWork::SetLockstep(false);
  }
  fs::remove_all(dir);
}
// 4: as long as the bundled list.
BENCHMARK(BM_MenuFrameWithServedList)->Arg(4)->Arg(200)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Iterations(600);
}  // namespace
