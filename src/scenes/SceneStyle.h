#pragma once
// The look every scene shares: the palette of the generated art (Resources/UI/palette.txt, written
// from the palette table whose values are also the defaults here, so a scene built without the
// file still looks the same) and the interface pictures, sliced where they are backgrounds.
#include <cstdint>
#include <string>

#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"
#include "scenes/PaletteTable.h"

// The game's colours, by their names in the palette table.
struct ScenePalette {
  static constexpr Color FromRgb(std::uint32_t rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1.0f};
  }
  Color ink = FromRgb(PaletteRgb("ink"));
  Color night = FromRgb(PaletteRgb("night"));
  Color nightLight = FromRgb(PaletteRgb("night_light"));
  Color cream = FromRgb(PaletteRgb("cream"));
  Color panel = FromRgb(PaletteRgb("panel"));
  Color panelEdge = FromRgb(PaletteRgb("panel_edge"));
  Color primary = FromRgb(PaletteRgb("primary"));
  Color secondary = FromRgb(PaletteRgb("secondary"));
  Color danger = FromRgb(PaletteRgb("danger"));
  Color gold = FromRgb(PaletteRgb("gold"));
  Color sky = FromRgb(PaletteRgb("sky"));
  Color leaf = FromRgb(PaletteRgb("leaf"));
  Color secondaryText = FromRgb(PaletteRgb("secondary_text"));  // for text; secondary is for fills

  // The palette file of the assets; a missing file or line keeps the default.
  static ScenePalette Load();
};

// The engine's own drawing in this palette: the colours of its overlays (consent form, share
// sheet), the bars around the picture and the keyboard focus ring. The program calls it at start
// and the start-up and game scenes again as they are built (so a scene built alone, as in a test,
// looks the same).
void DressEngine(const ScenePalette& palette);

class Text;
// Light text on a coloured button or picture: an outline in the palette's ink keeps it readable
// whatever lies under it (a fill that changes, a picture). Returns the label.
Text* Outlined(Text* label, const ScenePalette& palette, float width = 4.0f);

// "Resources/UI/<name>"; border > 0 makes it a 9-slice background. Null when missing.
SpritePtr UiArt(const std::string& name, float border = 0.0f);
