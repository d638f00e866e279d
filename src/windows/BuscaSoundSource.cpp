/*
 * Looks the tagged object up once in Start and replays its source on each click; without it,
 * clicks are silent.
 */
#include "windows/BuscaSoundSource.h"

#include "platform/audio/AudioSource.h"
#include "windows/SceneNames.h"

void BuscaSoundSource::Start() { objetoSoundSource = GameObject::FindWithTag(SceneNames::SOUND_SOURCE); }

void BuscaSoundSource::SuenaClick() {
  if (!objetoSoundSource) return;
  if (auto* source = objetoSoundSource->GetComponent<AudioSource>()) source->Play();
}
