/*
 * Runs one sound button whose tap and per-frame Update both branch on `botonTipo` and share
 * `activaBoton`, `time` and the audio source. Awake turns looping off, then Start turns it on for
 * the two loop modes and loads the clip, its length and the colours. In the one-shot and play/stop
 * modes Update draws the look from `activaBoton` and ends it on a full fill. The pad keeps its own
 * state in `estadoPlay` and `cambiandoBotones`, which taps change and deactivation clears.
 */
#include "mediaboard/BotonFxDirect.h"

#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

AudioSource* BotonFxDirect::Source() const { return MediaBoard::SourceOf(botonSonido); }

void BotonFxDirect::Awake() {
  if (!botonSonido) botonSonido = gameObject;
  if (AudioSource* s = Source()) s->loop = false;
  MediaBoard::Show(despulsado, true);
  MediaBoard::Show(pulsado, false);
  activadoPad = false;
}

void BotonFxDirect::Start() {
  if (AudioSource* s = Source(); s && (botonTipo == LOOP || botonTipo == LOOP_PAD)) s->loop = true;
  CambiaBotonEstetica();
}

void BotonFxDirect::CambiaBotonEstetica() {
  if (iconoSonido && !quitarIconoSonido) iconoSonido->gameObject->SetActive(true);
  if (objetoTexto1 && !quitarTexto1) objetoTexto1->SetActive(true);
  if (objetoTexto2 && !quitarTexto2) objetoTexto2->SetActive(true);
  if (AudioSource* s = Source()) {
    s->clip = sonidoFxDirect;
    s->Stop();
  }
  tiempoSonido = sonidoFxDirect ? sonidoFxDirect->length : 0.0f;
  MediaBoard::ResetFill(time, fillSonido);
  if (reflejo && pulsado) reflejo->color = pulsado->color;
  if (iconoSonido) iconoSonido->color = colorIcono;
  ColoresBotones();
}

void BotonFxDirect::ColoresBotones() {
  const SpritePtr* sprite = nullptr;
  const Color* colour = nullptr;
  switch (colorDelBoton) {
    case AMARILLO: sprite = &colorAmarillo; colour = &amarillo; break;
    case AZUL: sprite = &colorAzul; colour = &azul; break;
    case NARANJA: sprite = &colorNaranja; colour = &naranja; break;
    case ROSA: sprite = &colorRosa; colour = &rosa; break;
    case VERDE: sprite = &colorVerde; colour = &verde; break;
    case VIOLETA: sprite = &colorVioleta; colour = &violeta; break;
  }
  // Both pointers stay null for a value outside the six colours, which leaves the button's own
  // sprites and tints as they are.
  if (sprite) {
    if (esSonidoSolo) {
      if (pulsado) pulsado->sprite = *sprite;
      if (despulsado) despulsado->color = *colour;
      imagenDespulsa = *sprite;
      imagenPulsa = *sprite;
      if (imagenBotonDespulsado)
        if (auto* image = imagenBotonDespulsado->GetComponent<Image>()) image->sprite = imagenDespulsa;
      if (imagenBotonPulsado)
        if (auto* image = imagenBotonPulsado->GetComponent<Image>()) image->sprite = imagenPulsa;
    } else if (pulsado) {
      pulsado->color = *colour;
    }
  }
  if (fondoIcono && pulsado) {
    Color c = pulsado->color;
    // Half the opacity of the pressed image, so 0.8 gives 0.4. It is computed from `pulsado`
    // rather than from the background's own colour, so repeated calls do not fade it further.
    c.a *= 0.5f;
    fondoIcono->color = c;
  }
}

void BotonFxDirect::ActivaSonidoFxDirect() {
  AudioSource* s = Source();
  switch (botonTipo) {
    case NORMAL:
      MediaBoard::ResetFill(time, fillSonido);
      if (s) s->Play();
      activaBoton = true;
      break;
    case CONMUTA:
      if (activaBoton) {
        MediaBoard::ResetFill(time, fillSonido);
        if (s) s->Stop();
        activaBoton = false;
      } else {
        activaBoton = true;
        MediaBoard::ResetFill(time, fillSonido);
        if (s) s->Play();
      }
      break;
    case LOOP:
      if (activaBoton) {
        activaBoton = false;
        if (s) s->Stop();
      } else {
        // The progress restarts only when Play starts a silent source.
        if (!s || !s->isPlaying()) MediaBoard::ResetFill(time, fillSonido);
        if (s) s->Play();
        activaBoton = true;
      }
      break;
    case LOOP_PAD: {
      bool was = activaBoton;
      CambiaBotones();
      activaBoton = !was;
      break;
    }
  }
}

