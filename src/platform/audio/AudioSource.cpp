/*
 * Keeps each source's playback state on the frame clock and reports it to the backend, which is
 * never asked back. Playback calls update the fields here and then pass the action on. AdvanceAll
 * moves the enabled sources forward once per frame, and PushSettings sends a setting only when it
 * differs from the value last told.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// Looked up on each call because the installed backend can change. The static silent one spares
// callers a null test.
AudioBackend& AudioSource::Backend() {
  static NullAudioBackend silent;
  Engine* engine = Engine::TryCurrent();
  AudioBackend* backend = engine ? engine->services.Get<AudioBackend>() : nullptr;
  return backend ? *backend : silent;
}

bool AudioSource::CanPlay(const char* what) const {
  // Not IsActiveAndEnabled: a scene builder may play a sound from an Awake that runs before ours.
  if (IsEnabled() && gameObject->activeInHierarchy()) return true;
  Debug::LogWarning(std::string(what) + " on " + gameObject->name +
                    ": the audio source is disabled or its object is inactive; nothing plays.");
  return false;
}

void AudioSource::PushSettings() {
  const bool silent = !Audible();
  // Every playing source comes here each frame: finding the backend costs more than comparing.
  if (told_ && volume == toldVolume_ && pitch == toldPitch_ && silent == toldMute_ && loop == toldLoop_) return;
  AudioBackend& backend = Backend();
  AudioBackend::SourceId id = GetInstanceID();
  // The assignment inside the argument sends and remembers the value in one step. Until told_ is
  // set all four go out, so the backend need not guess defaults.
  if (!told_ || volume != toldVolume_) backend.SetVolume(id, toldVolume_ = volume);
  if (!told_ || pitch != toldPitch_) backend.SetPitch(id, toldPitch_ = pitch);
  if (!told_ || silent != toldMute_) backend.SetMute(id, toldMute_ = silent);
  if (!told_ || loop != toldLoop_) backend.SetLoop(id, toldLoop_ = loop);
  told_ = true;
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  // Settings go first, so the sound starts with the right volume, pitch and mute.
  PushSettings();
  clipPlaying_ = clip->length > 0.0f;
  paused_ = false;
  time_ = 0.0f;
  Backend().Play(GetInstanceID(), clip, 0.0f, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogWarning("PlayOneShot on " + gameObject->name + " was given no clip.");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  PushSettings();
  if (oneShot->length > 0.0f) oneShots_.push_back({oneShot, oneShot->length});
  Backend().PlayOneShot(GetInstanceID(), oneShot, volumeScale);
}

void AudioSource::Stop() {
  // Taken before the fields are cleared; an idle source sends no Stop.
  bool was = clipPlaying_ || !oneShots_.empty() || paused_;
  clipPlaying_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  if (was) Backend().Stop(GetInstanceID());
}

void AudioSource::Pause() {
  if (paused_ || (!clipPlaying_ && oneShots_.empty())) return;
  paused_ = true;
  Backend().Pause(GetInstanceID());
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Backend().UnPause(GetInstanceID());
}

bool AudioSource::isPlaying() const { return !paused_ && (clipPlaying_ || !oneShots_.empty()); }

void AudioSource::Advance(float seconds) {
  // Runs before the pause test, so a volume change reaches a paused source too.
  if (told_ || clipPlaying_ || !oneShots_.empty()) PushSettings();
  if (paused_ || seconds <= 0.0f) return;
  // The clock runs forward even for a negative pitch. At pitch 2, a 0.1 s frame uses up 0.2 s of
  // clip.
  float clipSeconds = seconds * std::abs(pitch);
  if (clipPlaying_) {
    float length = clip ? clip->length : 0.0f;
    time_ += clipSeconds;
    if (length <= 0.0f) {
      clipPlaying_ = false;
      time_ = 0.0f;
    } else if (time_ >= length) {
      if (loop) {
        // Keeps the overshoot so the loop stays in time: 2.2 s into a 2 s clip becomes 0.2 s.
        time_ = std::fmod(time_, length);
      } else {
        // The backend ends the sound by itself; only the clock needs to know.
        clipPlaying_ = false;
        time_ = 0.0f;
      }
    }
  }
  // The remaining time is in clip seconds, so a 1 s shot at pitch 2 ends after 0.5 s.
  for (OneShot& shot : oneShots_) shot.remaining -= clipSeconds;
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.remaining <= 0.0f; });
}

void AudioSource::AdvanceAll(float deltaTime) {
  // Told again when the backend changes, so a backend installed later hears the current volume.
  static const AudioBackend* toldBackend = nullptr;
  // Outside the 0..1 range, so the first frame sends the volume.
  static float toldListener = -1.0f;
  AudioBackend& backend = Backend();
  if (&backend != toldBackend || AudioListener::volume != toldListener) {
    toldBackend = &backend;
    backend.SetListenerVolume(toldListener = AudioListener::volume);
  }
  Engine::Current().ForEachObjectOfType<AudioSource>([deltaTime](AudioSource* source) {
    if (source->IsActiveAndEnabled()) source->Advance(deltaTime);
  });
}

// Runs at each enabling, so switching the object off and on restarts the clip from its beginning.
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// AdvanceAll skips disabled sources, so a sound left playing would never reach its end on the
// clock.
void AudioSource::OnDisable() { Stop(); }

// Both play calls push settings first, so an unset told_ means the backend holds nothing for this
// source.
void AudioSource::OnDestroy() {
  if (told_) Backend().Release(GetInstanceID());
}
