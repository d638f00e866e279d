#pragma once
// What one emblem looks like: outline, field pattern, colours, monogram, founding year and
// ornaments. A level's design is read from its table row so that makers steer the art with words:
// colour words in the name (then in the explanation) choose the colours, shape, pattern and
// "stars" words in the explanation choose the outline, the field and the ornaments, a year in the
// explanation goes on the plaque, and the initials of the name make the monogram. Whatever the
// words leave open comes from a hash of the row, so the same row always gives the same emblem.
// The three wrong answers are near misses of the right one: other colours, another outline, and
// other letters with another field.
#include <array>
#include <cstdint>
#include <string>

#include "Colour.h"
#include "QuestionTable.h"

enum class EmblemShape { SHIELD, CIRCLE, HEXAGON, STAR, BADGE, DIAMOND, SEAL, OCTAGON, COUNT };
enum class EmblemPattern { PLAIN, STRIPES, DIAGONAL, HALVES, RINGS, CHEVRON, QUARTERS, SASH, DOTS, COUNT };

// The colours an emblem is painted with, derived from its two chosen colours.
struct EmblemColours {
  Colour primary, secondary, accent, trim, medallion, ink;
};

struct EmblemDesign {
  EmblemShape shape = EmblemShape::SHIELD;
  EmblemPattern pattern = EmblemPattern::STRIPES;
  int primary = 0;    // index into the named colours
  int secondary = 1;  // index into the named colours
  std::string monogram;
  std::string year;
  int ornaments = 0;  // small stars above the medallion, 0..3
  uint64_t seed = 0;

  EmblemColours Colours() const;

  // The right answer's design for a table row.
  static EmblemDesign FromRow(const LevelRow& row);
  // The four answer designs of a row: [0] the right one, then other colours, another outline,
  // other letters and field. All four differ.
  static std::array<EmblemDesign, 4> Answers(const LevelRow& row);

  // Initials of a name: first letters of its first two words that are not small words ("de",
  // "FC", ...), upper case.
  static std::string Initials(const std::string& name);
  // Text lowered and stripped of Spanish accents, for keyword matching.
  static std::string Fold(const std::string& text);
  // A stable 64-bit hash (FNV-1a) for seeding.
  static uint64_t Hash(const std::string& text);
  // Number of named colours and the colour of one.
  static int ColourCount();
  static Colour NamedColour(int index);
};
