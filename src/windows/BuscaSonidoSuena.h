#pragma once
// Plays a clip once on the shared sound object, the scene object tagged "SONIDOS", overlapping
// whatever it already plays. The object is looked up at each use.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BuscaSonidoSuena : public Component {
public:
  Ref<GameObject> objetoSonidos;  // the object tagged "SONIDOS", found at each use

  // Plays nombreSonido once on the "SONIDOS" object's audio source.
  void LanzarSonido(const AudioClipPtr& nombreSonido);
};
