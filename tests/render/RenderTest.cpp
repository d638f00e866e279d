// The renderer checked by the pixels it draws on the offscreen software surface: where images
// land, what fills cover, what stays hidden, the bars of a wide window, text inside its label,
// sliced borders, scroll-view clipping, the caches and the skipped idle frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameLook.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessWorld.h"
#include "support/Pictures.h"

namespace {
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// A picture of one colour (alpha as given) in memory.
std::shared_ptr<Texture2D> Solid(int w, int h, Rgb c, uint8_t a = 255) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), a);
  return t;
}

class RenderTest : public ::testing::Test {
protected:
  // A 540 x 960 screen (half the reference: one screen pixel is two reference pixels) with a
  // white background panel.
  void SetUp() override {
    canvas = UiBuilder::Canvas("canvas");
    UiBuilder::Panel(canvas, "background", UiLayout::Fill(), kWhite);
  }
  void TearDown() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }

  void Draw(int w = 540, int h = 960) {
    surface = std::make_unique<OffscreenSurface>(w, h);
    ASSERT_TRUE(surface->IsValid());
    Screen::width = w;
    Screen::height = h;
    world.Step();
    surface->DrawScene();
    pixels = surface->ReadPixels(0, 0, w, h);
  }
  Rgb At(int x, int y) const {
    const uint8_t* p = pixels.data() + (size_t(y) * size_t(surface->Width()) + size_t(x)) * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels of the rectangle [x0, x1) x [y0, y1) that satisfy pred.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
  // The scene drawn whole on a new 540 x 960 surface.
  static std::vector<uint8_t> DrawnWhole() {
    OffscreenSurface other(540, 960);
    other.DrawScene();
    return other.ReadPixels(0, 0, 540, 960);
  }
  static bool IsRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
  static bool IsWhite(Rgb c) { return c == Rgb{255, 255, 255}; }

  HeadlessWorld world;
  GameObject* canvas = nullptr;
  std::unique_ptr<OffscreenSurface> surface;
  std::vector<uint8_t> pixels;
};

TEST_F(RenderTest, ImageIsDrawnExactlyInItsRectangle) {
  // Reference (100, 400) from the centre, 200 x 120: on screen centred at (320, 280), 100 x 60.
  Image* image = UiBuilder::Panel(canvas, "picture", UiLayout::Centered({100, 400}, {200, 120}), kWhite, nullptr);
  image->sprite = std::make_shared<Sprite>(Sprite{"red", Solid(8, 8, {255, 0, 0})});
  Draw();
  EXPECT_EQ(Count(270, 250, 370, 310, IsRed), 100 * 60);
  EXPECT_EQ(Count(0, 0, 540, 960, IsRed), 100 * 60);
}

TEST_F(RenderTest, FillAmountOfHalfCoversHalf) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    // Which half of the 100 x 100 square is covered: left, right, top or bottom.
    char half;
  };
  const Case cases[] = {
      {FillMethod::HORIZONTAL, Image::ORIGIN_LEFT, true, 'L'},
      {FillMethod::HORIZONTAL, Image::ORIGIN_RIGHT, true, 'R'},
      {FillMethod::VERTICAL, Image::ORIGIN_BOTTOM, true, 'B'},
      {FillMethod::VERTICAL, Image::ORIGIN_TOP, true, 'T'},
      {FillMethod::RADIAL_360, Image::ORIGIN_360_BOTTOM, true, 'L'},   // bottom, then round by the left
      {FillMethod::RADIAL_360, Image::ORIGIN_360_BOTTOM, false, 'R'},
      {FillMethod::RADIAL_360, Image::ORIGIN_360_LEFT, true, 'T'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(&c - cases));
    for (bool withSprite : {false, true}) {
      Image* image = UiBuilder::Panel(canvas, "fill", UiLayout::Centered({0, 0}, {200, 200}), kRed, nullptr);
      if (withSprite) {
        image->color = kWhite;
        image->sprite = std::make_shared<Sprite>(Sprite{"red", Solid(16, 16, {255, 0, 0})});
      }
      image->fillMethod = c.method;
      image->fillOrigin = c.origin;
      image->fillClockwise = c.clockwise;
      image->fillAmount = 0.5f;
      Draw();
      // The square spans (220..320) x (430..530); a 2-pixel margin around the cut is left out.
      int left = Count(220, 432, 268, 528, IsRed), right = Count(272, 432, 320, 528, IsRed);
      int top = Count(222, 430, 318, 478, IsRed), bottom = Count(222, 482, 318, 530, IsRed);
      int full = 48 * 96;
      EXPECT_EQ(left, c.half == 'L' ? full : c.half == 'R' ? 0 : left);
      EXPECT_EQ(right, c.half == 'R' ? full : c.half == 'L' ? 0 : right);
      EXPECT_EQ(top, c.half == 'T' ? full : c.half == 'B' ? 0 : top);
      EXPECT_EQ(bottom, c.half == 'B' ? full : c.half == 'T' ? 0 : bottom);
      EXPECT_NEAR(Count(210, 420, 330, 540, IsRed), 50 * 100, 200);
      DestroyImmediate(image->gameObject);
    }
  }
}

