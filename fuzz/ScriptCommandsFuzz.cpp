// Script lines from anywhere against the sample scene: every line runs or is a script error.
// Inputs that would only spend time (long but valid waits) are left out; counts beyond the
// runner's range still go in, as they must be refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SampleScene.h"

namespace {
constexpr float STEP = 1.0f / 60;
constexpr double MOST_FRAMES_TRIED = 120;

struct World {
  std::unique_ptr<Engine> engine;
  void Fresh() {
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->services.Set<PreferencesStore>(std::make_shared<MemoryPreferences>());
    InstallUi(*engine);
    RegisterSampleScene(*engine, 0);
    engine->LoadSceneNow(0);
  }
};

bool OnlySpendsTime(const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    size_t at = line.find_first_not_of(" \t\r");
    if (at == std::string::npos) continue;
    bool frames = line.compare(at, 6, "frames") == 0, wait = line.compare(at, 4, "wait") == 0;
    if (!frames && !wait) continue;
    double value = std::strtod(line.c_str() + at + (frames ? 6 : 4), nullptr);
    double count = wait ? value / STEP : value;
    if (count > MOST_FRAMES_TRIED && count <= ScriptRunner::MAX_FRAMES) return true;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world = [] {
    Debug::SetStderr(false);
    World w;
    w.Fresh();
    return w;
  }();
  std::string script(reinterpret_cast<const char*>(data), size);
  if (OnlySpendsTime(script)) return 0;
  if (world.engine->HasQuit()) world.Fresh();
  std::istringstream in(script);
  std::ostringstream out;
  ScriptRunner runner(*world.engine, STEP, false, out);
  int status = runner.Run(in);
  if (status != 0 && status != 2) std::abort();
  return 0;
}
