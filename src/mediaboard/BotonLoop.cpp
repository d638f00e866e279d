/*
 * Makes a running loop audible or silent through its volume alone, without calling Play or Stop. A
 * tap that switches on passes this object to the sequencer, and a request to switch off comes back
 * as `desactivaBoton`. Update serves that request first, so the fill and images drawn after it
 * from `estadoBoton` already show the button off.
 */
#include "mediaboard/BotonLoop.h"

#include "mediaboard/ControlaSecuenciador.h"
#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void BotonLoop::TakeLength() {
  if (loopTipo == SECUENCIADOR && sonidoLoop) tiempoSonido = sonidoLoop->length;
}

void BotonLoop::Awake() {
  if (!botonSonido) botonSonido = gameObject;
  if (AudioSource* s = MediaBoard::SourceOf(botonSonido)) {
    s->loop = true;
    s->clip = sonidoLoop;
  }
  MediaBoard::Show(despulsado, true);
  MediaBoard::Show(pulsado, true);
  TakeLength();
  MediaBoard::ResetFill(time, fillSonido);
}

void BotonLoop::Start() {
  TakeLength();
  MediaBoard::Show(fillSonido, false);
  MediaBoard::Show(despulsado, true);
  MediaBoard::Show(pulsado, false);
}

void BotonLoop::Update() {
  if (desactivaBoton) DesactivaBotonLoop();
  ActivaFill();
  MediaBoard::Show(pulsado, estadoBoton == 1);
  MediaBoard::Show(despulsado, estadoBoton != 1);
}

void BotonLoop::ActivaFill() {
  MediaBoard::Show(fillSonido, estadoBoton == 1);
  // Stepped while off as well: the muted loop runs on, and a paused fill would be behind the sound
  // when the button is switched on again.
  MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime);
}

void BotonLoop::ActivaBotonLoop() {
  if (loopTipo != SECUENCIADOR) return;
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  // Either flag alone counts as on, so a tap that finds them different settles both to off.
  if (estadoBoton != 0 || activaBoton) {
    activaBoton = false;
    if (s) s->volume = 0.0f;
    estadoBoton = 0;
    return;
  }
  activaBoton = true;
  if (s) s->volume = 1.0f;
  if (controladorLoop)
    if (auto* sequencer = controladorLoop->GetComponent<ControlaSecuenciador>()) {
      sequencer->botonActivo = gameObject;
      sequencer->cambiandoBoton = true;
    }
  estadoBoton = 1;
}

void BotonLoop::DesactivaBotonLoop() {
  if (!desactivaBoton) return;
  if (loopTipo == SECUENCIADOR) {
    MediaBoard::Show(despulsado, true);
    MediaBoard::Show(pulsado, false);
    activaBoton = false;
    if (AudioSource* s = MediaBoard::SourceOf(botonSonido)) s->volume = 0.0f;
    estadoBoton = 0;
  }
  desactivaBoton = false;
}
