#pragma once
// A music toggle: each tap starts the looping clip on objetoMusica's audio source or stops it,
// writing "SONANDO" or "PARADA MUSICA".
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class loop : public Component {
public:
  Ref<GameObject> objetoMusica;
  Ref<GameObject> boton1;  // held, not read
  AudioClipPtr loop1;
  bool sonando = false;

  // Starts the loop, or stops it when it sounds.
  void SuenaSonido();

  void Start() override;
};
