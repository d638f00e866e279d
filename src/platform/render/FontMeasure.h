#pragma once
// The game's font (TextRenderer::FontFile) opened at each pixel size, weight and outline it is
// asked for, and measured the way SDL2_ttf draws it: what the text layout rule (TextFit) needs to
// break and shrink labels exactly as they are drawn. Needs no window; SDL2_ttf is started here
// when nothing started it. No font at all measures every text as empty, said once.
#include <map>
#include <string_view>
#include <tuple>

#include <SDL_ttf.h>

#include "platform/ui/TextFit.h"

class FontMeasure : public TextMeasure {
public:
  FontMeasure();
  ~FontMeasure() override;
  FontMeasure(const FontMeasure&) = delete;
  FontMeasure& operator=(const FontMeasure&) = delete;

  float Width(std::string_view line, int pixels, bool bold) const override;
  float Height(int lines, int pixels, bool bold) const override;

  // The font at that size, weight and outline (pixels around each glyph), opened once; null
  // when there is no font.
  TTF_Font* Font(int pixels, bool bold, int outline = 0) const;

private:
  mutable std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
};
