// The media libraries open when a part of the game first needs one: a missing library or
// function is named in one error line, and a headless run or --version opens none of them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {
std::vector<std::string> ErrorTexts() {
  std::vector<std::string> texts;
  for (const LogLine& line : Debug::Captured())
    if (line.level == LogLevel::ERROR) texts.push_back(line.text);
  return texts;
}

TEST(MediaLibraries, ResolvingNamesWhatIsMissing) {
  Debug::StartCapture();
  const char* const present[] = {"cos", "sqrt"};
  void* slots[2] = {};
  EXPECT_TRUE(MediaLibraries::Resolve("libm.so.6", present, slots, 2));
  ASSERT_NE(slots[0], nullptr);
  EXPECT_DOUBLE_EQ(reinterpret_cast<double (*)(double)>(slots[0])(0.0), 1.0);
  EXPECT_TRUE(ErrorTexts().empty());

  const char* const oneMissing[] = {"cos", "emblemix_no_such_function"};
  EXPECT_FALSE(MediaLibraries::Resolve("libm.so.6", oneMissing, slots, 2));
  EXPECT_FALSE(MediaLibraries::Resolve("libemblemix-no-such-library.so.9", present, slots, 2));
  std::vector<std::string> errors = ErrorTexts();
  Debug::StopCapture();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("libm.so.6 has no function emblemix_no_such_function"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Cannot open the library libemblemix-no-such-library.so.9"), std::string::npos) << errors[1];
}

// The loader lists every library it maps (LD_DEBUG=files): the game's own always, never a media one.
TEST(MediaLibraries, AHeadlessRunAndVersionOpenNoMediaLibrary) {
  TempDir dir;
  std::ofstream(dir.path() / "script.txt") << "frames 3\nquit\n";
  std::map<std::string, std::optional<std::string>> env{{"LD_DEBUG", "files"}};
  std::vector<GameRun> runs = RunGames(
      {{{"--version"}, env},
       {{"--headless", "--fast", "--offline", "--scene", "game", "--script", (dir.path() / "script.txt").string()}, env}},
      dir.path());
  for (const GameRun& run : runs) {
    SCOPED_TRACE(run.out);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("libsqlite3"), std::string::npos);  // the listing is there
    for (const char* media : {"libSDL2", "libopenal", "libsndfile", "libfontconfig", "libfreetype", "libX11"})
      EXPECT_EQ(run.err.find(media), std::string::npos) << media;
  }
}
}  // namespace
