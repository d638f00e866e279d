// The window's input path without a window: SDL events as the window loop receives them, turned
// into taps, the back key, keyboard focus and quit, checked by what the game's buttons see. Also
// the frame clock and the screenshot pacing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include <unistd.h>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/FrameClock.h"
#include "platform/window/ScreenshotRecorder.h"
#include "platform/window/WindowInput.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {
SDL_Event Click(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  return e;
}

class WindowInputTest : public ::testing::Test {
protected:
  // A 540 x 960 window; three buttons in a row (a, b, c) and one below them (d).
  void SetUp() override {
    Screen::width = 540;
    Screen::height = 960;
    canvas = UiBuilder::Canvas("canvas");
    for (auto [name, x, y] : {std::tuple{"a", -300.0f, 0.0f}, {"b", 0.0f, 0.0f}, {"c", 300.0f, 0.0f}, {"d", 0.0f, -400.0f}})
      buttons.push_back(UiBuilder::Button(canvas, name, UiLayout::Centered({x, y}, {200, 200}),
                                          [this, n = std::string(name)] { clicks.push_back(n); }));
    world.Step();
  }
  void TearDown() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }
  void Send(const SDL_Event& e) {
    input.Handle(e, world.engine());
    world.Step();
  }
  std::string Focused() {
    Selectable* s = input.Focus().Focused();
    return s ? s->gameObject->name : "";
  }

  HeadlessWorld world;
  WindowInput input;
  GameObject* canvas = nullptr;
  std::vector<Button*> buttons;
  std::vector<std::string> clicks;
};

TEST_F(WindowInputTest, ClickReachesButtonUnderAnInactiveOverlayOnly) {
  Image* overlay = UiBuilder::Panel(canvas, "overlay", UiLayout::Fill(), {0, 0, 0, 0.5f});
  Send(Click(270, 480));  // b's centre, under the overlay
  EXPECT_TRUE(clicks.empty());
  overlay->gameObject->SetActive(false);
  Send(Click(270, 480));
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(WindowInputTest, ClickOnNonInteractableButtonDoesNothing) {
  buttons[1]->interactable = false;
  Send(Click(270, 480));
  Send(Click(120, 480));  // a
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST_F(WindowInputTest, TouchCopiesOfMouseEventsAndOtherButtonsAreIgnored) {
  EXPECT_FALSE(input.Handle(Click(270, 480, SDL_TOUCH_MOUSEID), world.engine()));
  SDL_Event right = Click(270, 480);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(input.Handle(right, world.engine()));
  SDL_Event finger{};
  finger.type = SDL_FINGERUP;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  Send(finger);
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(WindowInputTest, HighDpiClicksAreScaledToDrawablePixels) {
  input.SetPixelScale({2.0f, 2.0f});
  Send(Click(135, 240));  // window points; (270, 480) in pixels
  EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(WindowInputTest, KeyboardFocusWalksTheInteractableButtonsAndPresses) {
  buttons[2]->interactable = false;  // c is skipped
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Send(Key(SDL_SCANCODE_TAB));
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "d", "a"}));
  Send(Key(SDL_SCANCODE_TAB, KMOD_LSHIFT));
  EXPECT_EQ(Focused(), "d");
  Send(Key(SDL_SCANCODE_UP));
  EXPECT_EQ(Focused(), "b");
  Send(Key(SDL_SCANCODE_LEFT));
  EXPECT_EQ(Focused(), "a");
  Send(Key(SDL_SCANCODE_LEFT));  // nothing further left: stays
  EXPECT_EQ(Focused(), "a");
  EXPECT_TRUE(input.Focus().RingRect().has_value());
  Send(Key(SDL_SCANCODE_RETURN));
  Send(Key(SDL_SCANCODE_RIGHT));
  Send(Key(SDL_SCANCODE_SPACE));
  world.Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
  // A mouse click hides the ring; a focused button that closes loses the focus.
  Send(Click(5, 5));
  EXPECT_FALSE(input.Focus().RingRect().has_value());
  buttons[1]->gameObject->transform.localScale = {0, 0, 1};
  world.Step();
  EXPECT_EQ(Focused(), "");
}

TEST_F(WindowInputTest, BackKeysAndWindowClose) {
  for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK}) {
    input.Handle(Key(code), world.engine());
    world.Step();
    EXPECT_TRUE(Input::GetBackKeyDown()) << code;
    world.Step();
    EXPECT_FALSE(Input::GetBackKeyDown());
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_TRUE(world.engine().HasQuit());
}

TEST(FrameClockTest, NeverRunsBackwardsAndCapsStalls) {
  FrameClock clock(0.25);
  EXPECT_EQ(clock.Tick(10.0), 0.0f);
  EXPECT_NEAR(clock.Tick(10.016), 0.016, 1e-6);
  EXPECT_EQ(clock.Tick(9.0), 0.0f);          // the counter went back: no time
  EXPECT_NEAR(clock.Tick(10.032), 0.016, 1e-6);  // measured from the latest time seen
  EXPECT_NEAR(clock.Tick(15.0), 0.25, 1e-6);
}

TEST(ScreenshotRecorderTest, PacesShotsOfAChangingPictureAndFollowsWindows) {
  TempDir scratch{"emblemix-shots"};
  const std::filesystem::path& dir = scratch.path();
  std::vector<std::string> written;
  std::optional<std::vector<std::string>> windows;
  ScreenshotRecorder recorder(dir.string(), [&] { return windows; }, [&](const std::string& f) {
    written.push_back(std::filesystem::path(f).filename().string());
    return true;
  });
  // No game windows: a picture changing every frame for 2.5 s gives a shot a second.
  for (int frame = 0; frame < 150; ++frame) recorder.AfterFrame(true, frame / 60.0);
  EXPECT_EQ(written, (std::vector<std::string>{"emblemix-0001.png", "emblemix-0002.png", "emblemix-0003.png"}));
  // The last change is not lost: it is written once a second has passed, and then nothing more.
  for (int frame = 150; frame < 400; ++frame) recorder.AfterFrame(false, frame / 60.0);
  EXPECT_EQ(written.size(), 4u);
  // Windows: one shot per change of the open set, once the picture holds still.
  windows = std::vector<std::string>{"mainMenu"};
  recorder.AfterFrame(true, 10.0);
  recorder.AfterFrame(true, 10.1);
  recorder.AfterFrame(false, 10.2);
  recorder.AfterFrame(false, 10.3);
  windows = std::vector<std::string>{"mainMenu", "shop"};
  recorder.AfterFrame(false, 10.4);
  ASSERT_EQ(written.size(), 6u);
  EXPECT_EQ(written[4], "emblemix-0005-mainMenu.png");
  EXPECT_EQ(written[5], "emblemix-0006-mainMenu+shop.png");
}
}  // namespace
