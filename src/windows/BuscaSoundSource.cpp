#include "windows/BuscaSoundSource.h"

#include "platform/audio/AudioSource.h"

void BuscaSoundSource::Start() { objetoSoundSource = GameObject::FindWithTag("SoundSource"); }

void BuscaSoundSource::SuenaClick() {
  if (!objetoSoundSource) return;
  if (auto* source = objetoSoundSource->GetComponent<AudioSource>()) source->Play();
}
