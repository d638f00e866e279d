// The README's example scripts, run as the README says: each must go through to its end (every
// tap finding its button) on a first launch, with nothing on stderr. An example is a code block
// right after a "<!-- example: ARGUMENTS -->" line. The first is the sample script of the tests.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
TEST(ReadmeExamples, EveryExampleScriptRunsToItsEnd) {
  std::ifstream file(std::string(EMBLEMIX_SOURCE_DIR) + "/README.md");
  std::string readme(std::istreambuf_iterator<char>(file), {});
  std::regex example(R"(<!-- example: ([^\n]*) -->\n```\n([^`]*)```)");
  TempDir dir;
  std::vector<GameCommand> commands;
  std::vector<std::string> shown;
  for (auto m = std::sregex_iterator(readme.begin(), readme.end(), example); m != std::sregex_iterator(); ++m) {
    std::string name = "example" + std::to_string(commands.size()) + ".txt";
    std::ofstream(dir / name) << (*m)[2].str();
    GameCommand command{{"--headless", "--fast"}};
    std::istringstream words((*m)[1].str());
    for (std::string word; words >> word;) command.args.push_back(word);
    command.args.insert(command.args.end(), {"--script", (dir / name).string()});
    commands.push_back(command);
    shown.push_back((*m)[1].str());
  }
  ASSERT_GE(commands.size(), 2u) << "the README's examples are marked for this test";
  // The first example is the one the README names as tests/scripts/sample.txt: the same commands.
  std::ifstream sampleFile(std::string(EMBLEMIX_SOURCE_DIR) + "/tests/scripts/sample.txt");
  std::string sample;
  for (std::string line; std::getline(sampleFile, line);)
    if (!line.empty() && line[0] != '#') sample += line + "\n";
  std::ifstream firstExample(dir / "example0.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(firstExample), {}), sample);
  std::vector<GameRun> runs = RunGames(commands, dir.path());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].status, 0) << shown[i] << "\n" << runs[i].err;
    EXPECT_EQ(runs[i].err, "") << shown[i];
    EXPECT_FALSE(runs[i].Dumps().empty()) << shown[i];
  }
}
}  // namespace