TEST_F(RenderTest, HiddenObjectsAreNotDrawn) {
  Image* inactive = UiBuilder::Panel(canvas, "inactive", UiLayout::Centered({-300, 0}, {200, 200}), kRed);
  inactive->gameObject->SetActive(false);
  Image* shrunk = UiBuilder::Panel(canvas, "shrunk", UiLayout::Centered({0, 0}, {200, 200}), kRed);
  shrunk->gameObject->transform.localScale = {0, 0, 1};
  Image* faded = UiBuilder::Panel(canvas, "faded", UiLayout::Centered({300, 0}, {200, 200}), kRed);
  faded->gameObject->AddComponent<CanvasGroup>()->alpha = 0.0f;
  Image* disabled = UiBuilder::Panel(canvas, "disabled", UiLayout::Centered({0, 500}, {200, 200}), kRed);
  disabled->SetEnabled(false);
  Draw();
  EXPECT_EQ(Count(0, 0, 540, 960, [](Rgb c) { return !IsWhite(c); }), 0);
}

TEST_F(RenderTest, TurnedAndSquashedImagesChangeTheirFootprint) {
  struct Case {
    glm::vec3 euler;
    int x0, y0, x1, y1;  // the footprint on screen of a 200 x 100 reference image at the centre
  };
  const Case cases[] = {
      {{0, 0, 0}, 220, 455, 320, 505},
      {{0, 0, 90}, 245, 430, 295, 530},   // a quarter turn stands it up
      {{0, 60, 0}, 245, 455, 295, 505},   // turned 60 degrees about the vertical: half as wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler.z + c.euler.y);
    Image* image = UiBuilder::Panel(canvas, "turned", UiLayout::Centered({0, 0}, {200, 100}), kWhite,
                                    std::make_shared<Sprite>(Sprite{"red", Solid(4, 2, {255, 0, 0})}));
    image->gameObject->transform.localEulerAngles = c.euler;
    Draw();
    int area = (c.x1 - c.x0) * (c.y1 - c.y0);
    EXPECT_NEAR(Count(c.x0 + 1, c.y0 + 1, c.x1 - 1, c.y1 - 1, IsRed), (c.x1 - c.x0 - 2) * (c.y1 - c.y0 - 2), 4);
    EXPECT_NEAR(Count(0, 0, 540, 960, IsRed), area, area / 20);
    DestroyImmediate(image->gameObject);
  }
}

