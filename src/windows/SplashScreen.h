#pragma once
// The simplest scene loader: before its first frame it starts a routine that waits `tiempo`
// seconds and then loads the game scene (index 1), whatever else happens meanwhile.
#include "platform/core/Component.h"

class SplashScreen : public Component {
public:
  float tiempo = 2.0f;  // seconds before the game scene is loaded (scene)

  // Starts LoadNextScene.
  void Start() override;
  // Waits `tiempo` seconds, then asks for scene 1.
  Routine LoadNextScene();
};
