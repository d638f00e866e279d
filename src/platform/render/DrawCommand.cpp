#include "platform/render/DrawCommand.h"

namespace {
bool Same(const UiRect& a, const UiRect& b) { return a.min == b.min && a.max == b.max; }
}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
  // Cheap fields first: most frames that differ, differ in where or how opaque something is.
  return kind == o.kind && Same(dest, o.dest) && pivot == o.pivot && rotation == o.rotation && flipX == o.flipX &&
         flipY == o.flipY && color == o.color && clipped == o.clipped && (!clipped || Same(clip, o.clip)) &&
         texture == o.texture && textureVersion == o.textureVersion && Same(source, o.source) && border == o.border &&
         borderScale == o.borderScale && fillAmount == o.fillAmount && fillOrigin == o.fillOrigin &&
         clockwise == o.clockwise && fontPixels == o.fontPixels && wrapWidth == o.wrapWidth &&
         alignment == o.alignment && bold == o.bold && textScale == o.textScale && minFontPixels == o.minFontPixels &&
         fitHeight == o.fitHeight && text == o.text;
}
