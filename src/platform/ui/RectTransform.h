#pragma once
// The rectangle of a UI object inside its parent's rectangle, in reference pixels with y up:
// anchors are fractions of the parent rectangle, the pivot a fraction of this one,
// anchoredPosition moves the pivot away from the anchor point and sizeDelta is the size beyond
// the anchors' span. Layout (UiSystem) turns this into rectangles on the canvas and on the screen,
// applying the object's transform about the pivot (scale, position offset, rotation z; rotation y
// squashes horizontally by cos y) and the offsets and opacities of animators and canvas groups.
// The results below are those of the last layout pass.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"

class Canvas;

class RectTransform : public Component {
public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // Fills the parent: anchors 0..1, no size delta, centred.
  void Stretch();

  // Size of the rectangle before any scaling, reference pixels.
  glm::vec2 Size() const { return local_.Size(); }
  // The rectangle in its parent's layout space (before transforms), reference pixels.
  const UiRect& LocalRect() const { return local_; }
  // On the canvas (reference pixels, y up) and on the screen (pixels, y down, origin top left):
  // scaled and moved but not rotated; Rotation() turns it about its centre.
  const UiRect& CanvasRect() const { return canvasRect_; }
  const UiRect& ScreenRect() const { return screenRect_; }
  // Degrees counter-clockwise as seen on screen, summed over the ancestors.
  float Rotation() const { return rotation_; }
  // Product of the ancestors' scales (x includes the squash of y rotations; negative = mirrored).
  glm::vec2 EffectiveScale() const { return scale_; }
  // Product of the ancestors' cos(rotation y): the horizontal squash already in EffectiveScale().
  float Squash() const { return squash_; }
  // Product of the ancestors' canvas-group alphas and animator opacities, this object included.
  float EffectiveOpacity() const { return opacity_; }
  // False below a canvas group that lets taps through.
  bool BlocksRaycasts() const { return blocks_; }
  // The canvas this rectangle was last laid out in (empty if none).
  Canvas* GetCanvas() const { return canvas_.Get(); }
  // Whether a layout pass has placed this rectangle at least once.
  bool IsLaidOut() const { return laidOut_; }
  // True when the point (canvas reference pixels) lies inside the rotated canvas rectangle.
  bool ContainsCanvasPoint(glm::vec2 point) const;

private:
  friend class UiSystem;
  UiRect local_;
  UiRect canvasRect_;
  UiRect screenRect_;
  float rotation_ = 0.0f;
  glm::vec2 scale_{1.0f};
  float squash_ = 1.0f;
  float opacity_ = 1.0f;
  bool blocks_ = true;
  bool laidOut_ = false;
  Ref<Canvas> canvas_;
};
