#pragma once
// Lettering for the art: one bold sans font (DejaVu Sans Bold, found through fontconfig) rendered
// by SDL2_ttf into anti-aliased coverage masks and placed by the centre of its ink, so monograms
// and titles sit optically centred. Safe to call from several painting threads (SDL2_ttf is not,
// so rendering is serialised here).
#include <string>

#include "Raster.h"

class Lettering {
public:
  // Finds and opens the font; false (with a message on stderr) when there is none.
  static bool Open();
  static void Close();

  // The text at the font size in pixels; `outline` pixels thicken every stroke (0 = none).
  static Mask Render(const std::string& utf8, int pixelSize, int outline = 0);
  // The largest size up to maxSize whose rendering is at most maxWidth pixels wide (at least 6).
  static int FitSize(const std::string& utf8, int maxSize, int maxWidth);
  // Paints the text with the centre of its ink at the unit-space point.
  static void Draw(Raster& raster, const std::string& utf8, Vec2 centre, int pixelSize, Colour colour,
                   int outline = 0);
};
