/*
 * Tells whether two draw commands are equal or would at least put the same pixels on the output,
 * and fits a label's text to its box. DrawsLike is the looser test and falls back on the exact
 * operator== for turned commands and pies. Both list their fields by hand, so a new field that
 * affects drawing must be added to them or its changes go unnoticed.
 */
#include "platform/render/DrawCommand.h"

#include <algorithm>
#include <cmath>

namespace {
bool Same(const UiRect& a, const UiRect& b) { return a.min == b.min && a.max == b.max; }

// Edges rounded one by one, as the renderer places them. Most commands are the same as a frame
// before to the bit, and equal numbers round alike: the rounding is left for those that moved.
bool SamePixels(const UiRect& a, const UiRect& b) {
  if (Same(a, b)) return true;
  // 9.6 and 10.4 both round to 10, but 10.4 and 10.6 differ, however small the move.
  return std::lround(a.min.x) == std::lround(b.min.x) && std::lround(a.min.y) == std::lround(b.min.y) &&
         std::lround(a.max.x) == std::lround(b.max.x) && std::lround(a.max.y) == std::lround(b.max.y);
}

// Clamped first, so 1.2 and 1.0 both give 255; 0.5 gives 127.5, rounded up to 128.
long Channel(float v) { return std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

bool SameBytes(const Color& a, const Color& b) {
  if (a == b) return true;
  return Channel(a.r) == Channel(b.r) && Channel(a.g) == Channel(b.g) && Channel(a.b) == Channel(b.b) &&
         Channel(a.a) == Channel(b.a);
}
}  // namespace

TextFit DrawCommand::FitText(const TextMeasure& measure) const {
  // Without a positive fitHeight the box is practically endless in height, leaving only the width
  // to limit the text.
  glm::vec2 box{float(wrapWidth), fitHeight > 0 ? float(fitHeight) : 1e9f};
  return TextFit::Fit(text, fontPixels, minFontPixels, box, bold, measure, outlinePixels);
}

bool DrawCommand::DrawsLike(const DrawCommand& o) const {
  // Only operator== compares pivot and the fill fields, which the test below can leave out because
  // unturned rectangles don't use them.
  if (kind == Kind::PIE || rotation != 0.0f || o.rotation != 0.0f) return *this == o;
  return kind == o.kind && SamePixels(dest, o.dest) && flipX == o.flipX && flipY == o.flipY &&
         SameBytes(color, o.color) && clipped == o.clipped && (!clipped || SamePixels(clip, o.clip)) &&
         texture == o.texture && textureVersion == o.textureVersion && SamePixels(source, o.source) &&
         border == o.border && borderScale == o.borderScale && fontPixels == o.fontPixels &&
         wrapWidth == o.wrapWidth && alignment == o.alignment && bold == o.bold && textScale == o.textScale &&
         minFontPixels == o.minFontPixels && fitHeight == o.fitHeight && outlinePixels == o.outlinePixels &&
         (outlinePixels == 0 || SameBytes(outlineColor, o.outlineColor)) && text == o.text;
}

// Unlike DrawsLike, this compares outlineColor even when outlinePixels is 0.
bool DrawCommand::operator==(const DrawCommand& o) const {
  // Cheap fields first: most frames that differ, differ in where or how opaque something is.
  return kind == o.kind && Same(dest, o.dest) && pivot == o.pivot && rotation == o.rotation && flipX == o.flipX &&
         flipY == o.flipY && color == o.color && clipped == o.clipped && (!clipped || Same(clip, o.clip)) &&
         texture == o.texture && textureVersion == o.textureVersion && Same(source, o.source) && border == o.border &&
         borderScale == o.borderScale && fillAmount == o.fillAmount && fillOrigin == o.fillOrigin &&
         clockwise == o.clockwise && fontPixels == o.fontPixels && wrapWidth == o.wrapWidth &&
         alignment == o.alignment && bold == o.bold && textScale == o.textScale && minFontPixels == o.minFontPixels &&
         fitHeight == o.fitHeight && outlinePixels == o.outlinePixels && outlineColor == o.outlineColor &&
         text == o.text;
}
