#pragma once
// An image whose opacity follows whether a window is open: for 30 frames after each change it
// eases towards `maxOpacity` (open) or 0.2 (closed) by the factor min(1, speed * frame time),
// then it shows that opacity exactly. Red, green and blue stay those the image had at start.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

class OpacityChange : public Component {
public:
  Color color{1.0f};            // the image's colour before the first frame
  Ref<GameObject> reference;    // the window watched (scene)
  float maxOpacity = 1.0f;      // opacity while the window is open (scene)
  float speed = 0.2f;           // easing rate (scene)
  float time = 0.0f;            // frames eased since the window opened
  float secondTime = 0.0f;      // frames eased since it closed

  // Keeps the image's colour.
  void Start() override;
  // One easing step towards the opacity of the window's state.
  void Update() override;

  static constexpr float CLOSED_OPACITY = 0.2f;
  static constexpr float EASING_FRAMES = 30.0f;
};
