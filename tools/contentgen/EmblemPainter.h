#pragma once
// Paints emblems from their designs: a drop shadow, a trimmed outline, the body with its field
// pattern, an inner line, a medallion with the monogram, ornaments and a year plaque, and a soft
// gloss. The same design is painted three ways: as an answer (in colour), as the level's riddle
// (in slate greys with a question mark, so outline and field are a clue but colours and letters
// are not) and solved (in colour, smaller, with a ribbon carrying the name). Sponsor icons are
// painted here too. Painting depends only on its inputs, so output files are reproducible.
#include <string>

#include "EmblemDesign.h"
#include "Raster.h"

class EmblemPainter {
public:
  // The emblem in colour, filling the square raster.
  static void PaintAnswer(Raster& raster, const EmblemDesign& design);
  // The emblem in slate greys with "?" in place of the monogram and no year.
  static void PaintRiddle(Raster& raster, const EmblemDesign& design);
  // The emblem in colour above a ribbon with the name (UTF-8; shrunk to fit).
  static void PaintSolved(Raster& raster, const EmblemDesign& design, const std::string& name);
  // A sponsor's app-style icon: rounded square, colours from the name, its initials.
  static void PaintSponsor(Raster& raster, const std::string& name);
};
