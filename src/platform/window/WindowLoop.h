#pragma once
// The window front end: opens an SDL2 window and its output (WindowOutput: hardware renderer where
// there is a GPU, the window's own surface in software otherwise), keeps Screen::width x height
// equal to its drawable size, feeds the engine one frame per loop with a clock that never runs
// backwards, turns events into input (WindowInput), draws the scene at the window's own
// resolution only where the picture changed, and shows the keyboard focus ring. Closing the window
// quits the game the way Application::Quit does. The scene to start in must already be loaded.
// EMBLEMIX_QUIT_AFTER_FRAMES=N in the environment quits once N frames showed (to time start-up).
#include <functional>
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

// Runs until the game quits, then calls atEnd; returns the process exit status (1 when no window
// could open). In the browser it returns at once with 0 and the page runs the loop, one pass per
// display frame: host and whatever atEnd uses must then outlive the call.
int RunWindow(GameHost& host, const WindowOptions& options, std::function<void()> atEnd = {});
