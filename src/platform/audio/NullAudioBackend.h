#pragma once
// The silent backend: accepts everything and plays nothing (tests, headless runs, no device).
#include "platform/audio/AudioBackend.h"

class NullAudioBackend final : public AudioBackend {
public:
  void Play(SourceId, const AudioClipPtr&, float, bool) override {}
  void PlayOneShot(SourceId, const AudioClipPtr&, float) override {}
  void Stop(SourceId) override {}
  void Pause(SourceId) override {}
  void UnPause(SourceId) override {}
  void SetVolume(SourceId, float) override {}
  void SetPitch(SourceId, float) override {}
  void SetMute(SourceId, bool) override {}
  void SetLoop(SourceId, bool) override {}
  void Release(SourceId) override {}
  void SetListenerVolume(float) override {}
};
