// Cost of the frame itself: 1,000 objects whose components do nothing.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace {
struct Idle : Component {
  void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameOf1000IdleObjects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) GameObject::Create("o" + std::to_string(i))->AddComponent<Idle>();
  engine.Tick(1.0f / 60);
  for (auto _ : state) engine.Tick(1.0f / 60);
}
BENCHMARK(BM_FrameOf1000IdleObjects);
}  // namespace
