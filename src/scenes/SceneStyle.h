#pragma once
// The look every scene shares: the palette of the generated art (Resources/UI/palette.txt, written
// from the palette table whose values are also the defaults here, so a scene built without the
// file still looks the same) and the interface pictures, sliced where they are backgrounds.
#include <string>

#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"

// The game's colours. Each has its key in palette.txt and its default in the palette table
// (SceneStyle.cpp names them).
struct ScenePalette {
  Color ink, night, nightLight, cream, panel, panelEdge, primary, secondary, danger, gold, sky, leaf;
  Color secondaryText;  // for text on the light panels; secondary is for fills

  // The palette table's colours.
  ScenePalette();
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
