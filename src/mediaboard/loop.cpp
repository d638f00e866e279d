/*
 * A toggle that follows its own sonando flag and not the audio source, so without a source it
 * still flips and logs; Start has to assign the clip first, since SuenaSonido sets none.
 */
#include "mediaboard/loop.h"

#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"

void loop::Start() {
  if (AudioSource* s = MediaBoard::SourceOf(objetoMusica)) {
    s->loop = true;
    s->clip = loop1;
  }
}

void loop::SuenaSonido() {
  AudioSource* s = MediaBoard::SourceOf(objetoMusica);
  if (sonando) {
    if (s) s->Stop();
    Debug::Log("PARADA MUSICA");
    sonando = false;
  } else {
    if (s) {
      s->loop = true;
      s->Play();
    }
    Debug::Log("SONANDO");
    sonando = true;
  }
}
