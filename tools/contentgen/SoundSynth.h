#pragma once
// The game's sounds, synthesised: tones (sine, soft square, triangle) and filtered noise shaped by
// envelopes, and two eight-second music loops built from a chord progression, a bass, a melody and
// light percussion. Everything is mono, 44.1 kHz, written as 16-bit WAV through libsndfile; noise
// comes from a fixed-seed generator, so every run writes the same bytes. Loops wrap note tails
// round to their start, so they repeat without a click.
#include <string>
#include <vector>

struct SoundEntry {
  const char* file;  // e.g. "right.wav"
  double seconds;    // exact length
};

class SoundSynth {
public:
  static constexpr int SAMPLE_RATE = 44100;

  // Every sound the game uses, with its length.
  static const std::vector<SoundEntry>& Sounds();
  // The samples of one sound by file name (empty for an unknown name), peak at 0.85.
  static std::vector<float> Render(const std::string& file);
  // Writes mono 16-bit PCM WAV; false (with a message on stderr) when it cannot.
  static bool WriteWav(const std::string& path, const std::vector<float>& samples);
};
