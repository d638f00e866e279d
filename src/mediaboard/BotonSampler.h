#pragma once
// A sampler pad that plays one clip in one of three ways chosen by tipo: a loop that a tap mutes
// and unmutes (LOOP), play/stop (CONMUTA) or a one-shot, optionally transposed by semitones
// (DIRECT). A fill image shows the progress and a released image the idle look.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class Image;

class BotonSampler : public Component {
public:
  enum tipoBoton { LOOP = 0, CONMUTA = 1, DIRECT = 2 };

  Ref<GameObject> botonSonido;  // none: this object
  AudioClipPtr sonidoSampler;
  Ref<Image> fillSonido;
  Ref<Image> despulsado;
  float time = 0.0f;
  float tiempoSonido = 0.0f;
  bool sonando = false;
  bool activaBoton = false;
  bool cambiaNota = false;
  float semitone_offset = 0.0f;
  tipoBoton tipo = LOOP;

  // The tap: dispatches to the operation of tipo.
  void ActivaSampler();
  // Play/stop from the beginning.
  void ActivaSonidoFxConmuta();
  // One-shot from the beginning, transposed when cambiaNota.
  void ActivaSonidoFxDirect();
  // Mutes a sounding loop, or unmutes it (starting it if it is not playing).
  void ActivaSonidoLoop();
  // Does nothing (the progress is stepped every frame).
  void ActivaFill() {}

  void Awake() override;
  void Start() override;
  void Update() override;
};
