// The log file: every line stamped with the UTC time, and the file kept to a bounded size by
// moving it to PATH.1 when full, so a game left running never fills the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/core/Debug.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(LogFile, StampsEveryLineAndRotatesWhenFull) {
  TempDir dir;
  fs::path log = dir / "emblemix.log";
  std::ofstream(log) << std::string(300, 'x') << "\n";  // a full file from an earlier run
  Debug::SetStderr(false);
  ASSERT_TRUE(Debug::SetLogFile(log.string(), 400));
  for (int i = 0; i < 20; ++i) Debug::Log("line " + std::to_string(i) + " of the game's log");
  Debug::LogError("the last line");
  Debug::SetLogFile("");
  Debug::SetStderr(true);

  EXPECT_LE(fs::file_size(log), 400u);
  EXPECT_LE(fs::file_size(dir / "emblemix.log.1"), 400u);
  std::vector<std::string> lines = ReadLines(log);
  ASSERT_FALSE(lines.empty());
  std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (log|error): .*)");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  EXPECT_EQ(lines.back().substr(25), "error: the last line");
  // The rotation lost nothing but the oldest file: the earlier lines are in PATH.1, in order.
  std::vector<std::string> older = ReadLines(dir / "emblemix.log.1");
  ASSERT_FALSE(older.empty());
  EXPECT_NE(older.back().find("of the game's log"), std::string::npos);
}

TEST(LogFile, AnOldLogThatCannotBeMovedAsideKeepsTheCurrentOneWhole) {
  TempDir dir;
  fs::path log = dir / "emblemix.log";
  fs::create_directory(dir / "emblemix.log.1");  // in the way of the rotation
  Debug::SetStderr(false);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Debug::SetLogFile(log.string(), 200));
  for (int i = 0; i < 10; ++i) Debug::Log("line " + std::to_string(i) + " of the game's log");
  Debug::SetLogFile("");
  std::string said = testing::internal::GetCapturedStderr();
  Debug::SetStderr(true);
  std::vector<std::string> lines = ReadLines(log);
  ASSERT_EQ(lines.size(), 10u) << "nothing cut short";
  EXPECT_NE(lines.front().find("line 0 of"), std::string::npos);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once: " << said;
  EXPECT_NE(said.find("cannot move the log"), std::string::npos) << said;
}
}  // namespace