TEST_F(RenderTest, WideWindowShowsBarsInTheColourTheGameGave) {
  FrameLook saved = FrameLook::Current();
  FrameLook::Current().bars = {0x1D / 255.0f, 0x23 / 255.0f, 0x40 / 255.0f, 1.0f};
  Draw(1000, 500);
  FrameLook::Current() = saved;
  // 9:16 in 500 pixels of height is 281.25 wide: bars of about 359 pixels on either side.
  Rgb bar{0x1D, 0x23, 0x40};
  EXPECT_EQ(Count(0, 0, 357, 500, [&](Rgb c) { return c == bar; }), 357 * 500);
  EXPECT_EQ(Count(643, 0, 1000, 500, [&](Rgb c) { return c == bar; }), 357 * 500);
  EXPECT_EQ(Count(362, 0, 638, 500, IsWhite), 276 * 500);
}

TEST_F(RenderTest, TextIsDrawnInsideItsLabelAndWraps) {
  // Long enough to need three lines in 600 reference pixels; top aligned, so the lines reach down.
  UiBuilder::Label(canvas, "label", "¿Cuál es el emblema del niño? ¡Acierta y gana monedas en la canción!",
                   UiLayout::Centered({0, 0}, {600, 400}), 60, TextAnchor::UPPER_CENTER, {0, 0, 0, 1});
  Draw();
  // The label spans (120..420) x (380..580) on screen.
  auto ink = [](Rgb c) { return c.r < 128; };
  EXPECT_GT(Count(120, 380, 420, 420, ink), 200);   // the first line
  EXPECT_GT(Count(120, 460, 420, 500, ink), 200);   // the third line
  int all = Count(0, 0, 540, 960, [](Rgb c) { return !IsWhite(c); });
  EXPECT_EQ(Count(120, 380, 420, 580, [](Rgb c) { return !IsWhite(c); }), all);
}

TEST_F(RenderTest, TextTooLongForItsLabelIsCutAtTheEdges) {
  UiBuilder::Label(canvas, "label", "Supercalifragilisticoespialidoso", UiLayout::Centered({0, 0}, {200, 60}), 80,
                   TextAnchor::MIDDLE_CENTER, {0, 0, 0, 1});
  Draw();
  int all = Count(0, 0, 540, 960, [](Rgb c) { return !IsWhite(c); });
  EXPECT_GT(all, 100);
  EXPECT_EQ(Count(220, 465, 320, 495, [](Rgb c) { return !IsWhite(c); }), all);
}

TEST_F(RenderTest, SlicedImageKeepsItsBorderAtItsSize) {
  // A 12 x 12 picture: a red border 4 pixels wide around white. Stretched to 400 x 400 reference
  // pixels (200 x 200 on screen) the border stays 4 reference pixels = 2 screen pixels wide.
  auto picture = std::make_shared<Texture2D>(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
      picture->SetPixel(x, y, 255, edge ? 0 : 255, edge ? 0 : 255);
    }
  auto sprite = std::make_shared<Sprite>(Sprite{"frame", picture, glm::vec4(4.0f)});
  Image* image = UiBuilder::Panel(canvas, "frame", UiLayout::Centered({0, 0}, {400, 400}), kWhite, sprite);
  image->type = ImageType::SLICED;
  Draw();
  // The square spans (170..370) x (380..580).
  EXPECT_EQ(Count(170, 380, 370, 580, IsRed), 200 * 200 - 196 * 196);
  EXPECT_EQ(Count(172, 382, 368, 578, IsRed), 0);
}

// A 24 x 24 picture with a gradient, so that every stretched part shows how it was scaled, and
// translucent corners, so that blending shows too.
std::shared_ptr<Texture2D> SlicedPicture() {
  auto picture = std::make_shared<Texture2D>(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      bool corner = (x < 6 || x >= 18) && (y < 6 || y >= 18);
      picture->SetPixel(x, y, uint8_t(x * 10), uint8_t(y * 10), uint8_t(255 - x * 5), corner ? 90 : 255);
    }
  return picture;
}

