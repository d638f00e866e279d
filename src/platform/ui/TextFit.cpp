/*
 * Breaks a text into lines and looks for a size at which the block fits its box. Fit has Wrap lay
 * the text out at the wanted size, then afresh at each smaller one, because line breaks move as
 * widths change. The last attempt is returned even when it does not fit.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>

namespace {
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t end = text.find(by, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Greedy wrap at one size. A line wider than the box can only be one word too long for it.
TextFit Wrap(const std::string& text, int pixels, glm::vec2 box, bool bold, const TextMeasure& measure, int outline) {
  TextFit fit;
  fit.pixels = pixels;
  float room = box.x - 2.0f * float(outline);
  float widest = 0.0f;
  for (std::string_view paragraph : Split(text, '\n')) {
    std::string line;
    for (std::string_view word : Split(paragraph, ' ')) {
      // Runs of spaces give empty parts; skipping them leaves one space between words and none at
      // the ends of a line.
      if (word.empty()) continue;
      std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
      // An empty line takes its word unmeasured, so a word wider than the room gets its own line
      // with no blank one before it.
      if (line.empty() || measure.Width(longer, pixels, bold) <= room) {
        line = std::move(longer);
        continue;
      }
      widest = std::max(widest, measure.Width(line, pixels, bold));
      fit.lines.push_back(std::move(line));
      line = std::string(word);
    }
    widest = std::max(widest, measure.Width(line, pixels, bold));
    // A paragraph without words still adds an empty line, which keeps blank lines in the block's
    // height.
    fit.lines.push_back(std::move(line));
  }
  fit.size = {widest + 2.0f * float(outline),
              measure.Height(int(fit.lines.size()), pixels, bold) + 2.0f * float(outline)};
  fit.fits = fit.size.x <= box.x + 0.5f && fit.size.y <= box.y + 0.5f;
  return fit;
}
}  // namespace

std::string TextFit::Joined() const {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

TextFit TextFit::Fit(const std::string& text, int pixels, int minPixels, glm::vec2 box, bool bold,
                     const TextMeasure& measure, int outline) {
  TextFit fit = Wrap(text, pixels, box, bold, measure, outline);
  while (!fit.fits && minPixels > 0 && fit.pixels > minPixels) {
    // From 40 with a minimum of 28 the sizes tried are 36, 32 and 28. Rounding down takes off at
    // least one pixel each time, so the loop ends.
    int smaller = std::max(minPixels, std::min(fit.pixels - 1, fit.pixels * 9 / 10));
    fit = Wrap(text, smaller, box, bold, measure, outline);
  }
  return fit;
}
