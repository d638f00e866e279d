#pragma once
// The colours the engine draws of its own around the scene: the bars that letterbox or pillarbox
// the picture and the two bands of the keyboard focus ring. They are the game's to choose: it
// sets them from its palette when it starts; until then plain black bars and a black-and-white
// ring.
#include "platform/ui/Graphic.h"

struct FrameLook {
  Color bars{0.0f, 0.0f, 0.0f, 1.0f};
  Color ringOuter{0.0f, 0.0f, 0.0f, 1.0f};  // the dark band, outside
  Color ringInner{1.0f, 1.0f, 1.0f, 1.0f};  // the light band, next to the focused control

  static FrameLook& Current() {
    static FrameLook look;
    return look;
  }
};
