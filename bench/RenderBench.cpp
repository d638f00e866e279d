// Cost of drawing: one frame of the widgets scene on the offscreen software surface at the
// reference size and at the default window size, the draw-list build alone, and a label's text
// with and without the rendered-text cache. Run with --benchmark_repetitions=N to get medians.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "scenes/WidgetsScene.h"

#ifndef EMBLEMIX_ASSETS_DIR
#define EMBLEMIX_ASSETS_DIR "build/release/assets"
#endif

namespace {
// The widgets scene laid out for a screen of w x h pixels.
struct WidgetsWorld {
  Engine engine;
  WidgetsWorld(int w, int h) {
    Debug::SetStderr(false);
    const char* assets = std::getenv("EMBLEMIX_ASSETS");
    Resources::SetAssetsDirectory(assets ? assets : EMBLEMIX_ASSETS_DIR);
    Screen::width = w;
    Screen::height = h;
    InstallUi(engine);
    RegisterWidgetsScene(engine, 50);
    engine.LoadSceneNow(50);
    engine.Tick(1.0f / 60);
  }
};

void BM_WidgetsFrame(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  WidgetsWorld world(w, h);
  OffscreenSurface surface(w, h);
  std::vector<DrawCommand> commands = DrawList::Build();
  surface.Draw(commands);  // textures and text are made once, as a window's first frame does
  for (auto _ : state) surface.Draw(commands);
  state.counters["commands"] = double(commands.size());
}
BENCHMARK(BM_WidgetsFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

void BM_WidgetsDrawListBuild(benchmark::State& state) {
  WidgetsWorld world(540, 960);
  for (auto _ : state) benchmark::DoNotOptimize(DrawList::Build());
}
BENCHMARK(BM_WidgetsDrawListBuild)->Unit(benchmark::kMicrosecond);

// A two-line Spanish label, 44 reference pixels at the window size.
void BM_Text(benchmark::State& state) {
  bool cached = state.range(0) != 0;
  Screen::width = 540;
  Screen::height = 960;
  OffscreenSurface surface(540, 960);
  DrawCommand c;
  c.kind = DrawCommand::Kind::TEXT;
  c.text = "¿Cuál es este emblema? ¡Acierta y gana monedas!";
  c.fontPixels = 22;
  c.wrapWidth = 380;
  c.alignment = TextAnchor::MIDDLE_CENTER;
  c.dest = {{80, 400}, {460, 480}};
  c.pivot = c.dest.Center();
  c.color = {0.1f, 0.1f, 0.2f, 1.0f};
  TextRenderer& texts = surface.Renderer().Texts();
  texts.SetCaching(cached);
  texts.Get(c);
  for (auto _ : state) benchmark::DoNotOptimize(texts.Get(c).texture);
}
BENCHMARK(BM_Text)->Arg(1)->Arg(0)->ArgNames({"cached"})->Unit(benchmark::kMicrosecond);
}  // namespace
