/*
 * Builds the scenes' colour palette and applies it to the engine's overlays, frame and labels.
 * PALETTE_SLOTS ties each text key to a ScenePalette member: the constructor walks it to take the
 * defaults from PALETTE_TABLE, and Load walks it again to lay the content pack's file over them.
 */
#include "scenes/SceneStyle.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <sstream>

#include "platform/render/FrameLook.h"
#include "platform/resources/Resources.h"
#include "platform/ui/OverlayLook.h"
#include "platform/ui/Text.h"
#include "scenes/PaletteTable.h"

namespace {
// Each colour's key in the palette table and in palette.txt.
constexpr struct PaletteSlot {
  const char* name;
  Color ScenePalette::*color;
} PALETTE_SLOTS[] = {
    {"ink", &ScenePalette::ink},
    {"night", &ScenePalette::night},
    {"night_light", &ScenePalette::nightLight},
    {"cream", &ScenePalette::cream},
    {"panel", &ScenePalette::panel},
    {"panel_edge", &ScenePalette::panelEdge},
    {"primary", &ScenePalette::primary},
    {"secondary", &ScenePalette::secondary},
    {"danger", &ScenePalette::danger},
    {"gold", &ScenePalette::gold},
    {"sky", &ScenePalette::sky},
    {"leaf", &ScenePalette::leaf},
    {"secondary_text", &ScenePalette::secondaryText},
};
// Works because ScenePalette holds nothing but Color members: a colour added without a slot
// changes the size and stops the build.
static_assert(std::size(PALETTE_SLOTS) * sizeof(Color) == sizeof(ScenePalette), "every colour has its key");
constexpr bool InPaletteTable(std::string_view name) {
  return std::ranges::any_of(PALETTE_TABLE, [name](const PaletteSwatch& swatch) { return name == swatch.name; });
}
// The constructor dereferences FindPaletteSwatch's result without a null test, which is sound only
// while this holds.
static_assert(std::ranges::all_of(PALETTE_SLOTS, [](const PaletteSlot& slot) { return InPaletteTable(slot.name); }),
              "every key is in the palette table");

Color FromRgb(std::uint32_t rgb) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1.0f};
}
// "#RRGGBB", else the fallback.
Color Hex(const std::string& text, Color fallback) {
  if (text.size() != 7 || text[0] != '#') return fallback;
  try {
    return FromRgb(std::uint32_t(std::stoul(text.substr(1), nullptr, 16)));
  } catch (const std::exception&) {
    return fallback;
  }
}
}  // namespace

// Both tables are constexpr, so a namespace-scope palette can be built during static
// initialisation.
ScenePalette::ScenePalette() {
  for (const PaletteSlot& slot : PALETTE_SLOTS) this->*slot.color = FromRgb(FindPaletteSwatch(slot.name)->rgb);
}

ScenePalette ScenePalette::Load() {
  ScenePalette p;
  std::optional<std::string> text = Resources::LoadText("UI/palette");
  if (!text) return p;
  std::istringstream lines(*text);
  std::string name, value;
  // Reads whitespace-separated pairs. Unknown names are skipped, a value Hex rejects keeps the
  // current colour, and the last valid entry for a repeated name wins.
  while (lines >> name >> value)
    for (const PaletteSlot& slot : PALETTE_SLOTS)
      if (name == slot.name) p.*slot.color = Hex(value, p.*slot.color);
  return p;
}

void DressEngine(const ScenePalette& palette) {
  OverlayLook& look = OverlayLook::Current();
  look.card = palette.panel;
  look.ink = palette.ink;
  look.caption = palette.cream;
  look.primary = palette.primary;
  look.secondary = palette.secondary;
  look.shade = palette.night;
  // Must follow the copy above, which overwrites alpha too.
  look.shade.a = 0.72f;
  FrameLook& frame = FrameLook::Current();
  frame.bars = palette.ink;
  frame.ringOuter = palette.ink;
  frame.ringInner = palette.gold;
}

Text* Outlined(Text* label, const ScenePalette& palette, float width) {
  label->outlineWidth = width;
  label->outlineColor = palette.ink;
  return label;
}

// Gives null when the sprite does not load, so callers can fall back to a flat colour. A positive
// border applies to all four sides.
SpritePtr UiArt(const std::string& name, float border) {
  SpritePtr sprite = Resources::LoadSprite("UI/" + name);
  if (sprite && border > 0.0f) sprite->border = glm::vec4(border);
  return sprite;
}
