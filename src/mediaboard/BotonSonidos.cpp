/*
 * Turns a tap into playing or stopping the clip, then watches the source every frame to notice
 * when an effect has ended. SuenaSonido picks the method for the mode, which reloads the source
 * through TipoSonido before it plays. The sonando flag, not the source, decides between start and
 * stop, and it also drives the progress fill in Update.
 */
#include "mediaboard/BotonSonidos.h"

#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void BotonSonidos::Awake() {
  if (!botonSonido) botonSonido = gameObject;
  TipoSonido();
}

// ControlaRitmo hands over clips in its Awake, so the length is read in Start; in Awake the result
// would depend on which object woke first.
void BotonSonidos::Start() { tiempoSonido = sonido ? sonido->length : 0.0f; }

void BotonSonidos::TipoSonido() {
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  if (!s) return;
  s->loop = modoSonido == LOOP || modoSonido == SEQUENCIADOR;
  s->clip = sonido;
}

void BotonSonidos::SuenaSonido() {
  switch (modoSonido) {
    case LOOP: SuenaSonidoLoop(); break;
    case FX_CONMUTE: SuenaSonidoFxConmute(); break;
    case FX_DIRECT: SuenaSonidoFxDirect(); break;
    case SEQUENCIADOR: break;
  }
}

void BotonSonidos::SuenaSonidoLoop() {
  TipoSonido();
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  if (sonando) {
    if (s) s->Stop();
    sonando = false;
  } else {
    if (s) s->Play();
    sonando = true;
  }
}

void BotonSonidos::SuenaSonidoFxConmute() {
  fxConmuteActivado = true;
  SuenaSonidoLoop();
}

void BotonSonidos::SuenaSonidoFxDirect() {
  sonando = false;
  TipoSonido();
  time = 0.0f;
  fxDirectActivado = true;
  if (AudioSource* s = MediaBoard::SourceOf(botonSonido)) s->Play();
  sonando = true;
}

void BotonSonidos::Update() {
  AudioSource* s = MediaBoard::SourceOf(botonSonido);
  // A button without a source counts as stopped, so an effect tapped on it is cleared at the next
  // Update.
  bool stopped = !s || !s->isPlaying();
  if (modoSonido == FX_DIRECT && stopped && fxDirectActivado) {
    Debug::Log("funciona fx direct");
    sonando = fxDirectActivado = false;
  }
  if (modoSonido == FX_CONMUTE && stopped && fxConmuteActivado) {
    Debug::Log("funciona");
    sonando = fxConmuteActivado = false;
  }
  // Without an image the fill is worked out from time: 1 s into a 4 s clip gives 0.25. A length of
  // 0 divides by 1 instead.
  float fill = FillSonido ? FillSonido->fillAmount : time / (tiempoSonido > 0.0f ? tiempoSonido : 1.0f);
  if (sonando && fill <= 1.0f)
    MediaBoard::FillStep(time, tiempoSonido, FillSonido, Time::deltaTime);
  else
    MediaBoard::ResetFill(time, FillSonido);
}
