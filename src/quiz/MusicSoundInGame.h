#pragma once
// The on/off indicator and toggle of one audio switch of the game manager: the sound-effects
// switch (GameManager::isSound) when `isSound` is set, else the music switch (isMusic). Every
// frame `on` is active exactly while the switch is on and `off` exactly while it is off; the
// muting itself is the game manager's. The switches start on at every launch.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class MusicSoundInGame : public Component {
public:
  bool isSound = true;  // true: sound effects; false: music
  Ref<GameObject> on;   // shown while the switch is on (scene)
  Ref<GameObject> off;  // shown while it is off (scene)

  // Shows on or off after the switch.
  void Update() override;
  // Inverts the switch this indicator stands for.
  void ChangeState();
};
