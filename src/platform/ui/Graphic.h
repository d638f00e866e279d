#pragma once
// Base of everything the UI draws (Image, RawImage, Text): a colour and whether it catches taps.
// A graphic is drawn in its object's RectTransform (the scene builder adds one; without it the
// graphic is neither drawn nor tapped and layout writes one warning). Colour alpha tints the
// drawing but does not stop taps: an invisible full-screen image still blocks what lies below.
#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

using Color = glm::vec4;  // RGBA, 0..1

class RectTransform;

class Graphic : public Component {
public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  // The RectTransform on this object, or null.
  RectTransform* rectTransform() const;

  // Which of the drawn kinds this is, so the draw list needs no cast per graphic and frame.
  enum class Kind : uint8_t { OTHER, IMAGE, RAW_IMAGE, TEXT };
  Kind GraphicKind() const { return kind_; }

protected:
  explicit Graphic(Kind kind = Kind::OTHER) : kind_(kind) {}

private:
  friend class UiSystem;
  Kind kind_;
  bool warnedNoRect_ = false;
};
