// The real binary from a fresh data directory, played as a person would through the start-up:
// accept the disclaimer, reach the game scene, play one level, go back to the menu with the back
// key, confirm the exit and quit. A second run on the same data directory skips the disclaimer.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

struct ScriptRun {
  int status = -1;
  std::string output;
  std::vector<nlohmann::json> dumps;
};

ScriptRun RunScript(const fs::path& dir, const std::string& script) {
  std::ofstream(dir / "script.txt") << script;
  std::string command = std::string(EMBLEMIX_BINARY) + " --headless --fast --lang en --data-dir '" +
                        (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' 2>&1";
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  run.status = WEXITSTATUS(pclose(pipe));
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') run.dumps.push_back(nlohmann::json::parse(line));
  return run;
}

std::vector<std::string> OpenWindows(const nlohmann::json& dump) {
  if (!dump.contains("game") || !dump["game"].is_object()) return {};
  return dump["game"]["open"].get<std::vector<std::string>>();
}

class StartupEndToEndTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  TempDir scratch{"emblemix-e2e"};
  fs::path dir = scratch.path();
};

TEST_F(StartupEndToEndTest, FirstLaunchThroughTheDisclaimerToAPlayedLevelAndTheExitThenASecondLaunchSkipsIt) {
  // The remote values (none configured: the fetch fails at once) come from a worker thread, so the
  // first wait is generous.
  ScriptRun first = RunScript(dir, R"(net on
wait 10
tap disclaimerAccept
wait 3.5
dump
wait 5
tap consentAccept
wait 1
tap playButton
wait 3
tap 1
wait 3
tap nextButton
wait 2
dump
back
wait 2
dump
back
wait 2
dump
tap exitConfirm
wait 1
tap playButton
)");
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_EQ(first.dumps.size(), 4u) << first.output;
  EXPECT_EQ(first.dumps[0]["scene"]["name"], "game") << "the disclaimer led on to the game scene";
  EXPECT_EQ(first.dumps[1]["game"]["preguntaPartida"], 1) << "one level solved";
  EXPECT_EQ(OpenWindows(first.dumps[1]), std::vector<std::string>{"partidaWindow"});
  EXPECT_EQ(OpenWindows(first.dumps[2]), std::vector<std::string>{"mainMenu"}) << "back leaves the game";
  EXPECT_EQ(OpenWindows(first.dumps[3]), std::vector<std::string>{"exitWindow"}) << "back on the menu asks";
  // The script stops at the quit: the tap after it never ran, so no script error was reported.
  EXPECT_EQ(first.output.find("script error"), std::string::npos) << first.output;

  // Without a tap the start-up could only get past the disclaimer if the answer was kept.
  ScriptRun second = RunScript(dir, R"(net on
wait 14
dump
)");
  ASSERT_EQ(second.status, 0) << second.output;
  ASSERT_EQ(second.dumps.size(), 1u) << second.output;
  EXPECT_EQ(second.dumps[0]["scene"]["name"], "game") << "the disclaimer was skipped";
  EXPECT_EQ(second.dumps[0]["game"]["preguntaPartida"], 1) << "the progress was kept";
}
}  // namespace
