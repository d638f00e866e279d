#pragma once
// An object that glides with a window: while `menuO` is open it moves towards `menu`'s position,
// while it is closed towards `noMenu`'s, by the factor min(1, frame time * speed) each frame,
// and only for 30 frames after each change of the window's state, wherever it has got to.
// Positions are local positions (the offset layout adds), so the markers are siblings.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AnimationMonumento : public Component {
public:
  Ref<GameObject> game;      // (scene; not used)
  Ref<GameObject> menuO;     // the window watched (scene)
  Ref<GameObject> menu;      // target while the window is open (scene)
  Ref<GameObject> noMenu;    // target while it is closed (scene)
  bool onlyMenu = true;      // (not used)
  float speed = 10.0f;       // (scene)
  float timeMenu = 0.0f;     // frames moved since the window opened
  float timeNoMenu = 0.0f;   // frames moved since it closed

  // One step towards the target of the window's state.
  void Update() override;
};
