// AudioSource playback state on the frame clock, and what the backend is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"
#include "support/Clip.h"

namespace {
// Writes down what it is told, and plays nothing.
class RecordingBackend : public AudioBackend {
public:
  // One line per call, in the order the calls arrive. Source ids are left out, so a test with
  // several sources could not tell them apart.
  std::vector<std::string> calls;
  void Play(SourceId, const AudioClipPtr& clip, float, bool loop) override {
    calls.push_back("Play " + clip->name + (loop ? " loop" : ""));
  }
  void PlayOneShot(SourceId, const AudioClipPtr& clip, float scale) override {
    // Scales, volumes and pitches are written as whole percentages, cut off and not rounded. The
    // tests that compare them use values such as 0.25 and 0.5, which floats hold exactly.
    calls.push_back("OneShot " + clip->name + " " + std::to_string(int(scale * 100)));
  }
  void Stop(SourceId) override { calls.push_back("Stop"); }
  void Pause(SourceId) override { calls.push_back("Pause"); }
  void UnPause(SourceId) override { calls.push_back("UnPause"); }
  void SetVolume(SourceId, float v) override { calls.push_back("Volume " + std::to_string(int(v * 100))); }
  void SetPitch(SourceId, float p) override { calls.push_back("Pitch " + std::to_string(int(p * 100))); }
  void SetMute(SourceId, bool m) override { calls.push_back(m ? "Mute on" : "Mute off"); }
  // Records nothing, so the exact call lists below neither require nor forbid this call. Looping
  // still shows up in the Play line.
  void SetLoop(SourceId, bool) override {}
  void Release(SourceId) override { calls.push_back("Release"); }
  void SetListenerVolume(float) override {}
};

class AudioSourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallUi(engine);
    backend = std::make_shared<RecordingBackend>();
    // Registered before the source is made, so the recorder is in place for everything the source
    // does. The fixture keeps its own pointer to read the calls.
    engine.services.Set<AudioBackend>(backend);
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  // Frames of 0.1 s for `seconds`.
  void Advance(float seconds) {
    // Adding 0.5 before the cut rounds to the nearest frame count. Without it, a product such as
    // 6.9999 would run 6 frames in place of 7.
    for (int i = 0; i < int(seconds * 10.0f + 0.5f); ++i) engine.Tick(0.1f);
  }

  Engine engine;
  std::shared_ptr<RecordingBackend> backend;
  AudioSource* source = nullptr;
};

// The clip ends at length / pitch, and the two times lie one 0.1 s frame on either side of it. At
// pitch 2 a 1 s clip ends at 0.5 s, so it is checked at 0.4 and 0.6, away from the edge where
// float rounding would decide.
struct LengthCase {
  const char* name;
  float length, pitch;
  float stillPlayingAt, doneBy;
};

class ClipLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ClipLengthTest, ClipLastsItsLengthOverPitch) {
  const LengthCase& c = GetParam();
  source->clip = Clip(c.length, "tone");
  source->pitch = c.pitch;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Advance(c.stillPlayingAt);
  EXPECT_TRUE(source->isPlaying());
  // time() is the position in the clip, not the time elapsed: 0.4 s at pitch 2 is position 0.8.
  EXPECT_NEAR(source->time(), c.stillPlayingAt * c.pitch, 1e-3f);
  Advance(c.doneBy - c.stillPlayingAt);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, ClipLengthTest,
                         ::testing::Values(LengthCase{"Normal", 1.0f, 1.0f, 0.9f, 1.1f},
                                           LengthCase{"DoubleSpeedHalvesIt", 1.0f, 2.0f, 0.4f, 0.6f},
                                           LengthCase{"HalfSpeedDoublesIt", 1.0f, 0.5f, 1.9f, 2.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
  source->clip = Clip(1.0f, "music");
  source->loop = true;
  source->Play();
  Advance(2.5f);
  EXPECT_TRUE(source->isPlaying());
  // After 2.5 s a 1 s loop has wrapped twice and stands at 0.5.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  Advance(10.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourcePlaying) {
  source->clip = Clip(0.5f, "click");
  source->Play();
  source->PlayOneShot(Clip(1.0f, "coin"));
  Advance(0.5f);
  // This coin starts at 0.5 s and lasts until 1.5 s. The checks at 1.2 s and 1.6 s fall on either
  // side of that, while the first coin is over at 1.0 s.
  source->PlayOneShot(Clip(1.0f, "coin"), 0.5f);
  EXPECT_EQ(source->OneShotCount(), 2u);
  Advance(0.7f);  // the clip and the first coin are done, the second coin still sounds
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->OneShotCount(), 1u);
  EXPECT_EQ(source->time(), 0.0f);
  Advance(0.4f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  source->clip = Clip(10.0f, "music");
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip(5.0f, "coin"));
  source->PlayOneShot(Clip(5.0f, "coin"));
  Advance(0.2f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->OneShotCount(), 0u);
  // Further frames must not bring back the loop or a one-shot that Stop ended.
  Advance(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesButTheClockRuns) {
  source->clip = Clip(1.0f, "tone");
  source->Play();
  source->mute = true;
  Advance(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  Advance(0.6f);
  EXPECT_FALSE(source->isPlaying());
  // The muted clip runs for 11 frames but the backend hears of it once, so settings are sent on
  // change and not on each frame.
  EXPECT_EQ(std::count(backend->calls.begin(), backend->calls.end(), "Mute on"), 1);
}

TEST_F(AudioSourceTest, BackendIsToldWhatHappensInOrder) {
  source->clip = Clip(10.0f, "music");
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip(1.0f, "coin"), 0.5f);
  // A plain assignment, which the backend learns of during the next frame. That is why "Volume 25"
  // comes after the one-shot in the list below.
  source->volume = 0.25f;
  engine.Tick(0.1f);
  engine.Tick(0.1f);  // no change, nothing new told
  source->Stop();
  // Play sends volume, pitch and mute before the clip starts, so it begins with the right
  // settings. The whole list is compared, so an extra or repeated call fails as well; Stop shows
  // up with no frame after it, so it is sent at once.
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"Volume 100", "Pitch 100", "Mute off", "Play music loop",
                                                      "OneShot coin 50", "Volume 25", "Stop"}));
}

TEST_F(AudioSourceTest, DeactivationStopsAndInactiveSourcesDoNotPlay) {
  Debug::StartCapture();
  source->clip = Clip(10.0f, "music");
  source->Play();
  source->gameObject->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on an inactive object has to leave the source silent and log a warning, which is the last
  // line captured.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  auto lines = Debug::Captured();
  Debug::StopCapture();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().level, LogLevel::WARNING);

  // Set while the object is inactive, so that the activation on the next line finds it.
  source->playOnAwake = true;
  source->gameObject->SetActive(true);  // enabling plays the clip
  EXPECT_TRUE(source->isPlaying());
}
}  // namespace
