#pragma once
// A button's way into the game: AbreEscena waits `tiempo` seconds and then loads the game scene
// (index 1). Each press starts its own wait.
#include "platform/core/Component.h"

class AbrirEscena : public Component {
public:
  float tiempo = 2.0f;  // seconds between the press and the load (scene)

  // Starts LoadNextScene.
  void AbreEscena();
  // Waits `tiempo` seconds, then asks for scene 1.
  Routine LoadNextScene();
};
