// The desktop share sheet: the attached picture is kept in the data directory (replaced by the
// next share), the text is kept for the script runner and, headless, no clipboard is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/services/DesktopShareSheet.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

TEST(DesktopShareSheetTest, KeepsTheLatestPictureAndTextAndSaysSo) {
  HeadlessWorld world;
  TempDir scratch{"emblemix-sharesheet"};
  const fs::path& dir = scratch.path();
  DesktopShareSheet sheet(dir.string());
  EXPECT_FALSE(sheet.IsAppInstalled("com.whatsapp", "com.whatsapp.Main"));

  fs::path picture = dir / "shared img.png";
  for (const char* bytes : {"first", "second"}) {
    std::ofstream(picture, std::ios::binary | std::ios::trunc) << bytes;
    sheet.Show({{picture.string()}, "Subject goes here", std::string("text ") + bytes, ""});
  }
  EXPECT_EQ(sheet.ShareCount(), 2);
  EXPECT_EQ(sheet.LastShare().text, "text second");
  ASSERT_EQ(fs::path(sheet.LastSavedPicture()), dir / "shares" / "shared img.png");
  std::ifstream saved(sheet.LastSavedPicture());
  std::string content((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "second");
  EXPECT_FALSE(sheet.LastCopiedToClipboard()) << "headless: no window, no clipboard";
  EXPECT_TRUE(world.Logged("Shared: \"text second\"; picture saved to " + sheet.LastSavedPicture()));

  sheet.Show({{(dir / "missing.png").string()}, "", "link only", ""});
  EXPECT_EQ(sheet.LastSavedPicture(), "") << "a missing file is not a saved picture";
  EXPECT_EQ(sheet.LastShare().text, "link only");
}
}  // namespace
