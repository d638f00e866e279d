// Cost of a preferences write on a real file: a value that changes (one SQLite commit in WAL
// mode) against one that does not (a cache comparison only).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/prefs/SqlitePreferences.h"

namespace fs = std::filesystem;

namespace {
struct BenchDir {
  std::string path;
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "emblemix-prefs-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : fs::temp_directory_path().string();
  }
  ~BenchDir() { fs::remove_all(path); }
};

void BM_SetIntChanged(benchmark::State& state) {
  BenchDir dir;
  SqlitePreferences prefs(dir.path);
  int32_t value = 0;
  for (auto _ : state) prefs.SetInt("gold", ++value);
  if (!prefs.IsPersistent()) state.SkipWithError("store is not on a file");
}

void BM_SetIntUnchanged(benchmark::State& state) {
  BenchDir dir;
  SqlitePreferences prefs(dir.path);
  prefs.SetInt("gold", 7);
  for (auto _ : state) prefs.SetInt("gold", 7);
  if (!prefs.IsPersistent()) state.SkipWithError("store is not on a file");
}
}  // namespace

BENCHMARK(BM_SetIntChanged)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetIntUnchanged)->Repetitions(5)->ReportAggregatesOnly(true);
