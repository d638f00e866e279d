#pragma once
// A loading spinner: turns its object clockwise by `velocidad` degrees a second.
#include "platform/core/Component.h"

class LoadingUiRotate : public Component {
public:
  float z = 0.0f;          // current angle, degrees
  float velocidad = 2.0f;  // degrees a second

  // z -= frame time * velocidad; rotation = (0, 0, z).
  void Update() override;
};
