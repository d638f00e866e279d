#pragma once
// A scroll view: content (a child of the viewport, usually the object's own child "Viewport")
// is moved so that normalizedPosition shows the matching part: x 0 = left edge, 1 = right edge;
// y 0 = bottom, 1 = top. Only the enabled axes move, and only when the content is larger than
// the viewport. Layout applies the position every pass and keeps linked scroll bars in step
// (value and size). Dragging is not supported; code sets the position.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"

class RectTransform;
class Scrollbar;

class ScrollRect : public Component {
public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  glm::vec2 normalizedPosition{0.0f, 1.0f};
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UiEvent<glm::vec2> onValueChanged;

  // Sets the position (each axis clamped to [0, 1]); the handlers run when it changed.
  void SetNormalizedPosition(glm::vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition.y; }
  float horizontalNormalizedPosition() const { return normalizedPosition.x; }

  // Moves the content, whose unscrolled rectangle and its viewport are given in the same layout
  // space; returns how far it moved it (layout calls it).
  glm::vec2 ScrollOffset(glm::vec2 contentMin, glm::vec2 contentSize, glm::vec2 viewMin, glm::vec2 viewSize) const;
  // Copies position and visible fraction to the linked scroll bars.
  void SyncScrollbars(glm::vec2 contentSize, glm::vec2 viewSize) const;
};
