#pragma once
// Runs a set of loop buttons (BotonLoop) so that every loop starts in the same frame and they stay
// in step: switching a loop on or off only changes its volume. The first loop switched on starts
// them all (LOOP_CONMUTA), the others silent; by default (masDeDos false) only one loop sounds at
// a time. Disabling the sequencer mutes every loop and lets the next switch-on start again.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class ControlaSecuenciador : public Component {
public:
  enum TIPO_SECUENCIADOR { LOOP_NORMAL = 0, LOOP_CONMUTA = 1 };

  std::vector<Ref<GameObject>> botonesLoops;  // each with a BotonLoop and an audio source
  std::vector<AudioClipPtr> clipLoops;        // clip i belongs to button i
  bool activaLoops = false;
  int estadoSecuenciador = 0;  // 0 idle, 1 started
  Ref<GameObject> botonActivo;  // the button switched on last
  bool cambiandoBoton = false;  // the other buttons are dealt with at the next frame
  bool masDeDos = false;        // several loops may sound at once
  TIPO_SECUENCIADOR secuenciadorTipo = LOOP_CONMUTA;

  // LOOP_CONMUTA only: starts every loop from the beginning now, only botonActivo audible.
  void ArrancaMusica();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
};
