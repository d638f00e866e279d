#pragma once
// Plays the click of the shared "SoundSource" object: its audio source with its own clip. The
// object is looked up before the first frame.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BuscaSoundSource : public Component {
public:
  Ref<GameObject> objetoSoundSource;  // the object tagged "SoundSource"

  // Finds the object tagged "SoundSource".
  void Start() override;
  // Plays that object's audio source.
  void SuenaClick();
};
