#pragma once
// Keeps the scene's LanguageLabels on the player's language: one look at the language a frame,
// and every live label refreshed only when it changed, instead of every label comparing its text
// every frame. Labels that were hidden refresh themselves when they show again.
#include "platform/core/Component.h"

class LanguageFollower : public Component {
public:
  void Update() override;

private:
  int shown_ = -1;  // 0 Spanish, 1 English; -1 before the first frame
};
