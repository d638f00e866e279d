/*
 * Mixes each sound from layered tones and noise in a float buffer, and writes buffers as WAV
 * files. Render looks the name up, makes a Track of the listed length, lets one recipe add its
 * layers and returns the normalised samples. A new sound needs both an entry in the list and a
 * branch in Render, or it comes out empty or silent.
 */
#include "SoundSynth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace {
constexpr double TAU = 2 * std::numbers::pi;
enum class Wave { SINE, SQUARE, TRIANGLE, BELL };

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// One mono buffer that layers are added to, in any time order. The noise generator belongs to the
// track, so a Noise call's samples depend on the Noise calls made before it.
class Track {
public:
  Track(double seconds, bool loop) : samples_(size_t(std::lround(seconds * SoundSynth::SAMPLE_RATE)), 0.0f), loop_(loop) {}

  // A tone from `start` for `length` seconds: linear attack, exponential decay at `decay` per
  // second, a short release at the end so nothing clicks. `glideTo` bends the pitch linearly.
  void Tone(double start, double length, double freq, double amp, Wave wave, double attack = 0.005, double decay = 3.0,
            double glideTo = 0) {
    double phase = 0;
    size_t n = size_t(length * SoundSynth::SAMPLE_RATE);
    // Short notes get a shorter release: a 0.05 s note fades over 0.015 s, one of 0.07 s or more
    // over the full 0.02 s.
    double release = std::min(0.02, length * 0.3);
    for (size_t i = 0; i < n; ++i) {
      double t = double(i) / SoundSynth::SAMPLE_RATE;
      double f = glideTo > 0 ? freq + (glideTo - freq) * t / length : freq;
      // Phase is summed sample by sample so that a glide ends on its target. Computing it as f * t
      // would bend the pitch twice as far.
      phase += TAU * f / SoundSynth::SAMPLE_RATE;
      double env = std::min(1.0, t / attack) * std::exp(-decay * t) * std::min(1.0, (length - t) / release);
      Add(start + t, amp * env * Shape(wave, phase));
    }
  }
  // Noise through a one-pole low-pass (`brightness` 0..1), with the same envelope as Tone.
  void Noise(double start, double length, double amp, double brightness, double attack = 0.002, double decay = 8.0) {
    size_t n = size_t(length * SoundSynth::SAMPLE_RATE);
    double low = 0, release = std::min(0.02, length * 0.3);
    for (size_t i = 0; i < n; ++i) {
      double t = double(i) / SoundSynth::SAMPLE_RATE;
      // Moves a fraction of the way to each new noise value: 0.08 leaves a dull rumble, 0.9 lets
      // nearly all the hiss through.
      low += brightness * (NextNoise() - low);
      double env = std::min(1.0, t / attack) * std::exp(-decay * t) * std::min(1.0, (length - t) / release);
      Add(start + t, amp * env * low);
    }
  }
  // Scales the loudest sample to 0.85, so amplitudes in a recipe set the balance between its
  // layers, not the final loudness. A silent track is left alone to avoid dividing by zero.
  std::vector<float> Finish() {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    if (peak > 0)
      for (float& s : samples_) s *= 0.85f / peak;
    return samples_;
  }

private:
  // Each shape is a short sum of sines. The highest square note used is 79, about 784 Hz, whose
  // seventh harmonic is near 5.5 kHz, well below half the sample rate. The bell's partials at 2.76
  // and 5.4 are not whole multiples, which makes it sound metallic.
  static double Shape(Wave wave, double phase) {
    switch (wave) {
      case Wave::SQUARE:  // the first odd harmonics only, soft enough not to alias
        return (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 + std::sin(7 * phase) / 7) * 0.8;
      case Wave::TRIANGLE:
        return (std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25) * 0.9;
      case Wave::BELL:
        return std::sin(phase) * 0.7 + std::sin(2.76 * phase) * 0.2 + std::sin(5.4 * phase) * 0.1;
      default: return std::sin(phase);
    }
  }
  // The state must not start at zero, because xorshift would then stay there. The division maps
  // the 32-bit value to about -1..1.
  double NextNoise() {
    // xorshift32: the same noise on every machine.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return double(noiseState_) / 2147483648.0 - 1.0;
  }
  // A loop folds the index back into the buffer: in an 8 s loop a sample at 8.1 s lands at 0.1 s.
  // The second modulo step handles negative indices. Without looping, samples outside the buffer
  // are dropped.
  void Add(double at, double value) {
    long long i = std::llround(at * SoundSynth::SAMPLE_RATE);
    long long n = (long long)samples_.size();
    if (loop_) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) samples_[size_t(i)] += float(value);
  }

  std::vector<float> samples_;
  bool loop_;
  uint32_t noiseState_ = 0x9E3779B9u;
};

