#pragma once
// The game's interface art in one small style: a warm cream-and-night palette, chunky rounded
// shapes with a dark outline, and a lip under buttons. Backgrounds (buttons, panels, shadow) are
// drawn for 9-slicing: their corners fit inside a fixed border and their edges are straight, so
// any stretch of the middle keeps the corners round. Icons are glyphs on transparent 128 x 128
// pictures; logos carry the game's title and the studio's mark.
#include <string>
#include <vector>

#include "Raster.h"

struct UiItem {
  std::string file;  // e.g. "icon_heart.png"
  int width, height;
  int slice;  // 9-slice border in pixels, 0 for pictures that are not stretched
};

class UiPainter {
public:
  // Every interface picture, in the order they are written.
  static const std::vector<UiItem>& Items();
  // Paints one item into a raster of its size; false for an unknown file.
  static bool Paint(const std::string& file, Raster& raster);
  // The desktop icon, drawn afresh at each size of the icon theme (hicolor/NxN/apps/emblemix.png).
  static const std::vector<int>& IconSizes();
  static void PaintGameIcon(Raster& raster);
  // The palette as "name #RRGGBB" lines, for UI/palette.txt.
  static std::string PaletteText();
};
