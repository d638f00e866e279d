#pragma once
// A loop button of a sequencer: its looping clip is started and kept running by the sequencer
// (ControlaSecuenciador on controladorLoop); a tap only raises or drops the volume, so the loop
// always stays in step with the others. Switching one on tells the sequencer, which then asks
// the other buttons to switch off (desactivaBoton) unless several may sound at once.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class Image;

class BotonLoop : public Component {
public:
  enum TIPO_LOOP { SECUENCIADOR = 0 };

  Ref<GameObject> botonSonido;  // none: this object
  AudioClipPtr sonidoLoop;
  Ref<Image> fillSonido;
  Ref<Image> despulsado;
  Ref<Image> pulsado;
  float time = 0.0f;
  float tiempoSonido = 0.0f;
  bool sonando = false;  // held, not read
  bool activaBoton = false;
  int estadoBoton = 0;  // 0 off, 1 on
  TIPO_LOOP loopTipo = SECUENCIADOR;
  bool desactivaBoton = false;  // switch off at the next frame
  Ref<GameObject> controladorLoop;  // the object with the sequencer
  int cambio = 0;  // held, not read

  // The tap: on (volume 1, tells the sequencer) or off (volume 0).
  void ActivaBotonLoop();
  // Switches off (volume 0, released look) only when desactivaBoton is set; always clears it.
  void DesactivaBotonLoop();
  // Fill shown while on; the progress cycles with the loop length either way.
  void ActivaFill();

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  void TakeLength();
};