TEST_F(RenderTest, PreRenderedSlicedPanelsLookLikeTheirNineCopies) {
  // Sizes odd and even, places off the pixel grid, borders shrunk on a panel too small for them,
  // tints with and without alpha. (Mirrored and turned panels are copied through float
  // rectangles either way, so they match only to a pixel's rounding and are left out here.)
  auto sprite = std::make_shared<Sprite>(Sprite{"frame", SlicedPicture(), glm::vec4(6.0f, 5.0f, 7.0f, 6.0f)});
  struct Case {
    glm::vec2 at, size;
    Color tint;
  };
  const Case cases[] = {
      {{-300, 600}, {401, 153}, kWhite},          {{51.3f, 300.7f}, {333.3f, 97.9f}, {1, 0.8f, 0.6f, 1}},
      {{-200, -100}, {18, 9}, kWhite},            {{120.5f, -420.25f}, {500, 260}, {0.5f, 1, 1, 0.6f}},
      {{-10, 100}, {1000, 41}, {1, 1, 1, 0.3f}},
  };
  for (const Case& c : cases) {
    Image* image = UiBuilder::Panel(canvas, "panel", UiLayout::Centered(c.at, c.size), c.tint, sprite);
    image->type = ImageType::SLICED;
  }
  Draw();
  EXPECT_EQ(surface->Renderer().Slices().Count(), std::size(cases));
  std::vector<uint8_t> cached = pixels;
  surface->Renderer().SetSliceCaching(false);
  surface->DrawScene();
  // The pre-rendered parts are the nine copies' own pixels, tinted and blended as one picture:
  // the same pixels exactly, no tolerance needed.
  EXPECT_EQ(surface->ReadPixels(0, 0, 540, 960), cached);
}

TEST_F(RenderTest, SlicedPanelThatChangesSizeIsPreRenderedAgain) {
  auto sprite = std::make_shared<Sprite>(Sprite{"frame", SlicedPicture(), glm::vec4(6.0f)});
  Image* image = UiBuilder::Panel(canvas, "panel", UiLayout::Centered({0, 0}, {300, 120}), kWhite, sprite);
  image->type = ImageType::SLICED;
  Draw();
  SliceCache& slices = surface->Renderer().Slices();
  EXPECT_EQ(slices.Count(), 1u);
  surface->DrawScene();  // the same panel again: the same entry
  EXPECT_EQ(slices.Count(), 1u);
  image->gameObject->GetComponent<RectTransform>()->sizeDelta = {420, 200};
  world.Step();
  surface->DrawScene();
  EXPECT_EQ(slices.Count(), 2u);
  std::vector<uint8_t> grown = surface->ReadPixels(0, 0, 540, 960);
  surface->Renderer().SetSliceCaching(false);
  surface->DrawScene();
  EXPECT_EQ(grown, surface->ReadPixels(0, 0, 540, 960));
}

TEST_F(RenderTest, ScrollViewClipsItsContentToTheViewport) {
  GameObject* view = UiBuilder::Node(canvas, "view", UiLayout::Centered({0, 0}, {400, 400}));
  GameObject* port = UiBuilder::Node(view, "Viewport", UiLayout::Fill());
  GameObject* content = UiBuilder::Node(port, "Content", UiLayout::TopStrip(1200));
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  UiBuilder::Panel(content, "tall", UiLayout::Fill(), kRed);
  Draw();
  EXPECT_EQ(Count(0, 0, 540, 960, IsRed), 200 * 200);
}

TEST_F(RenderTest, EditedTextureIsUploadedAgainAfterApply) {
  auto picture = Solid(4, 4, {255, 0, 0});
  auto* raw = UiBuilder::Node(canvas, "raw", UiLayout::Centered({0, 0}, {200, 200}))->AddComponent<RawImage>();
  raw->texture = picture;
  Draw();
  EXPECT_TRUE(IsRed(At(270, 480)));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, 0, 0, 255);
  picture->Apply();
  surface->DrawScene();
  pixels = surface->ReadPixels(0, 0, 540, 960);
  EXPECT_EQ(At(270, 480), (Rgb{0, 0, 255}));
  EXPECT_EQ(surface->Renderer().Textures().Count(), 1u);
}

