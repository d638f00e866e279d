#pragma once
// Fades or blocks a whole branch of the UI: alpha multiplies into the effective opacity of this
// object and everything below it; blocksRaycasts false makes the branch transparent to taps
// (it is still drawn); interactable false keeps the branch's buttons from acting: a tap on them
// is swallowed and keyboard focus skips them, while they keep their look (a window that slides
// away does not grey out). A disabled group has no effect.
#include "platform/core/Component.h"

class CanvasGroup : public Component {
public:
  float alpha = 1.0f;          // 0..1
  bool blocksRaycasts = true;
  bool interactable = true;

  // False when an enabled group on the object or one of its ancestors is not interactable.
  static bool AllowsInteraction(const GameObject* object);
};
