#pragma once
// The look every scene shares: the palette of the generated art (Resources/UI/palette.txt, whose
// values are also the defaults here, so a scene built without the file still looks the same) and
// the interface pictures, sliced where they are backgrounds.
#include <string>

#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"

struct ScenePalette {
  Color ink{0.114f, 0.137f, 0.251f, 1.0f};
  Color night{0.169f, 0.184f, 0.353f, 1.0f};
  Color nightLight{0.263f, 0.290f, 0.525f, 1.0f};
  Color cream{1.0f, 0.965f, 0.890f, 1.0f};
  Color panel{0.992f, 0.973f, 0.933f, 1.0f};
  Color panelEdge{0.886f, 0.827f, 0.710f, 1.0f};
  Color primary{0.961f, 0.651f, 0.137f, 1.0f};
  Color secondary{0.122f, 0.710f, 0.659f, 1.0f};
  Color danger{0.898f, 0.282f, 0.302f, 1.0f};
  Color gold{0.969f, 0.761f, 0.231f, 1.0f};
  Color sky{0.498f, 0.784f, 0.973f, 1.0f};
  Color leaf{0.298f, 0.733f, 0.369f, 1.0f};
  // The secondary colour dark enough for text on the light panels (secondary itself is for fills).
  Color secondaryText{0.043f, 0.408f, 0.380f, 1.0f};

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
