#pragma once
// How a label's text is laid out in its box, the one rule every label is drawn by (the renderer)
// and checked by (the tests' layout check): lines broken only between words, at the label's size
// or, when that is too big for the box, at the largest smaller size down to the label's minimum
// that fits. A word is never broken across lines; a word or block that does not fit even at the
// minimum is reported as not fitting, and the renderer then cuts it at the box's edges.
// Measuring is left to a TextMeasure (fonts live with the renderer), so the rule itself is plain.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

class TextMeasure {
public:
  virtual ~TextMeasure() = default;
  // Width in pixels of one line of UTF-8 text at that pixel size.
  virtual float Width(std::string_view line, int pixels, bool bold) const = 0;
  // Height in pixels of a block of `lines` lines at that pixel size.
  virtual float Height(int lines, int pixels, bool bold) const = 0;
};

struct TextFit {
  int pixels = 0;                  // the size chosen
  std::vector<std::string> lines;  // the text broken into lines at that size
  glm::vec2 size{0.0f};            // the block's size at that size, outline included
  bool fits = false;               // the block is inside the box

  // The lines joined by newlines, as the renderer draws them.
  std::string Joined() const;

  // Lays `text` out in a box of `box` pixels, starting at `pixels` and shrinking a tenth at a
  // time down to `minPixels` (0, or not below `pixels`: no shrinking). `outline` pixels are added
  // around every glyph. Explicit newlines are kept.
  static TextFit Fit(const std::string& text, int pixels, int minPixels, glm::vec2 box, bool bold,
                     const TextMeasure& measure, int outline = 0);
};
