// The headless autoplay of the emblemix binary: from a fresh data directory it goes through the
// start-up, plays every bundled level (one line each) to the final-win window, and on the next
// run with the same progress the play button leads straight back to the final-win window.
#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/TempDir.h"

namespace {
int RunAutoplay(const std::filesystem::path& data, const std::string& extra, std::string& output) {
  std::string command = std::string("'") + EMBLEMIX_BINARY + "' --headless --autoplay --fast --seed 3 --data-dir '" +
                        data.string() + "' " + extra + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  output.clear();
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  return WEXITSTATUS(pclose(pipe));
}

int Count(const std::string& text, const std::regex& pattern) {
  return int(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}
}  // namespace

TEST(AutoplayBinary, PlaysEveryLevelToTheFinalWinAndTheNextRunGoesStraightThere) {
  TempDir scratch{"emblemix-autoplay"};
  const std::filesystem::path& dir = scratch.path();
  std::string output;

  ASSERT_EQ(RunAutoplay(dir, "--levels 2", output), 0) << output;
  EXPECT_EQ(Count(output, std::regex(R"(level \d+ of \d+: taps \d+( \+ magnifier)?, lives \d+, coins \d+, power-ups \d+)")), 2)
      << output;
  EXPECT_NE(output.find("level 1 of "), std::string::npos) << output;

  ASSERT_EQ(RunAutoplay(dir, "", output), 0) << output;
  EXPECT_NE(output.find("level 3 of "), std::string::npos) << "progress carries over: " << output;
  EXPECT_EQ(output.find("level 1 of "), std::string::npos) << output;
  std::smatch last;
  ASSERT_TRUE(std::regex_search(output, last, std::regex(R"(final win: (\d+) levels)"))) << output;
  std::string levels = last[1];
  EXPECT_NE(output.find("level " + levels + " of " + levels + ": "), std::string::npos) << output;
  EXPECT_EQ(Count(output, std::regex(R"(of (\d+):)")), Count(output, std::regex("of " + levels + ":"))) << output;
  // Every level is solved by a right tap or by the magnifier, and the line says which.
  EXPECT_GT(Count(output, std::regex(R"(taps \d+ \+ magnifier)")), 0) << output;
  EXPECT_EQ(Count(output, std::regex(R"(taps 0,)")), 0) << output;

  ASSERT_EQ(RunAutoplay(dir, "", output), 0) << output;
  EXPECT_NE(output.find("final win"), std::string::npos) << output;
  EXPECT_EQ(Count(output, std::regex(R"(level \d+ of)")), 0) << output;
}

TEST(AutoplayBinary, AnEmptiedStoreIsKeptAsideAndTheNoticeClosedLikeAPlayerWould) {
  TempDir scratch{"emblemix-autoplay-empty"};
  const std::filesystem::path& dir = scratch.path();
  std::ofstream(dir / "prefs.sqlite");  // a store emptied by a full disk
  std::string output;
  ASSERT_EQ(RunAutoplay(dir, "--levels 1", output), 0) << output;
  EXPECT_NE(output.find("level 1 of "), std::string::npos) << "played from the first level: " << output;
  EXPECT_NE(output.find("(the file is empty); it is kept as"), std::string::npos) << output;
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    kept += entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 && entry.file_size() == 0;
  EXPECT_EQ(kept, 1);
}
