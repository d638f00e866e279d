#pragma once
// Plays sounds on its object: one clip at a time with Play (looping if asked) and any number of
// overlapping one-shots with PlayOneShot. The engine keeps the playback clock itself, advanced in
// frame step 6 by deltaTime: a clip lasts its length divided by the pitch (a pitch of 0 holds it),
// a looping clip plays until stopped, and isPlaying() is true while the clip or any one-shot still
// sounds, so it reads the same with or without a sound card. Mute silences without stopping the
// clock. Over every source sit the player's two switches (SetSwitches): a source that loops (music,
// a video's soundtrack, a board's loops) is heard only while music is on, any other (effects,
// one-shots) only while sound is on. The backend (AudioBackend service) is only told what happens. Disabling the source or
// deactivating its object stops it; enabling it plays the clip when playOnAwake is set.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class AudioBackend;

class AudioSource : public Component {
public:
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // speed factor; negative values count as their size
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  // Starts clip from its beginning (restarting it if it was playing). Does nothing without a clip;
  // on a disabled source or an inactive object it writes a warning and does nothing.
  void Play();
  // Plays clip once more, overlapping whatever plays; volumeScale multiplies volume.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // Ends the clip and every one-shot.
  void Stop();
  // Holds the clock (isPlaying() is false meanwhile); UnPause resumes where it was.
  void Pause();
  void UnPause();

  bool isPlaying() const;
  // Seconds into the clip (0 when it is not playing).
  float time() const { return clipPlaying_ ? time_ : 0.0f; }
  // One-shots still sounding.
  size_t OneShotCount() const { return oneShots_.size(); }
  // True when what it plays is heard: not muted, and the switch that governs it is on.
  bool Audible() const { return !mute && (loop ? musicOn_ : soundOn_); }

  // The player's switches for every source (both on until told otherwise).
  static void SetSwitches(bool musicOn, bool soundOn) {
    musicOn_ = musicOn;
    soundOn_ = soundOn;
  }

  // Moves the clock on by seconds and passes setting changes to the backend (the engine calls it).
  void Advance(float seconds);
  // Frame step 6: every live source advances by deltaTime; the listener volume is passed on.
  static void AdvanceAll(float deltaTime);
  // The backend in use: the AudioBackend service, or a silent one.
  static AudioBackend& Backend();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  struct OneShot {
    AudioClipPtr clip;
    float remaining;  // clip seconds
  };
  bool CanPlay(const char* what) const;
  void PushSettings();

  static inline bool musicOn_ = true, soundOn_ = true;
  bool clipPlaying_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  std::vector<OneShot> oneShots_;
  // Settings as last told to the backend.
  bool told_ = false;
  float toldVolume_ = 0.0f, toldPitch_ = 0.0f;
  bool toldMute_ = false, toldLoop_ = false;
};
