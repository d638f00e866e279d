/*
 * Turns one table row into emblem designs. FromRow folds the name and the explanation to plain
 * ASCII words and looks them up in the keyword tables; what the words leave open is taken from
 * different bits of one hash of the row. Answers starts from that result and alters copies of it,
 * while Colours turns the two colour indices into the paints. Table positions act as values here,
 * both as stored indices and as targets of the seeded picks, so reordering or resizing a table
 * changes emblems that already exist.
 */
#include "EmblemDesign.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

namespace {
// Keywords must be written as Fold leaves them, in lower case without accents, or they cannot
// match.
struct Named {
  const char* words;  // folded keywords, space separated, both languages
  uint32_t rgb;
};

// Keep the order: content refers to colours by word, but seeds pick by index.
const Named COLOURS[] = {
    {"rojo roja rojos rojas red carmesi crimson", 0xC8202F},
    {"azul azules blue", 0x1F4FA8},
    {"celeste celestes sky", 0x5AAEE0},
    {"verde verdes green", 0x1E8C4E},
    {"oro dorado dorada dorados doradas gold golden", 0xE3AE1B},
    {"amarillo amarilla amarillos amarillas yellow", 0xF4D03F},
    {"naranja naranjas orange", 0xE8742A},
    {"morado morada morados moradas violeta purple", 0x6B3FA0},
    {"negro negra negros negras black", 0x24272C},
    {"blanco blanca blancos blancas white", 0xF3F1EA},
    {"plata plateado plateada gris silver grey gray", 0x9EA7B0},
    {"rosa rosas pink", 0xE35D8F},
    {"turquesa turquesas teal turquoise", 0x14A3A0},
    {"granate granates burdeos maroon", 0x7E1F2D},
    {"navy", 0x1B2A4E},
};
// Seeded picks are taken modulo this count, so adding a colour, even at the end, can change rows
// that name no colour.
constexpr int COLOUR_COUNT = int(std::size(COLOURS));

// Entry i belongs to the EmblemShape with value i, since FromRow casts the index straight to the
// enum; keep both in the same order.
const char* const SHAPE_WORDS[] = {
    "escudo blason shield",
    "circulo circular redondo redonda disco circle round disc",
    "hexagono hexagonal hexagon",
    "estrella star",
    "placa cuadrado cuadrada plaque square",
    "rombo diamante diamond",
    "sello roseta seal rosette",
    "octogono octogonal octagon octagonal",
};
// Checked in this order so that "franjas diagonales" reads as diagonal stripes.
const std::pair<EmblemPattern, const char*> PATTERN_WORDS[] = {
    {EmblemPattern::DIAGONAL, "diagonal diagonales"},
    {EmblemPattern::CHEVRON, "cheuron cheurones galon galones chevron chevrons"},
    {EmblemPattern::STRIPES, "franjas rayas barras stripes striped bars"},
    {EmblemPattern::HALVES, "mitades partido partida halves halved"},
    {EmblemPattern::RINGS, "anillos aros circulos rings"},
    {EmblemPattern::QUARTERS, "cuarteles cuartelado cuartelada quarters quartered"},
    {EmblemPattern::SASH, "banda sash"},
    {EmblemPattern::DOTS, "puntos lunares dots spots"},
    {EmblemPattern::PLAIN, "liso lisa plain"},
};
// The spaces at both ends matter: Initials searches for the word with a space on each side, so the
// first and last entries need them too.
const char* const SMALL_WORDS = " de del la las el los y e en the of and fc cf sc cd club co ";

// Anything but a letter or digit ends a word, so "f.c. sol" gives "f", "c" and "sol". The clear()
// after the move puts the buffer back into a known empty state.
std::vector<std::string> Words(const std::string& folded) {
  std::vector<std::string> words;
  std::string word;
  for (char c : folded) {
    if (std::isalnum(static_cast<unsigned char>(c))) word += c;
    else if (!word.empty()) words.push_back(std::move(word)), word.clear();
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Matches whole words only: "azul" does not match "azules", which is why the tables list plurals
// and genders separately.
bool HasWord(const char* list, const std::string& word) {
  std::istringstream in(list);
  std::string w;
  while (in >> w)
    if (w == word) return true;
  return false;
}

// Returns the index of the first entry listing the word, or -1 when it is not a colour.
int ColourOfWord(const std::string& word) {
  for (int i = 0; i < COLOUR_COUNT; ++i)
    if (HasWord(COLOURS[i].words, word)) return i;
  return -1;
}

// Compares brightness only, so two different hues of similar luma count as low contrast. Both
// indices must already be in range, as nothing wraps them here.
float ContrastOf(int a, int b) {
  return std::abs(Colour::Hex(COLOURS[a].rgb).Luma() - Colour::Hex(COLOURS[b].rgb).Luma());
}

// A colour that stands out against `against`, different from both given ones, picked by the seed.
int PartnerColour(int against, int avoid, uint64_t seed) {
  // An avoid of -1 excludes nothing. The list is built in table order, which keeps the seeded pick
  // repeatable.
  std::vector<int> candidates;
  for (int i = 0; i < COLOUR_COUNT; ++i)
    if (i != against && i != avoid && ContrastOf(i, against) > 0.22f) candidates.push_back(i);
  // With no candidate left, the choice moves four entries on and wraps: 13 gives 17 % 15 = 2.
  if (candidates.empty()) return (against + 4) % COLOUR_COUNT;
  return candidates[seed % candidates.size()];
}

// The first UTF-8 character of a word in upper case (Spanish accented vowels and ñ included).
std::string UpperInitial(const std::string& word) {
  // The word must not be empty; Initials passes only words read from a stream.
  unsigned char c = static_cast<unsigned char>(word[0]);
  if (c < 0x80) return std::string(1, char(std::toupper(c)));
  // The lead byte 0xC3 covers the accented Latin letters: "á" is C3 A1 and becomes C3 81, "Á". The
  // second byte B7 is left alone because it is the division sign, not a letter.
  if (c == 0xC3 && word.size() > 1) {
    unsigned char d = static_cast<unsigned char>(word[1]);
    // Lower-case Latin-1 letters sit 0x20 above their capitals.
    if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
    return std::string{char(c), char(d)};
  }
  return std::string(1, '?');
}
}  // namespace

int EmblemDesign::ColourCount() { return COLOUR_COUNT; }
// The second modulo brings negative indices into range: -1 becomes 14, the last colour.
Colour EmblemDesign::NamedColour(int index) { return Colour::Hex(COLOURS[((index % COLOUR_COUNT) + COLOUR_COUNT) % COLOUR_COUNT].rgb); }

// Reading bytes as unsigned keeps accented text from hashing differently on platforms where char
// is signed. The constants and shifts are part of the result: changing one reseeds the whole pack.
uint64_t EmblemDesign::Hash(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // A final mix so that neighbouring rows do not share low bits.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

std::string EmblemDesign::Fold(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0xC3 && i + 1 < text.size()) {
      // Setting bit 0x20 maps a capital's second byte to the small letter's: 0x81 (Á) becomes 0xA1
      // (á). The ++i consumes that byte, so an accented letter yields one output character.
      unsigned char d = static_cast<unsigned char>(text[++i]) | 0x20;  // capitals fold too
      switch (d) {
        case 0xA1: out += 'a'; break;
        case 0xA9: out += 'e'; break;
        case 0xAD: out += 'i'; break;
        case 0xB3: out += 'o'; break;
        case 0xBA: case 0xBC: out += 'u'; break;
        case 0xB1: out += 'n'; break;
        default: out += ' '; break;
      }
    } else if (c < 0x80) {
      out += char(std::tolower(c));
    } else {
      // Each byte of any other multi-byte character becomes a space, so a long dash between two
      // words still separates them.
      out += ' ';
    }
  }
  return out;
}

// Words are tested in folded form but the initial comes from the original, which keeps its accent:
// "Real Club de Ávila" skips "Club" and "de" and gives "RÁ".
std::string EmblemDesign::Initials(const std::string& name) {
  std::string initials;
  std::istringstream in(name);
  std::string word;
  int taken = 0;
  while (taken < 2 && in >> word) {
    std::string folded = Fold(word);
    // A word that starts with punctuation, such as "(sol", is passed over entirely.
    if (folded.empty() || !std::isalnum(static_cast<unsigned char>(folded[0]))) continue;
    if (std::string(SMALL_WORDS).find(" " + folded + " ") != std::string::npos) continue;
    initials += UpperInitial(word);
    ++taken;
  }
  // A name with no usable word still gets a letter, so the medallion is not left blank.
  return initials.empty() ? "E" : initials;
}

EmblemColours EmblemDesign::Colours() const {
  EmblemColours c;
  c.primary = NamedColour(primary);
  c.secondary = NamedColour(secondary);
  Colour gold = NamedColour(4), cream = Colour::Hex(0xF7F1E1);
  // Indices 4 and 5 are gold and yellow; a gold accent would be lost against either, so cream
  // replaces it.
  bool goldInUse = primary == 4 || secondary == 4 || primary == 5 || secondary == 5;
  c.accent = goldInUse ? cream : gold;
  // A trim darker than the body frames light and dark bodies alike.
  c.trim = c.primary.Luma() > 0.75f ? c.secondary.Darker(0.35f) : c.primary.Darker(0.55f);
  c.medallion = c.secondary.Luma() > 0.8f ? c.primary.Darker(0.15f) : cream;
  // The ink is settled last because it depends on the medallion: a dark tone of the body or field
  // colour on a light medallion, cream on a dark one.
  Colour dark = c.primary.Luma() < 0.6f ? c.primary.Darker(0.3f) : c.secondary.Darker(0.4f);
  c.ink = c.medallion.Luma() > 0.55f ? dark : cream;
  return c;
}

EmblemDesign EmblemDesign::FromRow(const LevelRow& row) {
  EmblemDesign d;
  const std::string& name = row.Field(3);
  // The separator keeps the two fields apart, so "1" with "2x" and "12" with "x" are hashed as
  // different text.
  d.seed = Hash(row.Field(0) + "|" + name);
  std::vector<std::string> nameWords = Words(Fold(name));
  std::vector<std::string> storyWords = Words(Fold(row.Field(7)));

  // Name words are read before story words, so colours in the name take precedence. At most two
  // distinct colours are kept: "Rojo y Azul" gives 0 and 1, and a repeated "rojo" is ignored.
  std::vector<int> chosen;
  for (const auto* list : {&nameWords, &storyWords})
    for (const std::string& w : *list) {
      int colour = ColourOfWord(w);
      if (colour >= 0 && chosen.size() < 2 && (chosen.empty() || chosen[0] != colour)) chosen.push_back(colour);
    }
  d.primary = chosen.empty() ? int(d.seed % COLOUR_COUNT) : chosen[0];
  d.secondary = chosen.size() > 1 ? chosen[1] : PartnerColour(d.primary, -1, d.seed >> 8);

  d.shape = EmblemShape(int((d.seed >> 16) % uint64_t(EmblemShape::COUNT)));
  // The first shape in enum order wins, not the first word in the text: "estrella" followed by
  // "circulo" gives CIRCLE. Setting s to COUNT ends the outer loop as well.
  for (int s = 0; s < int(EmblemShape::COUNT); ++s)
    for (const std::string& w : storyWords)
      if (HasWord(SHAPE_WORDS[s], w)) {
        d.shape = EmblemShape(s);
        s = int(EmblemShape::COUNT);
        break;
      }

  // The seeded value runs from 1 to 8, so PLAIN comes only from a word in the story.
  d.pattern = EmblemPattern(1 + int((d.seed >> 24) % uint64_t(int(EmblemPattern::COUNT) - 1)));
  bool patternFound = false;
  for (const auto& [pattern, list] : PATTERN_WORDS) {
    for (const std::string& w : storyWords)
      if (HasWord(list, w)) {
        d.pattern = pattern;
        patternFound = true;
        break;
      }
    if (patternFound) break;
  }

  // The seed gives 0 to 2 stars; three need the plural word. The singular "estrella" selects the
  // star outline instead.
  d.ornaments = int((d.seed >> 32) % 3);
  for (const std::string& w : storyWords)
    if (w == "estrellas" || w == "stars") d.ornaments = 3;

  // Seeded years run from 1880 to 2009. The first four-digit story word between 1800 and 2099
  // replaces them, so "1750" is passed over and a later "1923" is used.
  d.year = std::to_string(1880 + int((d.seed >> 40) % 130));
  for (const std::string& w : storyWords)
    if (w.size() == 4 && std::isdigit(static_cast<unsigned char>(w[0])) && w.find_first_not_of("0123456789") == std::string::npos) {
      int y = std::stoi(w);
      if (y >= 1800 && y <= 2099) {
        d.year = w;
        break;
      }
    }

  d.monogram = Initials(name);
  return d;
}

std::array<EmblemDesign, 4> EmblemDesign::Answers(const LevelRow& row) {
  EmblemDesign right = FromRow(row);
  std::array<EmblemDesign, 4> answers{right, right, right, right};

  // Other colours: a new body colour that still stands out against the field colour.
  EmblemDesign& colours = answers[1];
  // Contrast is measured against the unchanged secondary colour, and the old primary is passed as
  // the one to avoid.
  colours.primary = PartnerColour(right.secondary, right.primary, right.seed >> 3);

  // Another outline, never the right one.
  EmblemDesign& outline = answers[2];
  int shapes = int(EmblemShape::COUNT);
  // The step is 1 to 7 places around 8 shapes, so it cannot come back to the start: shape 6 with a
  // step of 4 gives 10 % 8 = 2.
  outline.shape = EmblemShape((int(right.shape) + 1 + int((right.seed >> 5) % uint64_t(shapes - 1))) % shapes);

  // Other letters (the last answer's initials when they differ) and another field pattern.
  EmblemDesign& letters = answers[3];
  std::string other = Initials(row.Field(6));
  if (other == right.monogram) {
    // Same initials: move the last letter one on in the alphabet (a non-ASCII one becomes X or Y).
    unsigned char last = static_cast<unsigned char>(other.back());
    // Z wraps to A. When the last byte belongs to an accented letter the whole monogram is
    // replaced, because changing one byte of a pair would break the UTF-8.
    if (last >= 'A' && last <= 'Z') other.back() = char('A' + (last - 'A' + 1) % 26);
    else other.assign(1, other[0] == 'X' ? 'Y' : 'X');
  }
  letters.monogram = other;
  int patterns = int(EmblemPattern::COUNT);
  // A step of 1 to 8 around 9 patterns cannot return to the right one, and unlike the seeded
  // choice in FromRow it can land on PLAIN.
  letters.pattern = EmblemPattern((int(right.pattern) + 1 + int((right.seed >> 7) % uint64_t(patterns - 1))) % patterns);
  return answers;
}
