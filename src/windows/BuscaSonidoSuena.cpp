/*
 * Finds the tagged sound object at every call, so a replaced object is picked up; without one
 * nothing plays.
 */
#include "windows/BuscaSonidoSuena.h"

#include "platform/audio/AudioSource.h"
#include "windows/SceneNames.h"

void BuscaSonidoSuena::LanzarSonido(const AudioClipPtr& nombreSonido) {
  objetoSonidos = GameObject::FindWithTag(SceneNames::SONIDOS);
  if (!objetoSonidos) return;
  if (auto* source = objetoSonidos->GetComponent<AudioSource>()) source->PlayOneShot(nombreSonido);
}
