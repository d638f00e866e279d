#pragma once
// A sound button of a rhythm screen: a loop that a tap starts and stops (LOOP), a play/stop
// effect (FX_CONMUTE), a one-shot effect (FX_DIRECT), or a button driven only by a sequencer
// whose tap does nothing (SEQUENCIADOR). The fill image shows the progress while it sounds.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class Image;

class BotonSonidos : public Component {
public:
  enum TIPO_BOTON { LOOP = 0, FX_CONMUTE = 1, FX_DIRECT = 2, SEQUENCIADOR = 3 };

  Ref<GameObject> botonSonido;  // none: this object
  AudioClipPtr sonido;
  bool esSecuenciador = false;  // held, not read
  TIPO_BOTON modoSonido = LOOP;
  Ref<Image> FillSonido;
  bool sonando = false;
  float time = 0.0f;
  float tiempoSonido = 0.0f;
  bool fxConmuteActivado = false;
  bool fxDirectActivado = false;

  // The tap: dispatches by modoSonido; SEQUENCIADOR does nothing.
  void SuenaSonido();
  // Loop flag by mode (on for LOOP and SEQUENCIADOR) and the clip onto the source.
  void TipoSonido();
  // Starts the clip, or stops it when it sounds.
  void SuenaSonidoLoop();
  // As SuenaSonidoLoop, remembering that an effect was toggled.
  void SuenaSonidoFxConmute();
  // Plays the clip from the beginning once.
  void SuenaSonidoFxDirect();

  void Awake() override;
  void Start() override;
  void Update() override;
};
