#pragma once
// One graphic to draw, as the UI system hands it to a renderer: where on the screen, turned and
// mirrored how, how opaque, in which colour. The renderer reads the content (sprite and fill,
// texture and uvRect, text) from the graphic itself.
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

class Canvas;
class GameObject;
class RectTransform;

struct UiDrawItem {
  const Graphic* graphic = nullptr;  // an Image, RawImage or Text
  const RectTransform* rect = nullptr;  // the object's, as laid out
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UiRect screenRect;       // pixels, y down; scaled and squashed, not yet rotated
  float rotation = 0.0f;   // degrees counter-clockwise on screen, about screenRect's centre
  float squash = 1.0f;     // horizontal factor of y rotations (already applied to screenRect)
  bool flipX = false;      // mirrored left to right (negative effective x scale)
  bool flipY = false;      // mirrored top to bottom
  float opacity = 1.0f;    // effective opacity of the object
  Color color{1.0f};       // graphic colour x widget tint, alpha already multiplied by opacity
};
