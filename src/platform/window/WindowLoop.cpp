#include "platform/window/WindowLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/runner/GameHost.h"
#include "platform/ui/Canvas.h"
#include "platform/window/FrameClock.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowOutput.h"

namespace {
// Everything SDL hands out for the window, released in the right order.
struct WindowState {
  SDL_Window* window = nullptr;
  std::unique_ptr<WindowOutput> output;
  WindowInput input;

  ~WindowState() {
    output.reset();
    if (window) SDL_DestroyWindow(window);
  }

  // The drawable size becomes the screen the canvases fit; mouse points are scaled to it.
  void UpdateScreen() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    output->Size(pw, ph);
    SDL_GetWindowSize(window, &ww, &wh);
    Screen::width = std::max(pw, 1);
    Screen::height = std::max(ph, 1);
    input.SetPixelScale({ww > 0 ? float(pw) / float(ww) : 1.0f, wh > 0 ? float(ph) / float(wh) : 1.0f});
    output->Invalidate();
  }
};

void SetIcon(SDL_Window* window, const std::string& file) {
  if (SDL_Surface* icon = IMG_Load(file.c_str())) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  } else {
    Debug::LogWarning("The window icon " + file + " cannot be read: " + IMG_GetError());
  }
}
}  // namespace

int RunWindow(GameHost& host, const WindowOptions& options) {
  Engine& engine = host.GetEngine();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(std::string("The window cannot open: ") + SDL_GetError());
    return 1;
  }
  WindowState state;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int width = std::max(options.width, 1), height = std::max(options.height, 1);
  // Full screen is asked of the window manager; where there is none, nobody would resize the
  // window, so it is made the desktop's size in the first place.
  SDL_Rect desktop;
  if (options.fullscreen && SDL_GetDisplayBounds(0, &desktop) == 0) {
    x = desktop.x, y = desktop.y, width = desktop.w, height = desktop.h;
  }
  state.window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  std::string error = SDL_GetError();
  if (state.window) state.output = WindowOutput::Open(state.window, WindowOutput::Mode::AUTO, error);
  if (!state.output) {
    Debug::LogError("The window cannot open: " + error);
    if (state.window) SDL_DestroyWindow(state.window);
    state.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  Debug::Log("Drawing with SDL's " + state.output->Name() + " renderer.");
  state.UpdateScreen();
  // Decoding the icon waits until the first frame shows: the player sees the game sooner.
  bool iconSet = options.iconFile.empty();
  // For measuring start-up: EMBLEMIX_QUIT_AFTER_FRAMES=N ends the game once N frames showed.
  const char* quitAfter = std::getenv("EMBLEMIX_QUIT_AFTER_FRAMES");
  int framesToQuit = quitAfter ? std::atoi(quitAfter) : 0;
  bool measured = false;

  std::unique_ptr<ScreenshotRecorder> recorder;
  std::unique_ptr<OffscreenSurface> shotSurface;
  if (!options.screenshotDir.empty())
    recorder = std::make_unique<ScreenshotRecorder>(options.screenshotDir, options.openWindows, [&](const std::string& file) {
      if (!shotSurface || shotSurface->Width() != Screen::width || shotSurface->Height() != Screen::height)
        shotSurface = std::make_unique<OffscreenSurface>(Screen::width, Screen::height);
      std::string error;
      if (shotSurface->WriteScenePng(file, error)) return true;
      Debug::LogError("Screenshot: " + error);
      return false;
    });

  bool drew = false;
  auto previousDraw = engine.hooks.draw;
  engine.hooks.draw = [&] {
    std::vector<DrawCommand> commands = DrawList::Build();
    // The buttons' art rounds its corners by 24 of its pixels; the ring follows them.
    if (auto ring = state.input.Focus().RingRect())
      DrawList::AddRing(commands, *ring, 6.0f * Canvas::ScaleFactor(), 24.0f * Canvas::ScaleFactor());
    // Once a start-up measurement has what it came for, nothing more is shown.
    drew = (framesToQuit <= 0 || state.output->Presents() < framesToQuit) && state.output->Show(commands);
  };

  FrameClock clock;
  double nextFrame = FrameClock::Now();
  while (!engine.HasQuit()) {
    // Wait for input until the next frame is due, then take every event that is there.
    SDL_Event event;
    double wait = nextFrame - FrameClock::Now();
    bool got = wait > 0.0 ? SDL_WaitEventTimeout(&event, std::max(1, int(wait * 1000.0))) != 0 : SDL_PollEvent(&event) != 0;
    while (got) {
      if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          state.output->Resized();
          state.UpdateScreen();
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) state.output->Exposed();
      } else if (event.type == SDL_RENDER_TARGETS_RESET) {
        state.output->Invalidate();
      } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        state.output->Reopen();
        state.output->Invalidate();
      } else {
        state.input.Handle(event, engine);
      }
      got = SDL_PollEvent(&event) != 0;
    }
    double now = FrameClock::Now();
    if (now < nextFrame) continue;
    nextFrame = std::max(nextFrame + options.frameSeconds, now);
    drew = false;
    engine.Tick(clock.Tick(now));
    if (recorder) recorder->AfterFrame(drew, FrameClock::Now());
    if (drew && !iconSet && framesToQuit <= 0) {
      SetIcon(state.window, options.iconFile);
      iconSet = true;
    }
    if (framesToQuit > 0 && state.output->Presents() >= framesToQuit && !measured) {
      measured = true;
      // The wall clock (Unix time) when the frame showed, for the one who times the start-up.
      timespec shown{};
      clock_gettime(CLOCK_REALTIME, &shown);
      std::printf("Frame %d shown at %lld.%06ld\n", framesToQuit, (long long)shown.tv_sec, shown.tv_nsec / 1000);
      std::fflush(stdout);
      engine.RequestQuit();
      nextFrame = FrameClock::Now();  // the quitting frame comes at once
    }
  }
  engine.hooks.draw = previousDraw;
  shotSurface.reset();
  return 0;
}
