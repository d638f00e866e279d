/*
 * Toggles a clip between playing and stopped, with `activaBoton` as the state shared by the tap
 * and Update. The tap flips it together with the audio; Update draws the released image from it
 * and clears it once the progress is full.
 */
#include "mediaboard/BotonFxConmuta.h"

#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void BotonFxConmuta::Awake() {
  if (!botonSonido) botonSonido = gameObject;
  if (AudioSource* s = MediaBoard::SourceOf(botonSonido)) s->loop = false;
  MediaBoard::Show(despulsado, true);
}

void BotonFxConmuta::Start() {
  if (AudioSource* s = MediaBoard::SourceOf(botonSonido)) s->clip = sonidoFxConmuta;
  tiempoSonido = sonidoFxConmuta ? sonidoFxConmuta->length : 0.0f;
  MediaBoard::ResetFill(time, fillSonido);
}

void BotonFxConmuta::Update() {
  // Drawn before the fill step, so the button still looks pressed in the frame that ends it.
  MediaBoard::Show(despulsado, !activaBoton);
  if (activaBoton && MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime)) activaBoton = false;
}

void BotonFxConmuta::ActivaSonidoFxConmuta() {
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  MediaBoard::ResetFill(time, fillSonido);
  if (activaBoton) {
    if (s) s->Stop();
    activaBoton = false;
  } else {
    activaBoton = true;
    if (s) s->Play();
  }
}
