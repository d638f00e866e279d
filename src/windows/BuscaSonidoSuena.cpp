#include "windows/BuscaSonidoSuena.h"

#include "platform/audio/AudioSource.h"

void BuscaSonidoSuena::LanzarSonido(const AudioClipPtr& nombreSonido) {
  objetoSonidos = GameObject::FindWithTag("SONIDOS");
  if (!objetoSonidos) return;
  if (auto* source = objetoSonidos->GetComponent<AudioSource>()) source->PlayOneShot(nombreSonido);
}
