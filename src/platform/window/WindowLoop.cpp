#include "platform/window/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"
#include "platform/resources/PictureCache.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameLook.h"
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

// Once nothing has been drawn for this long, the loop sleeps between frames up to QUIET_STEP (kept
// under FrameClock's cap, so game time still follows the wall clock).
constexpr double QUIET_AFTER = 0.5;
constexpr double QUIET_STEP = 0.2;

// An event pushed from a background thread when it posts work for the game loop: it ends a wait.
Uint32 wakeEvent = 0;
void WakeLoop() {
  SDL_Event event{};
  event.type = wakeEvent;
  SDL_PushEvent(&event);
}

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

struct WindowLoop::State {
  State(GameHost& host, const WindowOptions& options) : host(host), engine(host.GetEngine()), options(options) {}
  GameHost& host;
  Engine& engine;
  WindowOptions options;
  WindowState window;
  bool opened = false;
  bool iconSet = true;
  int framesToQuit = 0;
  bool measured = false;
  std::unique_ptr<ScreenshotRecorder> recorder;
  std::unique_ptr<OffscreenSurface> shotSurface;
  bool drew = false;
  std::function<void()> previousDraw;
  FrameClock clock;
  double nextFrame = 0;
  double lastFrame = 0;
  bool emptyAfterWait = false;  // the last Wait ran out with no event
  std::vector<DrawCommand> commands;  // this frame's, built where the last frame's were
  double lastChange = 0;  // when a frame last drew or an event last came

  void HandleEvents();
  void Frame(double now);
};

WindowLoop::WindowLoop(GameHost& host, const WindowOptions& options) : state_(std::make_unique<State>(host, options)) {}

WindowLoop::~WindowLoop() {
  State& s = *state_;
  if (!s.opened) return;
  s.engine.Queue().SetWake(nullptr);
  s.engine.hooks.draw = s.previousDraw;
  s.shotSurface.reset();
  PictureCache::SetFolder("");
}

bool WindowLoop::Open() {
  State& s = *state_;
  if (!MediaLibraries::Open(MediaLibrary::Sdl)) {
    Debug::LogError("The window cannot open without SDL2.");
    return false;
  }
  const WindowOptions& options = s.options;
  // With no session bus at all (no address, no socket in the runtime directory) libdbus forks and
  // execs dbus-launch on every start for SDL's screensaver and input-method calls, with nothing
  // to reach. An address that names no bus makes those calls fail at once. It is set only while
  // SDL starts, so the programs the game opens later (a browser) see the environment as it was.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  bool noBus = !std::getenv("DBUS_SESSION_BUS_ADDRESS") &&
               !(runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec));
  // SDL opens X's input method in the user's locale, and in a UTF-8 one that parses a Compose
  // table of half a megabyte: a quarter of the window's start. The game takes taps and keys, never
  // typed text, so the input method opens in the plain C locale, whose table is small. SDL puts
  // the process's own locale back itself.
  const char* lcAll = std::getenv("LC_ALL");
  std::optional<std::string> userLocale = lcAll ? std::optional<std::string>(lcAll) : std::nullopt;
  if (noBus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  setenv("LC_ALL", "C", 1);
  bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (userLocale) setenv("LC_ALL", userLocale->c_str(), 1);
  else unsetenv("LC_ALL");
  if (!started) {
    Debug::LogError(std::string("The window cannot open: ") + SDL_GetError());
    return false;
  }
  WindowState& state = s.window;
  Uint32 flags = SDL_WINDOW_RESIZABLE | HIGH_DPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    return false;
  }
  s.opened = true;
  Debug::Log("Drawing with SDL's " + state.output->Name() + " renderer.");
  state.UpdateScreen();
  // Decoding the icon waits until the first frame shows: the player sees the game sooner.
  s.iconSet = options.iconFile.empty();
  // For measuring start-up: EMBLEMIX_QUIT_AFTER_FRAMES=N ends the game once N frames showed.
  const char* quitAfter = std::getenv("EMBLEMIX_QUIT_AFTER_FRAMES");
  s.framesToQuit = quitAfter ? std::atoi(quitAfter) : 0;

  if (!options.screenshotDir.empty())
    s.recorder = std::make_unique<ScreenshotRecorder>(options.screenshotDir, options.openWindows, [&s](const std::string& file) {
      if (!s.shotSurface || s.shotSurface->Width() != Screen::width || s.shotSurface->Height() != Screen::height)
        s.shotSurface = std::make_unique<OffscreenSurface>(Screen::width, Screen::height);
      std::string error;
      if (s.shotSurface->WriteScenePng(file, error)) return true;
      Debug::LogError("Screenshot: " + error);
      return false;
    });

  s.previousDraw = s.engine.hooks.draw;
  s.engine.hooks.draw = [&s] {
    std::vector<DrawCommand>& commands = s.commands;
    DrawList::Build(commands);
    // The buttons' art rounds its corners by 24 of its pixels; the ring follows them.
    if (auto ring = s.window.input.Focus().RingRect()) {
      const FrameLook& look = FrameLook::Current();
      DrawList::AddRing(commands, *ring, 6.0f * Canvas::ScaleFactor(), 24.0f * Canvas::ScaleFactor(), look.ringOuter,
                        look.ringInner);
    }
    // Once a start-up measurement has what it came for, nothing more is shown.
    s.drew = (s.framesToQuit <= 0 || s.window.output->Presents() < s.framesToQuit) && s.window.output->Show(commands);
  };
  if (wakeEvent == 0) wakeEvent = SDL_RegisterEvents(1);
  if (wakeEvent != Uint32(-1)) s.engine.Queue().SetWake(&WakeLoop);
  s.nextFrame = s.lastChange = s.lastFrame = FrameClock::Now();
  return true;
}

