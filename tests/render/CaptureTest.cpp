// Capture end to end: a render texture read into a texture, encoded as PNG, written whole and
// decoded again; and the executable's `shot FILE` writing a picture of the widgets scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/File.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Rgba {
  int r, g, b, a;
};
Rgba PixelOf(const Texture2D& t, int x, int y) {
  const uint8_t* p = t.Pixels().data() + (size_t(y) * size_t(t.Width()) + size_t(x)) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(CaptureTest, RenderTextureIsReadIntoAnOpaqueTextureAndSurvivesPngOnDisk) {
  HeadlessWorld world;
  GameObject* canvas = UiBuilder::Canvas("canvas");
  UiBuilder::Panel(canvas, "background", UiLayout::Fill(), {0, 0, 1, 1});
  // The left half of the reference area is red, drawn half transparent over blue.
  UiLayout left = UiLayout::Fill();
  left.anchorMax = {0.5f, 1.0f};
  UiBuilder::Panel(canvas, "left", left, {1, 0, 0, 0.5f});
  world.Step();

  RenderTexture rt(288, 512);
  RenderTexture::active = &rt;
  Texture2D tex(512, 512);
  ASSERT_TRUE(RenderTexture::ReadPixels(tex, 0, 0, rt.width(), rt.height(), 0, 0));
  RenderTexture::active = nullptr;
  uint64_t before = tex.Version();
  tex.Apply();
  EXPECT_GT(tex.Version(), before);
  Rgba l = PixelOf(tex, 10, 100), r = PixelOf(tex, 270, 100), outside = PixelOf(tex, 400, 100);
  EXPECT_NEAR(l.r, 128, 2);
  EXPECT_NEAR(l.b, 127, 2);
  EXPECT_EQ(l.a, 255);
  EXPECT_EQ(r.b, 255);
  EXPECT_EQ(r.r, 0);
  EXPECT_EQ(outside.a, 0);  // beyond the target's width the texture is left as it was
  // Reading the screen (no active target) uses Screen's size.
  EXPECT_EQ(Screen::width, 1080);

  TempDir scratch{"emblemix-capture"};
  const fs::path& dir = scratch.path();
  std::string file = (dir / "shared img.png").string();
  ASSERT_TRUE(File::WriteAllBytes(file, tex.EncodeToPNG()));
  Texture2D back;
  ASSERT_TRUE(back.LoadImage(ReadAll(file)));
  ASSERT_EQ(back.Width(), 512);
  EXPECT_NEAR(PixelOf(back, 10, 100).r, l.r, 0);
  EXPECT_EQ(PixelOf(back, 270, 100).b, 255);
  EXPECT_FALSE(fs::exists(file + ".part"));

  // A second write replaces the file whole.
  ASSERT_TRUE(File::WriteAllBytes(file, {1, 2, 3}));
  EXPECT_EQ(ReadAll(file), (std::vector<uint8_t>{1, 2, 3}));
  std::string error;
  EXPECT_FALSE(File::WriteAllBytes((dir / "missing" / "x.png").string(), {1}, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(CaptureTest, HeadlessShotOfTheWidgetsScene) {
  TempDir scratch{"emblemix-shot"};
  const fs::path& dir = scratch.path();
  fs::path script = dir / "shot.txt", png = dir / "widgets.png";
  std::ofstream(script) << "wait 0.1\ntap playButton\nwait 0.2\nshot " << png.string() << "\n";
  std::string command = std::string("'") + EMBLEMIX_BINARY + "' --headless --fast --scene widgets --data-dir '" +
                        (dir / "data").string() + "' --script '" + script.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::string(ReadAll(dir / "out.txt").begin(), ReadAll(dir / "out.txt").end());
  Texture2D shot;
  ASSERT_TRUE(shot.LoadImage(ReadAll(png)));
  ASSERT_EQ(shot.Width(), 1080);
  ASSERT_EQ(shot.Height(), 1920);
  // The cream background, the night-blue top bar and the orange play button (reference
  // (-320, 580) from the centre, 300 x 130: on screen around (220, 380)).
  Rgba background = PixelOf(shot, 540, 1050), bar = PixelOf(shot, 540, 20), play = PixelOf(shot, 120, 360);
  EXPECT_GT(background.r, 240);
  EXPECT_GT(background.g, 230);
  EXPECT_LT(bar.r, 80);
  EXPECT_LT(bar.g, 80);
  EXPECT_GT(play.r, 200);
  EXPECT_GT(play.g, 120);
  EXPECT_LT(play.b, 80);
}
}  // namespace
