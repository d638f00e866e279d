/*
 * Plays one clip, with `tipo` choosing both the tap routine and the branch of Update. In the
 * play/stop and one-shot modes `activaBoton` marks a running clip and a full fill clears it. In
 * loop mode it only keeps the progress moving, while `sonando` tells audible from muted and
 * decides the released look.
 */
#include "mediaboard/BotonSampler.h"

#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void BotonSampler::Awake() {
  if (!botonSonido) botonSonido = gameObject;
  // Set once here, so a later change of `tipo` does not change whether the source loops.
  if (AudioSource* s = MediaBoard::SourceOf(botonSonido)) s->loop = tipo == LOOP;
  MediaBoard::Show(despulsado, true);
}

void BotonSampler::Start() {
  if (AudioSource* s = MediaBoard::SourceOf(botonSonido)) s->clip = sonidoSampler;
  tiempoSonido = sonidoSampler ? sonidoSampler->length : 0.0f;
  MediaBoard::ResetFill(time, fillSonido);
}

void BotonSampler::ActivaSampler() {
  switch (tipo) {
    case LOOP: ActivaSonidoLoop(); break;
    case CONMUTA: ActivaSonidoFxConmuta(); break;
    case DIRECT: ActivaSonidoFxDirect(); break;
  }
}

void BotonSampler::ActivaSonidoFxConmuta() {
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

void BotonSampler::ActivaSonidoFxDirect() {
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  MediaBoard::ResetFill(time, fillSonido);
  if (s) {
    // Set before Play so that the note is transposed from its first moment.
    if (cambiaNota) s->pitch = MediaBoard::PitchFromSemitones(semitone_offset);
    s->Play();
  }
  activaBoton = true;
}

void BotonSampler::ActivaSonidoLoop() {
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  if (sonando) {
    if (s) s->volume = 0.0f;
    sonando = false;
    return;
  }
  if (s) {
    s->volume = 1.0f;
    // A muted loop is still playing, so unmuting resumes at its current position; Play is needed
    // only for a source that is not running.
    if (!s->isPlaying()) {
      activaBoton = true;
      s->Play();
    }
  }
  sonando = true;
}

void BotonSampler::Update() {
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  if (tipo == LOOP) {
    if (activaBoton) MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime);
    // Also picks up a loop that was started without a tap; its progress then begins on the next
    // frame.
    if (s && s->isPlaying()) activaBoton = true;
    MediaBoard::Show(fillSonido, true);
    MediaBoard::Show(despulsado, !sonando);
    return;
  }
  MediaBoard::Show(despulsado, !activaBoton);
  if (activaBoton && MediaBoard::FillStep(time, tiempoSonido, fillSonido, Time::deltaTime)) activaBoton = false;
}
