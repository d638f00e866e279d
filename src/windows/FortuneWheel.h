#pragma once
// The gift window's prize wheel. A window's "Entry" looks for this component on the window or its
// active descendants and activates `startButton`, so the player can spin once the window is in.
// The spinning, the prizes and the way back to the game belong to the wheel's own code.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class FortuneWheel : public Component {
public:
  Ref<GameObject> startButton;  // the control that starts a spin (scene)
};
