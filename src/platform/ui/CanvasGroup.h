#pragma once
// Fades or blocks a whole branch of the UI: alpha multiplies into the effective opacity of this
// object and everything below it; blocksRaycasts false makes the branch transparent to taps
// (it is still drawn). A disabled group has no effect.
#include "platform/core/Component.h"

class CanvasGroup : public Component {
public:
  float alpha = 1.0f;          // 0..1
  bool blocksRaycasts = true;
};