TEST_F(RenderTest, PictureThatFailsToDecodeDrawsNothingAndSaysSoOnce) {
  auto broken = std::make_shared<Texture2D>(Texture2D::FromFile("/nonexistent/broken.png"));
  UiBuilder::Panel(canvas, "broken", UiLayout::Centered({0, 0}, {200, 200}), kWhite,
                   std::make_shared<Sprite>(Sprite{"broken", broken}));
  Draw();
  for (int i = 0; i < 3; ++i) surface->DrawScene();
  EXPECT_EQ(Count(0, 0, 540, 960, [](Rgb c) { return !IsWhite(c); }), 0);
  EXPECT_EQ(world.ErrorCount(), 1);
}

TEST_F(RenderTest, UnchangedFrameIsNotDrawnAndTextIsRenderedOnce) {
  Text* label = UiBuilder::Label(canvas, "label", "Hola", UiLayout::Centered({0, 0}, {400, 100}), 48);
  Draw();
  SdlRenderer& renderer = surface->Renderer();
  std::vector<DrawCommand> commands = DrawList::Build();
  EXPECT_TRUE(renderer.Draw(commands));
  EXPECT_FALSE(renderer.Draw(DrawList::Build()));
  EXPECT_EQ(renderer.Texts().Count(), 1u);
  label->text = "Adiós";
  EXPECT_TRUE(renderer.Draw(DrawList::Build()));
  EXPECT_EQ(renderer.Texts().Count(), 2u);
  // A fade changes only the alpha: drawn again, not rendered again.
  label->color.a = 0.5f;
  EXPECT_TRUE(renderer.Draw(DrawList::Build()));
  EXPECT_EQ(renderer.Texts().Count(), 2u);
  renderer.Invalidate();
  EXPECT_TRUE(renderer.Draw(DrawList::Build()));
}

