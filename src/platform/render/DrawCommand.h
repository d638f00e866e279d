#pragma once
// One thing for a renderer backend to draw, in screen pixels (y down), with everything the UI
// knows already worked out: where, which part of which picture, turned how, tinted how, clipped
// to what. FILL is a plain coloured rectangle, IMAGE a picture (plain or sliced), PIE a radial
// fill, TEXT a label's run of text. Commands compare equal when they would draw the same, which
// is how a frame that changed nothing is recognised and skipped.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/resources/Texture2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiRect.h"

class GameObject;

struct DrawCommand {
  enum class Kind { FILL, IMAGE, PIE, TEXT };

  Kind kind = Kind::FILL;
  UiRect dest;                 // where it lands before rotation
  glm::vec2 pivot{0.0f};       // what rotation turns about (the graphic's centre)
  float rotation = 0.0f;       // degrees counter-clockwise on screen
  bool flipX = false;
  bool flipY = false;
  Color color{1.0f};           // tint, alpha included
  bool clipped = false;        // inside a scroll view: drawn only within clip
  UiRect clip;
  const GameObject* object = nullptr;  // what it was drawn for, while this frame lasts (for checks; not compared)

  // IMAGE and PIE: the picture (none: a plain colour) and the part of it, in its pixels (y down).
  std::shared_ptr<Texture2D> texture;
  uint64_t textureVersion = 0;
  UiRect source;
  // IMAGE, sliced: the sprite's border in its pixels (left, bottom, right, top) and the screen
  // pixels one border pixel takes.
  glm::vec4 border{0.0f};
  glm::vec2 borderScale{0.0f};

  // PIE: the share of the full turn shown, where it starts (Image::Origin360) and which way.
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool clockwise = true;

  // TEXT: laid out at its unscaled size (fontPixels, wrapped at wrapWidth) and drawn scaled by
  // textScale into dest; alignment places the block inside dest.
  std::string text;
  int fontPixels = 0;
  int wrapWidth = 0;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool bold = false;
  glm::vec2 textScale{1.0f};
  // Shrink to fit: when minFontPixels is above 0, a run taller than fitHeight (unscaled pixels)
  // or wider than wrapWidth is laid out again at smaller sizes, down to minFontPixels.
  int minFontPixels = 0;
  int fitHeight = 0;
  // An outline of outlinePixels (unscaled) around every glyph, in outlineColor (alpha unused).
  int outlinePixels = 0;
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  // TEXT: the lines and size the text is drawn at in its box (the labels' rule, TextFit).
  TextFit FitText(const TextMeasure& measure) const;

  bool operator==(const DrawCommand& other) const;
  // True when both would put the same pixels on the output: unturned rectangles compared after
  // rounding to whole pixels and colours to 8-bit channels, as the renderer draws them; turned
  // commands and radial fills compared exactly.
  bool DrawsLike(const DrawCommand& other) const;
};
