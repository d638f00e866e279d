#pragma once
// The level label: every frame its own text reads "Has llegado al nivel " (Spanish) or
// "You have reach level  " (English), a line break and GameManager::preguntaActual.
#include "platform/core/Component.h"

class SpinText : public Component {
public:
  // Writes the label for the current language and level.
  void Update() override;
};
