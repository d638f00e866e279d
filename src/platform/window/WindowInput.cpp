/*
 * Translates one SDL event into a queued tap, a queued back, a quit or a focus move, and reports
 * whether it was used. Handle passes key presses on to HandleKey and hides the focus ring on
 * clicks and touches. Taps are queued in drawable pixels, so the pixel scale has to be set again
 * whenever the window's size changes.
 */
#include "platform/window/WindowInput.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

bool WindowInput::Handle(const SDL_Event& event, Engine& engine) {
  switch (event.type) {
    case SDL_QUIT:
      Application::Quit();
      return true;
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events too; the mouse copies SDL makes of them would tap twice.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return false;
      focus_.ringVisible = false;
      // With a scale of 2, a click at (100, 50) taps (200, 100).
      engine.QueueTap(glm::vec2(float(event.button.x), float(event.button.y)) * pixelScale_);
      return true;
    case SDL_FINGERUP:
      focus_.ringVisible = false;
      // SDL gives finger positions as fractions of the window, so they need the screen size and
      // not the pixel scale.
      engine.QueueTap({event.tfinger.x * float(Screen::width), event.tfinger.y * float(Screen::height)});
      return true;
    case SDL_KEYDOWN:
      return HandleKey(event.key, engine);
    default:
      return false;
  }
}

bool WindowInput::HandleKey(const SDL_KeyboardEvent& key, Engine& engine) {
  bool repeat = key.repeat != 0;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_AC_BACK:
      // A held key queues one back, yet its repeats still count as handled.
      if (repeat) return true;
      engine.QueueBack();
      return true;
    case SDL_SCANCODE_TAB:
      if (key.keysym.mod & KMOD_SHIFT) focus_.Previous();
      else focus_.Next();
      return true;
    case SDL_SCANCODE_UP: focus_.Move(KeyboardFocus::Direction::UP); return true;
    case SDL_SCANCODE_DOWN: focus_.Move(KeyboardFocus::Direction::DOWN); return true;
    case SDL_SCANCODE_LEFT: focus_.Move(KeyboardFocus::Direction::LEFT); return true;
    case SDL_SCANCODE_RIGHT: focus_.Move(KeyboardFocus::Direction::RIGHT); return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      // Holding the key taps once, while Tab and the arrows do act on repeats.
      if (repeat) return true;
      // The first press with nothing focused only shows where the focus is.
      if (!focus_.Press(engine)) focus_.Next();
      return true;
    default:
      return false;
  }
}
