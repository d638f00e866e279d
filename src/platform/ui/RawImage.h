#pragma once
// A texture drawn in the object's rectangle (downloads, captures), showing the part of it given
// by uvRect (fractions of the texture, origin bottom left), tinted by color.
#include <memory>

#include "platform/resources/Texture2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

class RawImage : public Graphic {
public:
  RawImage() : Graphic(Kind::RAW_IMAGE) {}
  std::shared_ptr<Texture2D> texture;  // none: a plain rectangle of color
  UiRect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
};
