#pragma once
// The game's colours by name, as 0xRRGGBB: their one table. The content generator paints the art
// in them and writes them beside it as UI/palette.txt; ScenePalette (SceneStyle.h) takes its
// defaults from here and reads that file over them, so a content pack may bring its own colours.
// It includes nothing of the game, so the generator reads it without depending on the game.
#include <cstdint>
#include <string_view>

struct PaletteSwatch {
  const char* name;  // its key in palette.txt
  std::uint32_t rgb;
};

inline constexpr PaletteSwatch PALETTE_TABLE[] = {
    {"ink", 0x1D2340},       {"night", 0x2B2F5A},      {"night_light", 0x434A86}, {"cream", 0xFFF6E3},
    {"panel", 0xFDF8EE},     {"panel_edge", 0xE2D3B5}, {"primary", 0xF5A623},     {"secondary", 0x1FB5A8},
    {"danger", 0xE5484D},    {"gold", 0xF7C23B},       {"sky", 0x7FC8F8},         {"leaf", 0x4CBB5E},
    // The secondary colour dark enough for text on the light panels (secondary itself is for
    // fills); no art is painted in it.
    {"secondary_text", 0x0B6861},
};

// The swatch of that name, or nullptr.
constexpr const PaletteSwatch* FindPaletteSwatch(std::string_view name) {
  for (const PaletteSwatch& swatch : PALETTE_TABLE)
    if (name == swatch.name) return &swatch;
  return nullptr;
}
