#pragma once
// Keyboard play: one of the buttons a tap could operate right now holds the focus; Tab and
// Shift+Tab walk them in reading order (top to bottom, then left to right), arrow keys move to the
// nearest one in that direction, and pressing operates the focused one by tapping its centre, so
// the press goes through the same dispatch as a mouse click. A button that closes, hides or stops
// being interactable loses the focus; the next move starts again from the first button.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRect.h"

class Engine;

class KeyboardFocus {
public:
  enum class Direction { UP, DOWN, LEFT, RIGHT };

  // Interactable widgets that a tap at their centre would reach, in reading order (last layout).
  static std::vector<Selectable*> Candidates();

  void Next();
  void Previous();
  void Move(Direction direction);
  // Queues a tap at the focused widget's centre; false when nothing holds the focus.
  bool Press(Engine& engine);
  // The focused widget while it is still a candidate, else null.
  Selectable* Focused() const;
  // Screen rectangle of the focused widget, for drawing the focus ring.
  std::optional<UiRect> RingRect() const;
  // The ring shows after a key moved the focus and hides on a mouse click or touch.
  bool ringVisible = false;

private:
  void Step(int by);
  Ref<Selectable> focused_;
};
