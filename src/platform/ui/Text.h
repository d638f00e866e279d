#pragma once
// A label: UTF-8 text drawn in the object's rectangle at fontSize reference pixels, placed by
// alignment, wrapping at the rectangle's width, shrinking to fit it when minFontSize allows. Labels let taps through by default
// (raycastTarget false) so text on a button never hides the button.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

class Text : public Graphic {
public:
  Text() {
    raycastTarget = false;
    color = {0.2f, 0.2f, 0.2f, 1.0f};
  }

  std::string text;  // UTF-8
  int fontSize = 40;  // reference pixels
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool bold = false;
  // Above 0 (and below fontSize): text too long for the rectangle at fontSize is drawn smaller,
  // down to this size, so that it fits; at this size it is cut at the edges as usual.
  int minFontSize = 0;
};
