// The desktop share sheet: its own window shows the shared picture and the text with its link;
// "copy" needs a window's clipboard; "save picture as" writes a new file in the pictures folder
// each time (the environment's XDG_PICTURES_DIR, else user-dirs.dirs, else ~/Pictures); the
// attached picture is kept in the data directory, replaced by the next share.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

#include "platform/services/DesktopShareSheet.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets an environment variable for the test's length.
struct ScopedEnv {
  ScopedEnv(const char* name, const std::string& value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old, had = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { had ? setenv(name, previous.c_str(), 1) : unsetenv(name); }
  const char* name;
  std::string previous;
  bool had = false;
};

TEST(DesktopShareSheetTest, ItsWindowShowsThePictureAndTextSavesNewPicturesAndClosesItself) {
  HeadlessWorld world;
  TempDir dir("emblemix-sharesheet");
  ScopedEnv pictures("XDG_PICTURES_DIR", (dir / "Pictures").string());
  DesktopShareSheet sheet((dir / "data").string());
  EXPECT_FALSE(sheet.IsAppInstalled("com.whatsapp", "com.whatsapp.Main"));

  fs::path file = dir / "shared img.png";
  Texture2D picture(4, 3);
  picture.SetPixel(0, 0, 200, 10, 10);
  std::vector<uint8_t> png = picture.EncodeToPNG();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  sheet.Show({{file.string()}, "Subject goes here", "Look! https://www.example.com/x", ""});
  world.Step();
  ASSERT_TRUE(sheet.IsOpen());
  EXPECT_EQ(fs::path(sheet.LastSavedPicture()), dir / "data" / "shares" / "shared img.png");
  EXPECT_TRUE(world.Logged("Shared: \"Look! https://www.example.com/x\"; picture saved to " + sheet.LastSavedPicture()));
  auto* shown = world.Find("shareSheetPicture")->GetComponent<RawImage>();
  ASSERT_TRUE(shown->texture);
  EXPECT_EQ(shown->texture->Width(), 4) << "the shared picture itself";
  EXPECT_EQ(world.Find("shareSheetText")->GetComponent<Text>()->text, "Look! https://www.example.com/x");

  world.Tap("shareSheetCopy");
  EXPECT_FALSE(sheet.LastCopiedToClipboard()) << "headless: no window, no clipboard";
  EXPECT_EQ(world.Find("shareSheetStatus")->GetComponent<Text>()->text, "There is no clipboard in this session.");

  for (const char* name : {"EMBLEMIX 1.png", "EMBLEMIX 2.png"}) {
    world.Tap("shareSheetSave");
    EXPECT_EQ(Read(dir / "Pictures" / name), std::string(png.begin(), png.end())) << name;
  }
  EXPECT_TRUE(world.Logged("Picture saved to " + (dir / "Pictures" / "EMBLEMIX 2.png").string()));

  world.Tap("shareSheetClose");
  world.Step();
  EXPECT_FALSE(sheet.IsOpen());
  EXPECT_EQ(world.Tappable("shareSheetSave"), nullptr);

  // A share whose picture is gone: the text still shows, and nothing can be saved.
  sheet.Show({{(dir / "missing.png").string()}, "", "link only", ""});
  world.Step();
  EXPECT_EQ(sheet.LastSavedPicture(), "");
  world.Tap("shareSheetSave");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Pictures"), fs::directory_iterator()), 2);
  EXPECT_EQ(sheet.ShareCount(), 2);
}

TEST(DesktopShareSheetTest, SavingNeverWritesThroughALinkAndLeavesNoEmptyPictureWhenTheDiskIsFull) {
  HeadlessWorld world;
  TempDir dir("emblemix-sharesheet-links");
  ScopedEnv pictures("XDG_PICTURES_DIR", (dir / "Pictures").string());
  fs::create_directories(dir / "Pictures");
  fs::create_directories(dir / "data" / "shares");
  std::ofstream(dir / "someone-elses.txt") << "precious";
  // The kept copy's name is a link to another file; the first picture name a link leading nowhere.
  fs::create_symlink(dir / "someone-elses.txt", dir / "data" / "shares" / "shared img.png");
  fs::create_symlink(dir / "nowhere.png", dir / "Pictures" / "EMBLEMIX 1.png");
  fs::path file = dir / "shared img.png";
  std::vector<uint8_t> png = Texture2D(4, 3).EncodeToPNG();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  DesktopShareSheet sheet((dir / "data").string());
  sheet.Show({{file.string()}, "", "text", ""});
  EXPECT_EQ(Read(dir / "someone-elses.txt"), "precious");
  EXPECT_FALSE(fs::is_symlink(dir / "data" / "shares" / "shared img.png")) << "the link was replaced";
  EXPECT_EQ(Read(sheet.LastSavedPicture()), std::string(png.begin(), png.end()));

  EXPECT_EQ(sheet.SavePicture(), (dir / "Pictures" / "EMBLEMIX 2.png").string()) << "the dangling link is passed by";
  EXPECT_FALSE(fs::exists(dir / "nowhere.png"));

  // A full disk, as a file size limit makes it (the writes fail with EFBIG instead of a signal).
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &tiny);
  std::string saved = sheet.SavePicture();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(saved, "");
  EXPECT_FALSE(fs::exists(dir / "Pictures" / "EMBLEMIX 3.png")) << "no empty or half picture is left";
  EXPECT_TRUE(world.Logged("The picture could not be saved to " + (dir / "Pictures" / "EMBLEMIX 3.png").string() +
                               ": the disk refused the bytes",
                           LogLevel::ERROR));
}

TEST(DesktopShareSheetTest, ThePicturesFolderComesFromTheEnvironmentThenUserDirsThenHome) {
  TempDir dir("emblemix-userdirs");
  ScopedEnv home("HOME", dir.str());
  ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(DesktopShareSheet::PicturesDirectory(), (dir / "Pictures").string());
  fs::create_directories(dir / "config");
  std::ofstream(dir / "config" / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(DesktopShareSheet::PicturesDirectory(), (dir / "Bilder").string());
  {
    // A relative XDG_CONFIG_HOME means nothing (it would depend on where the game was started).
    ScopedEnv relative("XDG_CONFIG_HOME", "config");
    fs::path here = fs::current_path();
    fs::current_path(dir.path());
    EXPECT_EQ(DesktopShareSheet::PicturesDirectory(), (dir / "Pictures").string());
    fs::current_path(here);
  }
  ScopedEnv pictures("XDG_PICTURES_DIR", "/tmp/elsewhere");
  EXPECT_EQ(DesktopShareSheet::PicturesDirectory(), "/tmp/elsewhere");
}
}  // namespace
