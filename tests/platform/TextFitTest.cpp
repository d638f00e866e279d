// The one rule every label is laid out by: lines broken only between words, the size lowered a
// step at a time until the block fits its box, and a word too wide even at the smallest size
// reported rather than broken. Measured here with a font whose every character is half its size
// wide and whose lines are their size tall, so each case can be worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextFit.h"

namespace {
class EvenFont : public TextMeasure {
public:
  float Width(std::string_view line, int pixels, bool) const override { return float(line.size()) * float(pixels) / 2; }
  float Height(int lines, int pixels, bool) const override { return float(lines * pixels); }
};

TEST(TextFitTest, BreaksBetweenWordsShrinksToFitAndNeverBreaksAWord) {
  struct Case {
    const char* what;
    std::string text;
    int pixels, minPixels;
    glm::vec2 box;
    int wantPixels;
    std::vector<std::string> wantLines;
    bool fits;
  };
  const Case cases[] = {
      {"one line at its size", "HOLA", 20, 10, {100, 30}, 20, {"HOLA"}, true},
      {"wrapped between words", "UNO DOS TRES", 20, 10, {80, 100}, 20, {"UNO DOS", "TRES"}, true},
      {"too tall: smaller until it fits", "UNO DOS TRES", 20, 10, {80, 30}, 14, {"UNO DOS", "TRES"}, true},
      {"a long word at the smallest size is kept whole", "SUPERCALIFRAGILISTICO", 20, 10, {60, 100}, 10,
       {"SUPERCALIFRAGILISTICO"}, false},
      {"no shrinking without a smaller size", "UNO DOS TRES", 20, 0, {80, 30}, 20, {"UNO DOS", "TRES"}, false},
      {"a newline is kept", "UNO\nDOS", 20, 10, {200, 100}, 20, {"UNO", "DOS"}, true},
  };
  EvenFont font;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextFit fit = TextFit::Fit(c.text, c.pixels, c.minPixels, c.box, false, font);
    EXPECT_EQ(fit.pixels, c.wantPixels);
    EXPECT_EQ(fit.lines, c.wantLines);
    EXPECT_EQ(fit.fits, c.fits);
  }
}

TEST(TextFitTest, AnOutlineTakesRoomOnEverySide) {
  EvenFont font;
  TextFit plain = TextFit::Fit("HOLA", 20, 0, {40, 20}, false, font);
  TextFit outlined = TextFit::Fit("HOLA", 20, 0, {40, 20}, false, font, 2);
  EXPECT_TRUE(plain.fits);
  EXPECT_FALSE(outlined.fits);
  EXPECT_EQ(outlined.size, glm::vec2(44, 24));
}
}  // namespace
