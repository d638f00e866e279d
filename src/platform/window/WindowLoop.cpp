#include "platform/window/WindowLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <functional>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
#ifdef __EMSCRIPTEN__
// In the page, SDL sizes the canvas by the screen's pixel ratio but the software picture by the
// window's points, which would fill only a corner of a high-density screen: the browser scales a
// picture of the page's own size instead.
constexpr Uint32 HIGH_DPI = 0;
#else
constexpr Uint32 HIGH_DPI = SDL_WINDOW_ALLOW_HIGHDPI;
#endif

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

// The loop's whole state lives here, on the heap: in the browser each iteration is a call of its
// own from the page's frame callback, so nothing may live on a stack between them.
class WindowLoop {
public:
  WindowLoop(GameHost& host, const WindowOptions& options) : engine_(host.GetEngine()), options_(options) {}
  ~WindowLoop() {
    if (opened_) engine_.hooks.draw = previousDraw_;
    shotSurface_.reset();
  }

  // False (and the reason logged) when no window can open.
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Debug::LogError(std::string("The window cannot open: ") + SDL_GetError());
      return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | HIGH_DPI | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    state_.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(options_.width, 1), std::max(options_.height, 1), flags);
    std::string error = SDL_GetError();
    if (state_.window) state_.output = WindowOutput::Open(state_.window, WindowOutput::Mode::AUTO, error);
    if (!state_.output) {
      Debug::LogError("The window cannot open: " + error);
      if (state_.window) SDL_DestroyWindow(state_.window);
      state_.window = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    opened_ = true;
    Debug::Log("Drawing with SDL's " + state_.output->Name() + " renderer.");
    state_.UpdateScreen();
    // Decoding the icon waits until the first frame shows: the player sees the game sooner.
    iconSet_ = options_.iconFile.empty();
    // For measuring start-up: EMBLEMIX_QUIT_AFTER_FRAMES=N ends the game once N frames showed.
    const char* quitAfter = std::getenv("EMBLEMIX_QUIT_AFTER_FRAMES");
    framesToQuit_ = quitAfter ? std::atoi(quitAfter) : 0;

    if (!options_.screenshotDir.empty())
      recorder_ = std::make_unique<ScreenshotRecorder>(options_.screenshotDir, options_.openWindows, [this](const std::string& file) {
        if (!shotSurface_ || shotSurface_->Width() != Screen::width || shotSurface_->Height() != Screen::height)
          shotSurface_ = std::make_unique<OffscreenSurface>(Screen::width, Screen::height);
        std::string error;
        if (shotSurface_->WriteScenePng(file, error)) return true;
        Debug::LogError("Screenshot: " + error);
        return false;
      });

    previousDraw_ = engine_.hooks.draw;
    engine_.hooks.draw = [this] {
      std::vector<DrawCommand> commands = DrawList::Build();
      // The buttons' art rounds its corners by 24 of its pixels; the ring follows them.
      if (auto ring = state_.input.Focus().RingRect())
        DrawList::AddRing(commands, *ring, 6.0f * Canvas::ScaleFactor(), 24.0f * Canvas::ScaleFactor());
      // Once a start-up measurement has what it came for, nothing more is shown.
      drew_ = (framesToQuit_ <= 0 || state_.output->Presents() < framesToQuit_) && state_.output->Show(commands);
    };
    nextFrame_ = FrameClock::Now();
    return true;
  }

  // One pass of the loop: waits for input until the next frame is due (when wait is set),
  // takes every event that is there and runs the frame once it is due. False once the game quit.
  bool RunOnce(bool wait) {
    if (engine_.HasQuit()) return false;
    SDL_Event event;
    double until = nextFrame_ - FrameClock::Now();
    bool got = wait && until > 0.0 ? SDL_WaitEventTimeout(&event, std::max(1, int(until * 1000.0))) != 0
                                   : SDL_PollEvent(&event) != 0;
    while (got) {
      Handle(event);
      got = SDL_PollEvent(&event) != 0;
    }
    double now = FrameClock::Now();
    // Without waiting (the browser calls once per display frame) every call is a frame.
    if (wait && now < nextFrame_) return true;
    nextFrame_ = std::max(nextFrame_ + options_.frameSeconds, now);
    Frame(now);
    return !engine_.HasQuit();
  }

private:
  void Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        state_.output->Resized();
        state_.UpdateScreen();
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) state_.output->Exposed();
    } else if (event.type == SDL_RENDER_TARGETS_RESET) {
      state_.output->Invalidate();
    } else if (event.type == SDL_RENDER_DEVICE_RESET) {
      state_.output->Reopen();
      state_.output->Invalidate();
    } else {
      state_.input.Handle(event, engine_);
    }
  }

  void Frame(double now) {
    drew_ = false;
    engine_.Tick(clock_.Tick(now));
    if (recorder_) recorder_->AfterFrame(drew_, FrameClock::Now());
#ifdef __EMSCRIPTEN__
    // The page's clock when the first frame showed (scripts/bench reads it).
    if (drew_) EM_ASM({ if (!Module.emblemixFirstFrame) Module.emblemixFirstFrame = performance.now(); });
#endif
    if (drew_ && !iconSet_ && framesToQuit_ <= 0) {
      SetIcon(state_.window, options_.iconFile);
      iconSet_ = true;
    }
    if (framesToQuit_ > 0 && state_.output->Presents() >= framesToQuit_ && !measured_) {
      measured_ = true;
      // The wall clock (Unix time) when the frame showed, for the one who times the start-up.
      timespec shown{};
      clock_gettime(CLOCK_REALTIME, &shown);
      std::printf("Frame %d shown at %lld.%06ld\n", framesToQuit_, (long long)shown.tv_sec, shown.tv_nsec / 1000);
      std::fflush(stdout);
      engine_.RequestQuit();
      nextFrame_ = FrameClock::Now();  // the quitting frame comes at once
    }
  }

  Engine& engine_;
  WindowOptions options_;
  WindowState state_;
  bool opened_ = false;
  bool iconSet_ = true;
  int framesToQuit_ = 0;
  bool measured_ = false;
  bool drew_ = false;
  std::unique_ptr<ScreenshotRecorder> recorder_;
  std::unique_ptr<OffscreenSurface> shotSurface_;
  std::function<void()> previousDraw_;
  FrameClock clock_;
  double nextFrame_ = 0;
};
}  // namespace

#ifdef __EMSCRIPTEN__
// The page calls the loop once per display frame; when the game quits the loop stops, the window
// goes and the caller's end runs (the page itself stays).
int RunWindow(GameHost& host, const WindowOptions& options, std::function<void()> atEnd) {
  struct Running {
    std::unique_ptr<WindowLoop> loop;
    std::function<void()> atEnd;
  };
  auto* running = new Running{std::make_unique<WindowLoop>(host, options), std::move(atEnd)};
  if (!running->loop->Open()) {
    delete running;
    return 1;
  }
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* running = static_cast<Running*>(arg);
        if (running->loop->RunOnce(false)) return;
        emscripten_cancel_main_loop();
        running->loop.reset();
        if (running->atEnd) running->atEnd();
        delete running;
      },
      running, 0, 0);
  return 0;
}
#else
int RunWindow(GameHost& host, const WindowOptions& options, std::function<void()> atEnd) {
  WindowLoop loop(host, options);
  if (!loop.Open()) return 1;
  while (loop.RunOnce(true)) {
  }
  if (atEnd) atEnd();
  return 0;
}
#endif
