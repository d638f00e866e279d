// Sound through OpenAL Soft's loopback device: what the engine's audio sources play comes out as
// samples. A played clip is audible, a muted one silent, pitch 2 halves its length, one-shots
// overlap and Stop silences everything; the engine's own clock is unchanged by the backend.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <sndfile.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {
constexpr int kRate = 44100;

// A 0.25 s, 440 Hz mono sine at half scale written as a WAV file by libsndfile.
AudioClipPtr SineFile(const std::filesystem::path& file) {
  const int frames = kRate / 4;
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) samples[size_t(i)] = 0.5f * std::sin(2.0f * float(M_PI) * 440.0f * float(i) / kRate);
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) return nullptr;
  sf_writef_float(out, samples.data(), frames);
  sf_close(out);
  auto clip = std::make_shared<AudioClip>();
  clip->name = "sine";
  clip->path = file.string();
  clip->length = 0.25f;
  clip->frequency = kRate;
  return clip;
}

class OpenAlLoopbackTest : public ::testing::Test {
protected:
  void SetUp() override {
    backend = OpenAlAudioBackend::Loopback(kRate);
    if (!backend) GTEST_SKIP() << "OpenAL Soft offers no loopback device here";
    world.engine().services.Set<AudioBackend>(backend);
    clip = SineFile(file);
    ASSERT_TRUE(clip);
    GameObject* o = GameObject::Create("speaker");
    source = o->AddComponent<AudioSource>();
    source->clip = clip;
  }
  void TearDown() override { world.engine().services.Set<AudioBackend>(nullptr); }

  // Mixes seconds of output; returns the left channel.
  std::vector<float> Render(double seconds) {
    std::vector<float> stereo(size_t(seconds * kRate) * 2);
    EXPECT_TRUE(backend->RenderSamples(stereo.data(), int(stereo.size() / 2)));
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
  }
  static float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
  }
  // Seconds from the start until the sound falls silent for good.
  static double SoundingSeconds(const std::vector<float>& s) {
    size_t last = 0;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::abs(s[i]) > 1e-3f) last = i;
    return double(last) / kRate;
  }

  HeadlessWorld world;
  std::shared_ptr<OpenAlAudioBackend> backend;
  TempDir scratch{"emblemix-sine"};
  std::filesystem::path file = scratch / "sine.wav";
  AudioClipPtr clip;
  AudioSource* source = nullptr;
};

TEST_F(OpenAlLoopbackTest, PlayedClipIsAudibleAndMutedOneIsSilent) {
  source->Play();
  std::vector<float> played = Render(0.4);
  EXPECT_GT(Rms(played, 0, kRate / 5), 0.1f);
  EXPECT_NEAR(SoundingSeconds(played), 0.25, 0.02);

  source->mute = true;
  world.Step();  // settings reach the backend on the frame clock
  source->Play();
  EXPECT_LT(Rms(Render(0.3)), 1e-4f);
  EXPECT_TRUE(source->isPlaying());  // muted is still playing, as far as the game knows
}

TEST_F(OpenAlLoopbackTest, PitchTwoHalvesTheLength) {
  source->pitch = 2.0f;
  source->Play();
  std::vector<float> fast = Render(0.4);
  EXPECT_GT(Rms(fast, 0, kRate / 10), 0.1f);
  EXPECT_NEAR(SoundingSeconds(fast), 0.125, 0.015);
}

TEST_F(OpenAlLoopbackTest, OneShotsOverlapAndStopSilencesThemAll) {
  source->PlayOneShot(clip);
  std::vector<float> one = Render(0.05);
  source->Stop();
  source->PlayOneShot(clip);
  source->PlayOneShot(clip);
  std::vector<float> two = Render(0.05);
  // Two copies in phase sound twice as loud.
  EXPECT_NEAR(Rms(two) / Rms(one), 2.0f, 0.2f);
  source->Stop();
  EXPECT_LT(Rms(Render(0.1), size_t(kRate) / 100), 1e-4f);
}
}  // namespace
