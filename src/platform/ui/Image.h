#pragma once
// A sprite drawn in the object's rectangle, tinted by color. A fill method shows only part of it:
// HORIZONTAL / VERTICAL crop to fillAmount from fillOrigin, RADIAL_360 shows a pie of
// fillAmount * 360 degrees starting at fillOrigin. preserveAspect fits the sprite inside the
// rectangle without stretching. The fill never changes what catches taps: the whole rectangle does.
// SLICED draws the sprite's border (Sprite::border) at a fixed size and stretches only the middle,
// so rounded corners stay round on any rectangle; a sliced image ignores the fill.
#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"

enum class FillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL_360 };
enum class ImageType { SIMPLE, SLICED };

class Image : public Graphic {
public:
  Image() : Graphic(Kind::IMAGE) {}
  // fillOrigin values per method.
  enum OriginHorizontal { ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1 };
  enum OriginVertical { ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1 };
  enum Origin360 { ORIGIN_360_BOTTOM = 0, ORIGIN_360_RIGHT = 1, ORIGIN_360_TOP = 2, ORIGIN_360_LEFT = 3 };

  SpritePtr sprite;          // none: a plain rectangle of color
  float fillAmount = 1.0f;   // 0..1
  FillMethod fillMethod = FillMethod::NONE;
  int fillOrigin = 0;
  bool fillClockwise = true;  // RADIAL_360 only
  bool preserveAspect = false;
  ImageType type = ImageType::SIMPLE;
  float pixelsPerUnitMultiplier = 1.0f;  // SLICED: the border is drawn at border / this reference pixels

  // fillAmount clamped to [0, 1]; 1 when there is no fill method.
  float VisibleFill() const;
};
