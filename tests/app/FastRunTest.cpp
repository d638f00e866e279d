// Back to back (--fast) the game comes out the same on every run: the same first launch, through
// the disclaimer and the consent form to the menu, played 20 times at once on fresh data
// directories, gives the same dumps, and the disclaimer can be tapped on the same frame in each.
// One test does both, so the 20 runs (the costly part, under the sanitizers above all) happen once.
#include <gtest/gtest.h>

#include <fstream>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
// The first frame at which a dump offers the named button to a tap; -1 when none does.
long FirstOffered(const std::vector<nlohmann::json>& dumps, const std::string& button) {
  for (const nlohmann::json& dump : dumps)
    for (const nlohmann::json& object : dump["objects"])
      if (object.value("tap", false) && object["path"].get<std::string>().ends_with("/" + button))
        return dump["frame"].get<long>();
  return -1;
}

TEST(FastRun, TwentyRunsOfOneScriptGiveTheSameDumpsWithTheDisclaimerOnTheSameFrame) {
  constexpr int kRuns = 20;
  TempDir dir("emblemix-fast");
  {
    std::ofstream script(dir / "script.txt");
    // Dumps every few frames over the start-up, so the frame each button comes on offer shows.
    for (int i = 0; i < 60; ++i) script << "frames 4\ndump\n";
    script << "tap disclaimerAccept\nwait 6\ndump\ntap consentAccept\nwait 2\ndump\n";
  }
  std::vector<GameCommand> commands;
  for (int i = 0; i < kRuns; ++i)
    commands.push_back({{"--headless", "--fast", "--lang", "en", "--data-dir", (dir / ("data" + std::to_string(i))).string(),
                         "--script", (dir / "script.txt").string()}});
  std::vector<GameRun> runs = RunGames(commands, dir.path());

  const GameRun& first = runs.front();
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  std::vector<nlohmann::json> expected = first.Dumps();
  ASSERT_EQ(expected.size(), 62u);
  // The menu was reached, so the remote values and the consent exchange came in on the way.
  EXPECT_GE(FirstOffered(expected, "playButton"), 0);
  long disclaimer = FirstOffered(expected, "disclaimerAccept");
  ASSERT_GT(disclaimer, 0);
  for (int i = 1; i < kRuns; ++i) {
    EXPECT_EQ(runs[i].status, 0) << runs[i].err;
    std::vector<nlohmann::json> dumps = runs[i].Dumps();
    EXPECT_EQ(FirstOffered(dumps, "disclaimerAccept"), disclaimer) << "run " << i;
    ASSERT_EQ(dumps.size(), expected.size()) << "run " << i;
    for (size_t d = 0; d < dumps.size(); ++d)
      ASSERT_TRUE(dumps[d] == expected[d]) << "run " << i << " differs from the first at dump " << d << ", frame "
                                            << expected[d]["frame"];
    EXPECT_EQ(runs[i].out, first.out) << "run " << i << ": the log lines differ";
  }
}
}  // namespace
