#pragma once
// The window front end: opens an SDL2 window and its output (WindowOutput: hardware renderer where
// there is a GPU, the window's own surface in software otherwise), keeps Screen::width x height
// equal to its drawable size, feeds the engine one frame per loop with a clock that never runs
// backwards, turns events into input (WindowInput), draws the scene at the window's own
// resolution only where the picture changed, and shows the keyboard focus ring. Closing the window
// quits the game the way Application::Quit does. The scene to start in must already be loaded.
// EMBLEMIX_QUIT_AFTER_FRAMES=N in the environment quits once N frames showed (to time start-up).
// While nothing on the screen has changed for a while, the loop sleeps until the next event, the
// next delayed call or timed routine, or a result from a background job, at most a fifth of a
// second, instead of running 60 frames a second.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/window/ScreenshotRecorder.h"

class GameHost;

struct WindowOptions {
  int width = 540;   // window size in points
  int height = 960;
  bool fullscreen = false;
  std::string title = "EMBLEMIX";
  std::string iconFile;                        // a PNG for the title bar and task bar; empty: the system's
  std::string screenshotDir;                   // empty: no screenshots
  ScreenshotRecorder::OpenWindows openWindows;  // the game's open windows, for the screenshots
  double frameSeconds = 1.0 / 60.0;            // the longest the loop waits for input between frames
};

// The loop in two halves, so that a host with a main loop of its own (a browser's) can call the
// first each time and leave the waiting to itself:
//   WindowLoop loop(host, options);
//   if (loop.Open()) while (!loop.Done()) loop.Wait(loop.RunOneIteration());
class WindowLoop {
public:
  WindowLoop(GameHost& host, const WindowOptions& options);
  ~WindowLoop();
  // Opens the window and its output; false (with an error line) when none could open.
  bool Open();
  // Handles every event that is there, then runs a frame when one is due. Returns the seconds
  // until the next frame is due: how long the caller may wait for an event.
  double RunOneIteration();
  // Waits up to `seconds` for an event, which stays queued for the next iteration.
  void Wait(double seconds);
  // The game has quit.
  bool Done() const;

private:
  struct State;
  std::unique_ptr<State> state_;
};

// Runs until the game quits, then calls atEnd; returns the process exit status (1 when no window
// could open). In the browser it returns at once with 0 and the page runs the loop, one iteration
// per display frame: host and whatever atEnd uses must then outlive the call.
int RunWindow(GameHost& host, const WindowOptions& options, std::function<void()> atEnd = {});