// Starts the loop once and afterwards moves only its volume, so the position runs on while muted.
// Without inversion the first tap sets volume 1, calls Play and leaves `estadoPlay` 1; the second
// sets volume 0 and state 2; the third returns to volume 1 and state 1 without another Play.
void BotonFxDirect::CambiaBotones() {
  AudioSource* s = Source();
  if (cambiandoBotones) {
    if (invierteVolumen) BotonPulsado(); else BotonDespulsado();
    if (estadoPlay == 1) {
      if (s) s->volume = invierteVolumen ? 1.0f : 0.0f;
      estadoPlay = 2;
    }
    cambiandoBotones = false;
    return;
  }
  if (invierteVolumen) BotonDespulsado(); else BotonPulsado();
  // Inversion swaps the two halves: the first tap then starts the loop at volume 0 with the
  // released look, and the second raises it to 1 with the pressed look.
  float audible = invierteVolumen ? 0.0f : 1.0f;
  if (estadoPlay == 2) {
    if (s) s->volume = audible;
    estadoPlay = 1;
  } else if (estadoPlay == 0) {
    if (s) {
      s->volume = audible;
      s->Play();
    }
    activadoPad = true;
    estadoPlay = 1;
  }
  cambiandoBotones = true;
}

void BotonFxDirect::PressedLook(bool pressed) {
  MediaBoard::EnableImage(fillSonido, pressed);
  MediaBoard::Show(despulsado, !pressed);
  MediaBoard::Show(pulsado, pressed);
}

void BotonFxDirect::BotonPulsado() { PressedLook(true); }
void BotonFxDirect::BotonDespulsado() { PressedLook(false); }

void BotonFxDirect::DesactivaSonidoPad() {
  if (AudioSource* s = Source()) s->volume = 0.0f;
}

void BotonFxDirect::DesactivaSonidoFxDirect() {
  if (AudioSource* s = Source()) s->Stop();
  MediaBoard::ResetFill(time, fillSonido);
  activaBoton = false;
  if (botonTipo != LOOP_PAD) return;
  // The source was stopped above, so the pad must return to state 0 for its next tap to call Play.
  // Left at 2, that tap would only raise the volume of a stopped source.
  sonando = invierteVolumen = cambiandoBotones = activadoPad = false;
  estadoMusica = estadoPlay = 0;
  PressedLook(false);
}

void BotonFxDirect::ActivaFill() {
  if (activaBoton && MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime)) activaBoton = false;
}

void BotonFxDirect::Update() {
  AudioSource* s = Source();
  // Applied every frame, so a changed `semitone_offset` also reaches a clip that is already
  // sounding.
  if (cambiaNota && s) s->pitch = MediaBoard::PitchFromSemitones(semitone_offset);
  switch (botonTipo) {
    case NORMAL:
    case CONMUTA:
      PressedLook(activaBoton);
      // A full fill ends the button; it falls back to released on the next frame.
      if (activaBoton && MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime)) activaBoton = false;
      break;
    case LOOP:
      if (!activaBoton) {
        MediaBoard::ResetFill(time, fillSonido);
        PressedLook(s && s->isPlaying());
      } else {
        PressedLook(true);
        if (MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime) && !(s && s->isPlaying())) {
          // Reached when the fill is complete but the source has stopped. Clearing the flag first
          // sends the call below into its switch-on branch, which restarts the clip; with the flag
          // still set it would switch the button off.
          activaBoton = false;
          ActivaSonidoFxDirect();
        }
      }
      break;
    case LOOP_PAD:
      // Steps while muted too, because the loop keeps running. The pad's look is left alone here,
      // since its taps set it.
      if (activadoPad) MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime);
      break;
  }
}
