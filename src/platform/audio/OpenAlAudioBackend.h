#pragma once
// Sound through OpenAL Soft: every AudioSource gets one OpenAL source for its clip and one more
// for each one-shot still sounding; clips are decoded with libsndfile (or taken from their
// in-memory samples) on first play and kept while the clip lives. It only renders what the
// engine tells it: AudioSource keeps the playback state, so a device that lags or is missing
// changes nothing the game sees. When no device can be opened it says so once and stays silent.
// A loopback backend (ALC_SOFT_loopback) mixes into memory instead of a sound card, for tests.
// Main thread only (OpenAL Soft mixes on a thread of its own).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioBackend.h"

class OpenAlAudioBackend final : public AudioBackend {
public:
  // Opens the default sound device.
  OpenAlAudioBackend();
  // A backend that mixes stereo float samples at `frequency` Hz into memory (RenderSamples);
  // null, with an error line, when OpenAL Soft offers no loopback device.
  static std::unique_ptr<OpenAlAudioBackend> Loopback(int frequency = 44100);
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  // No device: everything is accepted and nothing sounds.
  bool IsSilent() const { return context_ == nullptr; }
  // Loopback only: mixes the next `frames` stereo frames (2 floats each) into out.
  bool RenderSamples(float* out, int frames);

  void Play(SourceId source, const AudioClipPtr& clip, float time, bool loop) override;
  void PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) override;
  void Stop(SourceId source) override;
  void Pause(SourceId source) override;
  void UnPause(SourceId source) override;
  void SetVolume(SourceId source, float volume) override;
  void SetPitch(SourceId source, float pitch) override;
  void SetMute(SourceId source, bool mute) override;
  void SetLoop(SourceId source, bool loop) override;
  void Release(SourceId source) override;
  void SetListenerVolume(float volume) override;

private:
  struct Shot {
    ALuint source;
    float volumeScale;
  };
  struct Voice {
    ALuint clip = 0;  // 0 until the first Play
    std::vector<Shot> shots;
    float volume = 1.0f, pitch = 1.0f;
    bool mute = false, loop = false;
  };
  struct Decoded {
    std::weak_ptr<AudioClip> clip;
    ALuint buffer = 0;
  };
  struct LoopbackTag {};
  OpenAlAudioBackend(LoopbackTag, int frequency);

  bool MakeCurrent();
  ALuint NewSource();
  ALuint Buffer(const AudioClipPtr& clip);
  void Apply(const Voice& voice, ALuint source, float volumeScale) const;
  // The voice's volume, pitch and mute on its clip and every one-shot still sounding.
  void ApplyAll(const Voice& voice) const;
  void SweepFinishedShots();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  std::unordered_map<SourceId, Voice> voices_;
  std::unordered_map<const AudioClip*, Decoded> buffers_;
};
