#pragma once
// A check of the frame as it would be drawn, over the draw list rather than its pixels: every
// label is laid out by the labels' own rule with the game's font, and then
//  - clipped: its text does not fit its rectangle even at its smallest size;
//  - overlap: its text runs into another label's text, with nothing opaque drawn between them;
//  - contrast: its colour against what is drawn under it (composited from the pictures and fills
//    below, sampled across the text's block) is under the ratio, or, for an outlined label,
//    against its outline.
// Labels cut by a scroll view's edge count only where they show. One line per problem.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace LayoutCheck {
// The contrast ratio of two colours by their relative luminance (1 to 21).
double Contrast(const Color& a, const Color& b);

// The problems of the current frame, each "kind: object path 'text' ...".
std::vector<std::string> Problems(double minContrast = 4.5);
}  // namespace LayoutCheck
