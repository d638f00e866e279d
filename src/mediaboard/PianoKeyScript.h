#pragma once
// A piano key: plays its own audio source's clip transposed by semitone_offset (12 = an octave
// up) when it is pressed (a tap on its collider, Collider2D) or hit by something (no physics
// layer makes hits here; OnCollisionEnter is for callers that do).
#include "platform/core/Component.h"

class PianoKeyScript : public Component {
public:
  float semitone_offset = 0.0f;

  // Pointer pressed on the key: plays the note.
  void OnMouseDown() override;
  // Something hit the key: plays the note.
  void OnCollisionEnter();

private:
  void PlayNote();
};
