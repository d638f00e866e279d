// The window's output on a real SDL window (SDL's offscreen video driver, so no display is
// needed): a frame that changes a few pixels is drawn and presented where it changed and shows
// exactly what drawing it whole shows; a frame that changes no whole pixel is neither drawn nor
// presented. Both outputs are checked where they can be made: the window's own surface and, where
// SDL has a hardware renderer, the target texture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/window/WindowOutput.h"
#include "support/HeadlessWorld.h"
#include "support/Pictures.h"

namespace {
class WindowOutputTest : public ::testing::Test {
protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    window = SDL_CreateWindow("output", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Screen::width = 540;
    Screen::height = 960;
    GameObject* canvas = UiBuilder::Canvas("canvas");
    UiBuilder::Panel(canvas, "backdrop", UiLayout::Fill(), {1, 1, 1, 1},
                     std::make_shared<Sprite>(Sprite{"gradient", GradientPicture(29, 41)}));
    bar = UiBuilder::Panel(canvas, "bar", UiLayout::Centered({0, 800}, {700, 40}), {1, 1, 1, 1},
                           std::make_shared<Sprite>(Sprite{"gradient", GradientPicture(13, 3)}));
    bar->fillMethod = FillMethod::HORIZONTAL;
    bar->fillAmount = 0.8f;
    label = UiBuilder::Label(canvas, "seconds", "54", UiLayout::Centered({0, 800}, {200, 60}), 40,
                             TextAnchor::MIDDLE_CENTER, {0, 0, 0, 1});
    world.Step();
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::width = 1080;
    Screen::height = 1920;
  }

  // Shows the frame after a change; checks what was drawn and presented.
  void Check(WindowOutput& output, const std::string& change, bool shows) {
    SCOPED_TRACE(change);
    world.Step();
    int presents = output.Presents();
    EXPECT_EQ(output.Show(DrawList::Build()), shows);
    EXPECT_EQ(output.Presents(), presents + (shows ? 1 : 0));
    if (!shows) return;
    const SDL_Rect& drawn = output.Renderer().Drawn();
    EXPECT_LT(drawn.w * drawn.h, 540 * 960 / 20) << "only the changed part is drawn";
    std::vector<uint8_t> partly = output.ReadPixels();
    ASSERT_EQ(partly.size(), size_t(540 * 960 * 4));
    output.Invalidate();
    ASSERT_TRUE(output.Show(DrawList::Build()));
    EXPECT_TRUE(output.ReadPixels() == partly) << "a frame drawn where it changed looks like one drawn whole";
  }

  HeadlessWorld world;
  SDL_Window* window = nullptr;
  Image* bar = nullptr;
  Text* label = nullptr;
};

TEST_F(WindowOutputTest, ShowsOnlyWhatChangedAndNothingWhenNothingDid) {
  for (WindowOutput::Mode mode : {WindowOutput::Mode::SURFACE, WindowOutput::Mode::ACCELERATED}) {
#if defined(__SANITIZE_ADDRESS__)
    // The system's GL drivers keep memory they never free; SDL's software renderer stands in.
    if (mode == WindowOutput::Mode::ACCELERATED) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
    std::string error;
    std::unique_ptr<WindowOutput> output = WindowOutput::Open(window, mode, error);
    if (mode == WindowOutput::Mode::ACCELERATED && (!output || output->GetMode() != mode)) continue;  // no hardware renderer here
    ASSERT_NE(output, nullptr) << error;
    SCOPED_TRACE(output->Name());
    bar->fillAmount = 0.8f;
    label->text = "54";
    world.Step();
    ASSERT_TRUE(output->Show(DrawList::Build()));
    EXPECT_EQ(output->Presents(), 1);
    Check(*output, "nothing changes", false);
    bar->fillAmount = 0.8001f;
    Check(*output, "the bar shrinks by a fraction of a pixel", false);
    bar->fillAmount = 0.78f;
    Check(*output, "the bar shrinks by seven pixels", true);
    label->text = "53";
    Check(*output, "the seconds change", true);
    output.reset();
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
}
}  // namespace
