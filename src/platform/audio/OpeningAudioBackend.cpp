/*
 * Forwards sound calls to a backend made on another thread. The calls go through Ready, which
 * blocks until the opening has finished and then keeps the result, so only the first can wait.
 */
#include "platform/audio/OpeningAudioBackend.h"

#include "platform/audio/NullAudioBackend.h"

// std::launch::async forces a thread at once; a deferred launch would do the opening inside the
// first call.
OpeningAudioBackend::OpeningAudioBackend(std::function<std::shared_ptr<AudioBackend>()> open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

// The backend goes before the thread that made it is forgotten; an unused one is waited for.
OpeningAudioBackend::~OpeningAudioBackend() {
  // Once ready_ is set, get() has emptied the future and there is nothing left to wait for.
  if (!ready_ && opening_.valid()) opening_.wait();
}

AudioBackend& OpeningAudioBackend::Ready() {
  if (!ready_) {
    // A future's get() works only once, hence the ready_ flag; a null backend_ could equally mean
    // that opening failed.
    backend_ = opening_.get();
    ready_ = true;
  }
  static NullAudioBackend silent;
  return backend_ ? *backend_ : silent;
}

void OpeningAudioBackend::Play(SourceId source, const AudioClipPtr& clip, float time, bool loop) {
  Ready().Play(source, clip, time, loop);
}
void OpeningAudioBackend::PlayOneShot(SourceId source, const AudioClipPtr& clip, float volumeScale) {
  Ready().PlayOneShot(source, clip, volumeScale);
}
void OpeningAudioBackend::Stop(SourceId source) { Ready().Stop(source); }
void OpeningAudioBackend::Pause(SourceId source) { Ready().Pause(source); }
void OpeningAudioBackend::UnPause(SourceId source) { Ready().UnPause(source); }
void OpeningAudioBackend::SetVolume(SourceId source, float volume) { Ready().SetVolume(source, volume); }
void OpeningAudioBackend::SetPitch(SourceId source, float pitch) { Ready().SetPitch(source, pitch); }
void OpeningAudioBackend::SetMute(SourceId source, bool mute) { Ready().SetMute(source, mute); }
void OpeningAudioBackend::SetLoop(SourceId source, bool loop) { Ready().SetLoop(source, loop); }
void OpeningAudioBackend::Release(SourceId source) { Ready().Release(source); }
void OpeningAudioBackend::SetListenerVolume(float volume) { Ready().SetListenerVolume(volume); }
