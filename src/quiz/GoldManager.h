#pragma once
// The coin counter of the game window: the label on its own object runs towards the player's
// coins (GameManager::gold) by one coin per frame, with a clink while it moves, so a reward is
// seen counting up. The label is left alone while the counter is at rest.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class GoldManager : public Component {
public:
  float gold = 0.0f;        // the value the counter runs to
  float goldRetard = 0.0f;  // the value on show

  // Set by the scene.
  Ref<AudioSource> source;  // plays the clink
  AudioClipPtr clip;        // the clink

  // Both values start at the stored "gold" (default 0).
  void Start() override;
  // One coin towards GameManager::gold per frame, label and clink while moving.
  void Update() override;

private:
  // Plays `source` when the game's sound is on and it is not playing already (no caller yet).
  void Sound();

  int realGold = 0;  // not read
};
