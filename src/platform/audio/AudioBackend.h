#pragma once
// What renders sound: the engine tells it what every AudioSource does, and it plays that on a
// device (OpenAL) or nowhere (NullAudioBackend). It is never asked anything back: playback state
// (is playing, time) lives in AudioSource on the frame clock, so a backend may lag, drop or fail
// without changing what the game sees. Sources are told apart by their instance id. The backend in
// use is the AudioBackend service of Engine::services; none installed means silence.
#include <cstdint>

#include "platform/audio/AudioClip.h"

class AudioBackend {
public:
  using SourceId = uint64_t;
  virtual ~AudioBackend() = default;

  // The source's clip starts at `time` seconds into it (looping or not).
  virtual void Play(SourceId source, const AudioClipPtr& clip, float time, bool loop) = 0;
  // An extra, overlapping play of clip at volume * volumeScale.
  virtual void PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) = 0;
  // Ends the clip and every one-shot of the source.
  virtual void Stop(SourceId source) = 0;
  virtual void Pause(SourceId source) = 0;
  virtual void UnPause(SourceId source) = 0;
  // Settings of the source, sent when they change (and before its first Play).
  virtual void SetVolume(SourceId source, float volume) = 0;  // 0..1
  virtual void SetPitch(SourceId source, float pitch) = 0;    // speed factor
  virtual void SetMute(SourceId source, bool mute) = 0;
  virtual void SetLoop(SourceId source, bool loop) = 0;
  // The source is gone; free what belongs to it.
  virtual void Release(SourceId source) = 0;
  // The listener's master volume (AudioListener::volume).
  virtual void SetListenerVolume(float volume) = 0;
};
