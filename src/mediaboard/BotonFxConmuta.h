#pragma once
// A play/stop sound button: a tap starts its clip from the beginning, the next tap stops it, and
// a fill image shows the progress while it sounds. When the clip has run its length the button
// falls back to released by itself. The released look is one image shown or hidden.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class Image;

class BotonFxConmuta : public Component {
public:
  Ref<GameObject> botonSonido;  // none: this object
  AudioClipPtr sonidoFxConmuta;
  Ref<Image> fillSonido;
  Ref<Image> despulsado;
  float time = 0.0f;
  float tiempoSonido = 0.0f;
  bool sonando = false;  // held, not read
  bool activaBoton = false;

  // The tap: starts the clip from the beginning, or stops it when it is on.
  void ActivaSonidoFxConmuta();
  // Does nothing (the progress is stepped every frame).
  void ActivaFill() {}

  void Awake() override;
  void Start() override;
  void Update() override;
};
