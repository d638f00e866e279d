#pragma once
// The window's input, one SDL event at a time: the left mouse button (on release) and touches as
// taps, Escape, Backspace and the system back key as the back key, Tab / arrows / Enter / Space
// for keyboard focus, and the window's close as the game's quit. Everything reaches the engine
// the way the script runner's input does (Engine::QueueTap / QueueBack, Application::Quit), so
// it is handled in the next frame. No game logic lives here.
#include <SDL.h>

#include <glm/vec2.hpp>

#include "platform/window/KeyboardFocus.h"

class Engine;

class WindowInput {
public:
  // Handles the event; true when it meant something to the game.
  bool Handle(const SDL_Event& event, Engine& engine);
  // Drawable pixels per window point (high-DPI screens have more than one).
  void SetPixelScale(glm::vec2 scale) { pixelScale_ = scale; }
  KeyboardFocus& Focus() { return focus_; }

private:
  bool HandleKey(const SDL_KeyboardEvent& key, Engine& engine);

  glm::vec2 pixelScale_{1.0f};
  KeyboardFocus focus_;
};
