#pragma once
// Switches one sampler button between three modes by enabling exactly one of the BotonLoop,
// BotonFxConmuta and BotonFxDirect on its own object, all of which it gives its clip and its
// object as the sound object. Switching to play/stop or one-shot also taps that button once.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class ControladorBotonSampler : public Component {
public:
  enum tipoBoton { LOOP = 0, CONMUTA = 1, DIRECT = 2 };

  AudioClipPtr sonidoSampler;
  tipoBoton tipo = LOOP;
  Ref<GameObject> botonSonido;  // always this object (set on creation)

  // Enables the button of tipo, disables the other two, resets its progress; CONMUTA and DIRECT
  // then tap it once.
  void CambiaTipoSampler();

  void Awake() override;
};