// A rising C major arpeggio with notes 85 ms apart, each ringing on under the next. The quieter
// copy an octave higher (+ 12) fades sooner and brightens the start.
void Right(Track& t) {
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    t.Tone(i * 0.085, 0.45, Note(notes[i]), 0.5, Wave::SINE, 0.004, 5.0);
    t.Tone(i * 0.085, 0.30, Note(notes[i] + 12), 0.12, Wave::SINE, 0.004, 9.0);
  }
}

void Wrong(Track& t) {
  t.Tone(0.00, 0.22, Note(51), 0.5, Wave::SQUARE, 0.005, 2.0, Note(50));
  t.Tone(0.24, 0.30, Note(46), 0.5, Wave::SQUARE, 0.005, 3.0, Note(44));
}

void Coin(Track& t) {
  t.Tone(0.00, 0.08, Note(88), 0.45, Wave::BELL, 0.001, 12.0);
  t.Tone(0.07, 0.28, Note(95), 0.55, Wave::BELL, 0.001, 9.0);
}

// A long dull rumble, a short bright burst for the blast and a sine falling from 90 to 32 Hz for
// the thump.
void Bomb(Track& t) {
  t.Noise(0.0, 0.98, 0.9, 0.08, 0.002, 4.0);
  t.Noise(0.0, 0.25, 0.4, 0.6, 0.001, 18.0);
  t.Tone(0.0, 0.7, 90, 0.9, Wave::SINE, 0.002, 5.0, 32);
}

// Both glides triple their frequency over the same time, so they stay a fifth apart (3:2) all the
// way up.
void Magnifier(Track& t) {
  t.Tone(0.0, 0.55, 520, 0.35, Wave::SINE, 0.05, 1.5, 1560);
  t.Tone(0.0, 0.55, 780, 0.15, Wave::TRIANGLE, 0.05, 1.5, 2340);
  for (int i = 0; i < 4; ++i) t.Tone(0.35 + i * 0.09, 0.25, Note(96 + (i % 2) * 3), 0.18, Wave::BELL, 0.001, 14.0);
}

// Slow attacks make the noise swell and fade like a whoosh instead of striking.
void Window(Track& t) {
  t.Noise(0.0, 0.33, 0.7, 0.05, 0.12, 6.0);
  t.Noise(0.05, 0.25, 0.25, 0.25, 0.08, 10.0);
}

void Click(Track& t) {
  t.Tone(0.0, 0.05, 1800, 0.6, Wave::SINE, 0.0005, 70.0);
  t.Noise(0.0, 0.02, 0.3, 0.7, 0.0005, 120.0);
}

void Reward(Track& t) {
  const int run[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) t.Tone(i * 0.11, 0.16, Note(run[i]), 0.4, Wave::SQUARE, 0.004, 4.0);
  for (int n : {72, 76, 79, 84}) t.Tone(0.36, 1.0, Note(n), 0.28, Wave::TRIANGLE, 0.01, 2.2);
  for (int i = 0; i < 5; ++i) t.Tone(0.40 + i * 0.12, 0.3, Note(100 - (i % 3) * 2), 0.10, Wave::BELL, 0.001, 10.0);
}

// The studio reel's two-second jingle: a rising arpeggio over a soft chord, a bell at the top.
void Reel(Track& t) {
  for (int n : {60, 64, 67}) t.Tone(0.0, 2.0, Note(n), 0.10, Wave::SINE, 0.1, 0.6);
  const int run[] = {60, 64, 67, 72, 76, 79, 84, 79};
  // Eight notes a quarter second apart fill the two seconds exactly.
  for (int i = 0; i < 8; ++i) t.Tone(i * 0.25, 0.24, Note(run[i]), 0.25, Wave::TRIANGLE, 0.005, 5.0);
  t.Tone(1.5, 0.5, Note(96), 0.18, Wave::BELL, 0.001, 6.0);
}

// Eight seconds at 120 beats a minute: four chords of one bar each.
struct Song {
  int chords[4][3];
  int bass[4];
  std::vector<int> melody;  // one note per eighth (32), 0 = rest
  bool busy;                // sixteenth arpeggios and firmer drums for the game
};