void WindowLoop::State::HandleEvents() {
  // One pump, then the queue as it stands: SDL_PollEvent would ask the X server again for each.
  // A wait that just timed out has pumped and found nothing.
  if (!emptyAfterWait) SDL_PumpEvents();
  emptyAfterWait = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    // Anything at all (a background result too) may change the picture: frames run at full rate
    // again, and the next one comes at once.
    lastChange = FrameClock::Now();
    nextFrame = std::min(nextFrame, lastFrame + options.frameSeconds);
    if (event.type == wakeEvent) continue;
    WindowState& state = window;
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
  }
}

void WindowLoop::State::Frame(double now) {
  drew = false;
  engine.Tick(clock.Tick(now));
  if (drew && PictureCache::IsOn()) PictureCache::Finish();  // the first frame's pictures are known
  if (drew && !iconSet && framesToQuit <= 0) {
    SetIcon(window.window, options.iconFile);
    iconSet = true;
  }
  if (recorder) recorder->AfterFrame(drew, FrameClock::Now());
#ifdef __EMSCRIPTEN__
  // The page's clock when the first frame showed (scripts/bench reads it).
  if (drew) EM_ASM({ if (!Module.emblemixFirstFrame) Module.emblemixFirstFrame = performance.now(); });
#endif
  if (drew) lastChange = now;
  // Full rate while the picture moves; once it has stood still for a while, the next frame comes
  // when something is due, at the latest after QUIET_STEP (the game's own updates then see time
  // pass in larger steps, and anything they change shows within that step).
  lastFrame = now;
  nextFrame = std::max(nextFrame + options.frameSeconds, now);
  if (now - lastChange >= QUIET_AFTER)
    nextFrame = std::max(nextFrame, now + std::min(engine.SecondsToNextDue(), QUIET_STEP));
  if (framesToQuit > 0 && window.output->Presents() >= framesToQuit && !measured) {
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

double WindowLoop::RunOneIteration() {
  State& s = *state_;
  s.HandleEvents();
  double now = FrameClock::Now();
  if (now >= s.nextFrame && !s.engine.HasQuit()) {
    s.Frame(now);
    now = FrameClock::Now();
  }
  return std::max(0.0, s.nextFrame - now);
}

void WindowLoop::Wait(double seconds) {
  if (seconds <= 0.0) return;
  // Up to the next frame at full rate, a plain sleep: the next iteration pumps the events anyway,
  // and the frame that reads them is not due sooner. Waiting on the X connection instead would
  // ask the server for events several times over per wait (SDL checks before and after it).
  if (seconds <= state_->options.frameSeconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return;
  }
  // Standing still: the first event wakes the loop. At least a millisecond, so no spin.
  state_->emptyAfterWait = SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000.0))) == 0;
}

bool WindowLoop::Done() const { return state_->engine.HasQuit(); }

#ifdef __EMSCRIPTEN__
// The page calls one iteration per display frame and does the waiting itself; when the game quits
// the loop stops, the window goes and the caller's end runs (the page itself stays).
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
        if (!running->loop->Done()) running->loop->RunOneIteration();
        if (!running->loop->Done()) return;
        emscripten_cancel_main_loop();
        std::function<void()> atEnd = std::move(running->atEnd);
        delete running;
        if (atEnd) atEnd();
      },
      running, 0, 0);
  return 0;
}
#else
int RunWindow(GameHost& host, const WindowOptions& options, std::function<void()> atEnd) {
  WindowLoop loop(host, options);
  if (!loop.Open()) return 1;
  while (!loop.Done()) loop.Wait(loop.RunOneIteration());
  if (atEnd) atEnd();
  return 0;
}
#endif
