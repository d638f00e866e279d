// The script runner against the built-in sample scene, in process and through the real binary.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/SampleScene.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {
// The runner steps 1/60 s a frame, and its false argument leaves off the pacing that the
// ScriptRunnerPaced test turns on. It is declared last because it is built from world and out.
class ScriptRunnerTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterSampleScene(world.engine(), 0);
    world.engine().LoadSceneNow(0);
  }
  // Only the output is reset between calls; the engine keeps its frame count, taps and network
  // state, so later scripts in a test continue from earlier ones. The result is 0 on success and 2
  // on a script error.
  int Run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    return runner.Run(in);
  }
  HeadlessWorld world;
  std::ostringstream out;
  ScriptRunner runner{world.engine(), 1.0f / 60, false, out};
};

// Takes the last line that opens a JSON object and ignores other output. With no such line the
// parse throws and the test fails.
nlohmann::json LastDump(const std::string& output) {
  std::istringstream lines(output);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] == '{') last = line;
  return nlohmann::json::parse(last);
}
}  // namespace

TEST_F(ScriptRunnerTest, WaitTapAndDump) {
  EXPECT_EQ(Run("# comment\nwait 1\n  tap testButton   # trailing comment\nframes 3\ndump\n"), 0);
  nlohmann::json dump = LastDump(out.str());
  EXPECT_EQ(dump["scene"]["name"], "sample");
  // One second is 60 frames, the tap takes one more, and the last command adds 3.
  EXPECT_EQ(dump["frame"], 60 + 1 + 3);
  // Starts false so that a dump without the counter object fails too.
  bool sawCounter = false;
  for (auto& o : dump["objects"])
    if (o["path"] == "sample/counter") sawCounter = o["text"] == "Taps: 1";
  EXPECT_TRUE(sawCounter) << dump.dump();
}

// Paced frames may run in bursts to save wake-ups, but every one of them runs, one step each, and a
// command takes at least its own length of wall time.
TEST(ScriptRunnerPaced, RunsEveryStepAndKeepsToTheWallClock) {
  HeadlessWorld world;
  RegisterSampleScene(world.engine(), 0);
  world.engine().LoadSceneNow(0);
  std::ostringstream out;
  ScriptRunner runner{world.engine(), 1.0f / 60, true, out};
  std::istringstream script("wait 0.5\ntap testButton\nframes 3\ndump\n");
  auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(runner.Run(script), 0) << out.str();
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  nlohmann::json dump = LastDump(out.str());
  EXPECT_EQ(dump["frame"], 30 + 1 + 3);
  // The step is a float widened to double, so the expected time multiplies that same value; 34.0 /
  // 60 would differ slightly.
  EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 34 * double(1.0f / 60));
  // 34 frames last about 0.567 s, with 2 ms of tolerance.
  EXPECT_GE(took, 34.0 / 60 - 0.002);
  // Nor does it fall behind for good: frames that lag catch up.
  EXPECT_LT(took, 34.0 / 60 + 2.0);
  bool tapped = false;
  for (auto& o : dump["objects"])
    if (o["path"] == "sample/counter") tapped = o["text"] == "Taps: 1";
  EXPECT_TRUE(tapped) << dump.dump();
}