// A beat is 0.5 s and a bar 2 s, so four bars fill the 8 s listed for both songs. Changing the
// tempo means changing those lengths too, or the loop no longer meets its start on the beat.
void Music(Track& t, const Song& song) {
  const double beat = 0.5;
  for (int bar = 0; bar < 4; ++bar) {
    double at = bar * 4 * beat;
    for (int n : song.chords[bar]) t.Tone(at, 4 * beat, Note(n), 0.10, Wave::SINE, 0.15, 0.35);
    for (int b = 0; b < 4; ++b) t.Tone(at + b * beat, beat * 0.9, Note(song.bass[bar]), 0.30, Wave::TRIANGLE, 0.01, 3.0);
    // Sixteen steps over three chord notes shift the pattern against the beat; it starts afresh in
    // each bar.
    if (song.busy)
      for (int s = 0; s < 16; ++s) t.Tone(at + s * beat / 4, beat / 4, Note(song.chords[bar][s % 3] + 12), 0.07, Wave::SQUARE, 0.002, 14.0);
  }
  // Each entry takes 0.25 s but sounds for 0.45 s, so neighbouring notes overlap.
  for (size_t i = 0; i < song.melody.size(); ++i)
    if (song.melody[i]) t.Tone(double(i) * beat / 2, beat * 0.9, Note(song.melody[i]), 0.20, song.busy ? Wave::SQUARE : Wave::BELL, 0.01, 3.5);
  for (int b = 0; b < 16; ++b) {
    double at = b * beat;
    // The bass drum is a sine dropping from 110 to 45 Hz, on every beat when busy and on beats one
    // and three otherwise.
    if (b % 2 == 0 || song.busy) t.Tone(at, 0.2, 110, song.busy ? 0.45 : 0.3, Wave::SINE, 0.001, 20.0, 45);
    t.Noise(at + beat / 2, 0.06, song.busy ? 0.12 : 0.07, 0.9, 0.001, 60.0);
    if (song.busy && b % 4 == 2) t.Noise(at, 0.18, 0.22, 0.4, 0.001, 16.0);
  }
}

// The bass entries are the roots of the chords in the same column, so the two lists must be
// reordered together.
const Song MENU_SONG{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                     {36, 33, 29, 31},
                     {76, 0, 79, 76, 74, 72, 74, 0, 72, 0, 76, 72, 69, 0, 67, 0,
                      69, 0, 72, 69, 65, 67, 69, 0, 71, 0, 74, 71, 67, 0, 0, 0},
                     false};
const Song GAME_SONG{{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                     {33, 29, 36, 31},
                     {69, 72, 76, 72, 74, 72, 69, 0, 65, 69, 72, 69, 72, 74, 72, 0,
                      72, 76, 79, 76, 74, 72, 76, 0, 71, 74, 79, 74, 71, 67, 71, 0},
                     true};
}  // namespace

const std::vector<SoundEntry>& SoundSynth::Sounds() {
  static const std::vector<SoundEntry> sounds = {
      {"right.wav", 0.6},  {"wrong.wav", 0.55},  {"coin.wav", 0.35},   {"bomb.wav", 1.0},        {"magnifier.wav", 0.8},
      {"window.wav", 0.35}, {"click.wav", 0.06}, {"reward.wav", 1.4},  {"music_menu.wav", 8.0}, {"music_game.wav", 8.0},
      {"studio_reel.wav", 2.0},
  };
  return sounds;
}

std::vector<float> SoundSynth::Render(const std::string& file) {
  for (const SoundEntry& entry : Sounds()) {
    if (file != entry.file) continue;
    // These sounds wrap round at the end; the others cut off whatever runs past their length.
    bool loop = file.rfind("music_", 0) == 0 || file == "studio_reel.wav";
    Track t(entry.seconds, loop);
    if (file == "right.wav") Right(t);
    else if (file == "wrong.wav") Wrong(t);
    else if (file == "coin.wav") Coin(t);
    else if (file == "bomb.wav") Bomb(t);
    else if (file == "magnifier.wav") Magnifier(t);
    else if (file == "window.wav") Window(t);
    else if (file == "click.wav") Click(t);
    else if (file == "reward.wav") Reward(t);
    else if (file == "music_menu.wav") Music(t, MENU_SONG);
    else if (file == "music_game.wav") Music(t, GAME_SONG);
    else if (file == "studio_reel.wav") Reel(t);
    return t.Finish();
  }
  return {};
}

bool SoundSynth::WriteWav(const std::string& path, const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = SAMPLE_RATE;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "contentgen: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  // Makes values beyond full scale clamp during the conversion to 16 bits instead of wrapping
  // round.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  sf_count_t written = sf_write_float(file, samples.data(), sf_count_t(samples.size()));
  sf_close(file);
  return written == sf_count_t(samples.size());
}
