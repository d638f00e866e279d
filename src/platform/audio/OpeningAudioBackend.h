#pragma once
// A sound backend that is still being opened on another thread: opening a device can take
// milliseconds (the sound server, the driver's libraries), which the game spends building its
// first scene instead of waiting. Every call waits until the backend is there and then goes to
// it, in the order made, so what plays is the same as with the backend installed at once.
#include <functional>
#include <future>
#include <memory>

#include "platform/audio/AudioBackend.h"

class OpeningAudioBackend final : public AudioBackend {
public:
  // Starts OPEN on a thread of its own; it makes the backend (null: silence).
  explicit OpeningAudioBackend(std::function<std::shared_ptr<AudioBackend>()> open);
  ~OpeningAudioBackend() override;
  // Waits until the backend is open: before anything changes the process's environment, which
  // the opening thread may be reading.
  void Wait() { Ready(); }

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
  AudioBackend& Ready();

  std::future<std::shared_ptr<AudioBackend>> opening_;
  std::shared_ptr<AudioBackend> backend_;
  bool ready_ = false;
};
