#pragma once
// A label: UTF-8 text drawn in the object's rectangle at fontSize reference pixels, placed by
// alignment, broken into lines between words at the rectangle's width and, when that is still too
// big for the rectangle, drawn smaller down to SmallestSize() (TextFit is the rule). A word is
// never broken. An outline keeps a label readable over any picture. Labels let taps through by
// default (raycastTarget false) so text on a button never hides the button.
#include <algorithm>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

class Text : public Graphic {
public:
  Text() : Graphic(Kind::TEXT) {
    raycastTarget = false;
    color = {0.2f, 0.2f, 0.2f, 1.0f};
  }

  std::string text;  // UTF-8
  int fontSize = 40;  // reference pixels
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool bold = false;
  // Text too long for the rectangle at fontSize is drawn smaller, down to this size, so that it
  // fits; at this size it is cut at the edges. 0: the readable minimum, READABLE_SIZE.
  int minFontSize = 0;
  // Around every glyph, in reference pixels (0: none); its colour's alpha is not used.
  float outlineWidth = 0.0f;
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  // The smallest size any label shrinks to, in reference pixels (14 pixels in the default
  // 540-pixel-wide window); labels set smaller stay at their own size.
  static constexpr int READABLE_SIZE = 28;
  int SmallestSize() const {
    return std::min(fontSize, minFontSize > 0 ? minFontSize : READABLE_SIZE);
  }
};
