/*
 * Both triggers end in PlayNote, which sets the pitch again before each play, so a changed
 * semitone_offset counts from the next note.
 */
#include "mediaboard/PianoKeyScript.h"

#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"

void PianoKeyScript::OnMouseDown() { PlayNote(); }
void PianoKeyScript::OnCollisionEnter() { PlayNote(); }

void PianoKeyScript::PlayNote() {
  if (auto* s = GetComponent<AudioSource>()) {
    s->pitch = MediaBoard::PitchFromSemitones(semitone_offset);
    s->Play();
  }
}