// A bar that shrinks by a fraction of a pixel a frame (the level timer) is drawn again only once
// it has moved a whole pixel; what a skipped frame leaves on screen is what drawing it would show.
TEST_F(RenderTest, SubPixelChangesAreSkippedWithoutLeavingStalePixels) {
  Image* bar = UiBuilder::Panel(canvas, "bar", UiLayout::Centered({0, 0}, {800, 40}), kWhite, nullptr);
  bar->sprite = std::make_shared<Sprite>(Sprite{"red", Solid(8, 8, {255, 0, 0})});
  bar->fillMethod = FillMethod::HORIZONTAL;
  bar->fillAmount = 0.5f;
  Draw();
  SdlRenderer& renderer = surface->Renderer();
  ASSERT_TRUE(renderer.Draw(DrawList::Build()));
  struct Case {
    float fill;
    Color tint;
    bool drawn;
  };
  // 800 reference pixels are 400 on this screen: 0.0025 of the fill is one screen pixel.
  const Case cases[] = {
      {0.5004f, kWhite, false}, {0.5008f, kWhite, false}, {0.5030f, kWhite, true},
      {0.5030f, {1, 1, 1, 0.999f}, false}, {0.5030f, {1, 1, 1, 0.9f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    bar->fillAmount = c.fill;
    bar->color = c.tint;
    EXPECT_EQ(renderer.Draw(DrawList::Build()), c.drawn);
    EXPECT_EQ(surface->ReadPixels(0, 0, 540, 960), DrawnWhole());
  }
}

// How many pixels of two pictures w pixels wide differ, and where: "none" when none does.
std::string Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w) {
  if (a.size() != b.size()) return "different sizes";
  int n = 0, x0 = w, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (size_t i = 0; i < a.size(); i += 4)
    if (std::memcmp(&a[i], &b[i], 4) != 0) {
      int x = int(i / 4) % w, y = int(i / 4) / w;
      ++n;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (n == 0) return "none";
  return std::to_string(n) + " pixels within (" + std::to_string(x0) + ", " + std::to_string(y0) + ")-(" +
         std::to_string(x1) + ", " + std::to_string(y1) + ")";
}

// The screen redrawn only where it changed looks exactly like the screen drawn whole: stretched
// pictures, sliced panels, text and translucent layers that the changed part cuts through
// included. A frame that moves nothing by a whole pixel draws nothing.
TEST_F(RenderTest, RedrawingTheChangedPartLooksLikeDrawingTheWholeScreen) {
  auto gradient = std::make_shared<Sprite>(Sprite{"gradient", GradientPicture(37, 23)});
  UiBuilder::Panel(canvas, "backdrop", UiLayout::Fill(), kWhite, gradient);
  Image* bar = UiBuilder::Panel(canvas, "bar", UiLayout::Centered({0, 800}, {700, 40}), kWhite, gradient);
  bar->fillMethod = FillMethod::HORIZONTAL;
  bar->fillAmount = 0.8f;
  Text* label = UiBuilder::Label(canvas, "label", "54", UiLayout::Centered({0, 800}, {200, 60}), 40,
                                 TextAnchor::MIDDLE_CENTER, {0, 0, 0, 1});
  auto frame = std::make_shared<Sprite>(Sprite{"frame", SlicedPicture(), glm::vec4(6.0f)});
  Image* window = UiBuilder::Panel(canvas, "window", UiLayout::Centered({0, -1500}, {600, 300}), kWhite, frame);
  window->type = ImageType::SLICED;
  UiBuilder::Label(window->gameObject, "title", "Nivel 1", UiLayout::Fill(), 50, TextAnchor::MIDDLE_CENTER, {0, 0, 0.5f, 1});
  Image* picture = UiBuilder::Panel(canvas, "picture", UiLayout::Centered({-250, 200}, {300, 300}), kWhite,
                                    std::make_shared<Sprite>(Sprite{"gradient", GradientPicture(11, 17)}));
  Image* glass = UiBuilder::Panel(canvas, "glass", UiLayout::Centered({250, 200}, {400, 300}), {0.2f, 0.4f, 1, 0.5f});
  Image* clock = UiBuilder::Panel(canvas, "clock", UiLayout::Centered({-300, -300}, {160, 160}), {0, 0.6f, 0.3f, 0.8f});
  clock->fillMethod = FillMethod::RADIAL_360;
  clock->fillAmount = 0.9f;
  Image* veil = UiBuilder::Panel(canvas, "veil", UiLayout::Centered({150, 300}, {300, 300}), {1, 0.5f, 0, 0.4f}, frame);
  veil->type = ImageType::SLICED;
  Draw();
  SdlRenderer& renderer = surface->Renderer();
  ASSERT_TRUE(renderer.Draw(DrawList::Build()));
  auto move = [](Component* c, glm::vec2 to) { c->gameObject->GetComponent<RectTransform>()->anchoredPosition = to; };
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"the bar shrinks by a few pixels", [&] { bar->fillAmount = 0.78f; }},
      {"the bar shrinks by a fraction of a pixel", [&] { bar->fillAmount = 0.7799f; }},
      {"the label changes", [&] { label->text = "53"; }},
      {"a window moves in from above", [&] { move(window, {0, -700}); }},
      {"the window moves on", [&] { move(window, {17.3f, -402.6f}); }},
      {"a picture disappears", [&] { picture->gameObject->SetActive(false); }},
      {"it comes back", [&] { picture->gameObject->SetActive(true); }},
      {"a translucent layer under another one changes colour", [&] { glass->color = {1, 0.2f, 0.2f, 0.6f}; }},
      {"and moves under it", [&] { move(glass, {180.5f, 260.25f}); }},
      {"the one above fades", [&] { veil->color.a = 0.2f; }},
      {"a radial fill runs down", [&] { clock->fillAmount = 0.85f; }},
      {"the picture is turned", [&] { picture->gameObject->transform.localEulerAngles = {0, 0, 30}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    world.Step();
    std::vector<DrawCommand> commands = DrawList::Build();
    bool subPixel = std::string(c.change).find("fraction") != std::string::npos;
    EXPECT_EQ(renderer.Draw(commands), !subPixel);
    if (!subPixel) {
      EXPECT_LT(renderer.Drawn().w * renderer.Drawn().h, 540 * 960 / 2) << "only the changed part is drawn";
    }
    EXPECT_EQ(Differing(surface->ReadPixels(0, 0, 540, 960), DrawnWhole(), 540), "none");
    EXPECT_FALSE(renderer.Draw(commands)) << "the same frame again";
  }
}

TEST(TextureCacheTest, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    TextureCache cache(sdl, 3 * 16 * 16 * 4);
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (int i = 0; i < 5; ++i) pictures.push_back(Solid(16, 16, {i, 0, 0}));
    for (auto& p : pictures) EXPECT_NE(cache.Get(p).texture, nullptr);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_LE(cache.Bytes(), size_t(3 * 16 * 16 * 4));
    // Opaque and translucent pictures are told apart.
    EXPECT_TRUE(cache.Get(pictures[4]).opaque);
    EXPECT_FALSE(cache.Get(Solid(2, 2, {0, 0, 0}, 128)).opaque);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}

TEST_F(RenderTest, TheFocusRingFollowsARoundedShapeOrASquareOne) {
  Draw();
  const UiRect button{{100.0f, 100.0f}, {300.0f, 160.0f}};
  for (float radius : {0.0f, 12.0f}) {
    SCOPED_TRACE(radius);
    std::vector<DrawCommand> commands = DrawList::Build();
    // A light band that is not white, so both bands show on the white scene.
    DrawList::AddRing(commands, button, 6.0f, radius, {0.1f, 0.1f, 0.2f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f});
    surface->Draw(commands);
    pixels = surface->ReadPixels(0, 0, 540, 960);
    // The middle of the top edge: the ring's two bands, just above the button.
    EXPECT_FALSE(IsWhite(At(200, 98))) << "inner band";
    EXPECT_FALSE(IsWhite(At(200, 95))) << "outer band";
    EXPECT_TRUE(IsWhite(At(200, 104))) << "nothing inside";
    // The very corner just outside the button: covered by a square ring, left free by a round one.
    EXPECT_EQ(IsWhite(At(97, 97)), radius > 0.0f);
    EXPECT_EQ(IsWhite(At(302, 97)), radius > 0.0f) << "the other top corner";
  }
}
}  // namespace

// A picture set to nearest-pixel sampling is stretched without blending its pixels; a smooth
// one shows the shades between them.
TEST_F(RenderTest, ANearestPixelPictureStretchesWithoutInBetweenShades) {
  auto stripes = [] {
    auto t = std::make_shared<Texture2D>(2, 1);
    t->SetPixel(0, 0, 0, 0, 0);
    t->SetPixel(1, 0, 255, 255, 255);
    return t;
  };
  auto point = stripes(), smooth = stripes();
  point->filterMode = FilterMode::POINT;
  // 400 x 100 reference pixels: 200 x 50 on screen, each picture pixel 100 screen pixels wide.
  UiBuilder::Panel(canvas, "point", UiLayout::Centered({0, 200}, {400, 100}), kWhite, nullptr)->sprite =
      std::make_shared<Sprite>(Sprite{"point", point});
  UiBuilder::Panel(canvas, "smooth", UiLayout::Centered({0, -200}, {400, 100}), kWhite, nullptr)->sprite =
      std::make_shared<Sprite>(Sprite{"smooth", smooth});
  Draw();
  auto between = [](Rgb c) { return c.r > 20 && c.r < 235; };
  // The point picture's row (screen y 355..405), the smooth one's (555..605), away from the edges.
  EXPECT_EQ(Count(175, 370, 365, 390, between), 0);
  EXPECT_EQ(Count(175, 370, 270, 390, [](Rgb c) { return c == Rgb{0, 0, 0}; }), 95 * 20);
  EXPECT_GT(Count(175, 570, 365, 590, between), 50 * 20);
}
