// What analytics cost: a LogEvent on the game loop (all a frame ever pays), and the events a
// second one delivery thread carries from a full outbox: to a stand-in that takes each batch at
// once (the thread's own work: reading the outbox, making the rows), or with
// EMBLEMIX_WAREHOUSE_URL set, over HTTP to that endpoint (scripts/warehouse's nginx and
// ClickHouse). The stand-in also reports the bytes a row takes on the wire.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fstream>

#include "platform/core/Debug.h"
#include "platform/services/JsonLinesAnalytics.h"

namespace fs = std::filesystem;

namespace {
struct BenchDir {
  std::string path;
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "emblemix-analytics-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : fs::temp_directory_path().string();
  }
  ~BenchDir() { fs::remove_all(path); }
};

void BM_AnalyticsLogEvent(benchmark::State& state) {
  BenchDir dir;
  JsonLinesAnalytics analytics(dir.path);
  int level = 0;
  for (auto _ : state) analytics.LogEvent("level_start", {{"level", std::to_string(++level % 500 + 1)}});
  analytics.Flush();
}
BENCHMARK(BM_AnalyticsLogEvent);

void BM_AnalyticsDelivery(benchmark::State& state) {
  Debug::SetStderr(false);
  const int events = 8000;  // within the outbox's bound
  std::atomic<uint64_t> rows{0}, bytes{0};
  const char* external = std::getenv("EMBLEMIX_WAREHOUSE_URL");
  std::string address = external ? external : "http://stand-in/events";
  uint64_t delivered = 0, sentBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchDir dir;
    {  // A full outbox, as after days offline.
      JsonLinesAnalytics writer(dir.path);
      for (int i = 0; i < events; ++i) writer.LogEvent("level_start", {{"level", std::to_string(i % 500 + 1)}});
    }
    uint64_t before = rows;
    uint64_t bytesBefore = bytes;
    state.ResumeTiming();
    AnalyticsOptions options;
    options.fixedAddress = address;
    if (!external)
      options.post = [&](const std::string&, const std::string& body, const HttpOptions&) {
        uint64_t n = 0;
        for (char c : body) n += c == '\n';
        bytes += body.size();
        rows += n;
        HttpResponse ok;
        ok.status = 204;
        return ok;
      };
    JsonLinesAnalytics analytics(dir.path, options);
    analytics.SetConsent(true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    if (external) {
      // The warehouse does not count for us: the cursor says when everything is in.
      while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(fs::path(dir.path) / "analytics-state.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"delivered\":" + std::to_string(events)) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    } else {
      while (rows - before < uint64_t(events) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    delivered += events;
    sentBytes += bytes - bytesBefore;
  }
  state.SetItemsProcessed(int64_t(delivered));
  if (!external && delivered) state.counters["bytes_per_event"] = double(sentBytes) / double(delivered);
}
BENCHMARK(BM_AnalyticsDelivery)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}  // namespace