TEST_F(ScriptRunnerTest, ErrorsNameTheLineAndStopTheScript) {
  struct Case {
    const char* script;
    const char* message;
  };
  // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits. 1e400 does not fit a double, so it gets
  // the message for a bad number, while 1e20 does fit and is out of range. At 60 frames a second,
  // wait 200000 would be 12,000,000 frames.
  const Case cases[] = {
      {"wait 1\nfly away\n", "line 2: unknown command \"fly\""},
      {"wait soon\n", "line 1: wait needs a non-negative number"},
      {"frames 2.5\n", "line 1: frames needs a whole number"},
      {"frames -1\n", "line 1: frames needs a non-negative number"},
      // Counts and times too large for a frame counter are errors, never a wrapped count.
      {"frames 3000000000\n", "line 1: frames 3000000000 is out of range"},
      {"frames 4294967297\n", "line 1: frames 4294967297 is out of range"},
      {"frames 1e20\n", "line 1: frames 1e20 is out of range"},
      {"frames 1e400\n", "line 1: frames needs a non-negative number"},
      {"wait 1e300\n", "line 1: wait 1e300 is out of range"},
      {"wait 200000\n", "line 1: wait 200000 is out of range"},
      {"wait nan\n", "line 1: wait needs a non-negative number"},
      {"tap nothingHere\n", "line 1: no object named \"nothingHere\" can be tapped"},
      {"tap background\n", "line 1: no object named \"background\" can be tapped"},  // does not catch taps
      {"net maybe\n", "line 1: net takes on or off"},
      {"shot out.png\n", "line 1: shot needs the drawing front end"},
      {"dump now\n", "line 1: dump takes no argument"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
  }
}

TEST_F(ScriptRunnerTest, TapNeedsExactlyOneReachableObject) {
  // The sample scene already has a testButton, so this second one makes the bare name ambiguous. A
  // path starting at the canvas settles which is meant.
  GameObject* canvas = UiBuilder::Canvas("second", 1);
  UiBuilder::Button(canvas, "testButton", UiLayout::Centered({0, 700}, {200, 100}), nullptr);
  EXPECT_EQ(Run("tap testButton\n"), 2);
  EXPECT_NE(out.str().find("2 objects named \"testButton\""), std::string::npos);
  EXPECT_EQ(Run("tap second/testButton\n"), 0);
  canvas->FindChild("testButton")->SetActive(false);
  EXPECT_EQ(Run("tap testButton\n"), 0);  // the inactive one no longer counts
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndNetSwitchesReachability) {
  // The unknown command after quit would give 2 if it were reached, so 0 shows that the script
  // ended there.
  EXPECT_EQ(Run("net off\nquit\nfly away\n"), 0);
  EXPECT_FALSE(Application::IsOnline());
  EXPECT_EQ(Run("net on\n"), 0);
  EXPECT_TRUE(Application::IsOnline());
}

TEST(ScriptRunnerBinary, RunsASampleScriptAndReportsErrorsByExitStatus) {
  TempDir scratch{"emblemix-runner"};
  const std::filesystem::path& dir = scratch.path();
  auto run = [&](const std::string& script, std::string& output) {
    std::ofstream(dir / "s.txt") << script;
    // Single quotes keep the paths whole in the shell, and 2>&1 brings the error stream into the
    // pipe, so the script error can be found in the output.
    std::string command = std::string(EMBLEMIX_BINARY) + " --headless --fast --scene sample --data-dir '" + (dir / "data").string() +
                          "' --script '" + (dir / "s.txt").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    output.clear();
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose returns a wait status rather than the exit code, which WEXITSTATUS extracts. The pipe
    // is read to its end first.
    return WEXITSTATUS(pclose(pipe));
  };
  std::string output;
  EXPECT_EQ(run("wait 0.5\ntap testButton\ndump\n", output), 0) << output;
  EXPECT_NE(output.find("\"text\":\"Taps: 1\""), std::string::npos) << output;
  EXPECT_EQ(run("wait 0.1\nbogus\n", output), 2);
  EXPECT_NE(output.find("script error: line 2"), std::string::npos) << output;
}

TEST_F(ScriptRunnerTest, DumpShowsALongStoredValueByItsStartAndLength) {
  PlayerPrefs::SetString("short", "kept whole");
  std::string table;
  // Builds 52,890 bytes, far beyond what a dump should print, with multi-byte letters in every
  // row.
  for (int row = 0; row < 2000; ++row) table += "¿Cuál es el escudo " + std::to_string(row) + "?\n";
  PlayerPrefs::SetString("table", table);
  ASSERT_EQ(Run("dump\n"), 0);
  nlohmann::json prefs = LastDump(out.str())["prefs"];
  EXPECT_EQ(prefs["short"], "kept whole");
  std::string shown = prefs["table"];
  EXPECT_LT(shown.size(), 120u);
  // rfind at position 0 tests for a prefix. The first 40 bytes cover row 0 (24 bytes) and 16 of
  // the next, so the newline between them must survive the dump, and the cut falls between
  // characters.
  EXPECT_EQ(shown.rfind(table.substr(0, 40), 0), 0u) << shown;
  // The length shown is in bytes, not letters, and describes the whole stored value.
  EXPECT_NE(shown.find("(" + std::to_string(table.size()) + " bytes)"), std::string::npos) << shown;
}
