// The media-board demo scene, played headless by taps: a pad sounds, the sequencer's loops run
// in step, the sampler's loop mutes and the play/stop pad stops, piano keys answer taps through
// their colliders, the list shows only the pictures in view and can be cleared and rebuilt.
#include <gtest/gtest.h>

#include <cmath>

#include "mediaboard/ModificadorBoton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/MediaBoardScene.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"

namespace {
class MediaBoardSceneTest : public ::testing::Test {
protected:
  // The same number registers and loads the scene. The first step lets its objects start before a
  // test taps anything.
  void SetUp() override {
    RegisterMediaBoardScene(world.engine(), 51);
    world.engine().LoadSceneNow(51);
    world.Step();
  }
  // The result of Find is used without a null check, so the name must belong to an object in the
  // scene.
  AudioSource* Source(const std::string& name) { return world.Find(name)->GetComponent<AudioSource>(); }
  GameObject* Content() { return world.Find("Content"); }

  // Declared before world, so the assets are set up first and outlive every object that may use
  // them.
  ScopedAssets assets;
  HeadlessWorld world;
};

TEST_F(MediaBoardSceneTest, PadsAndSequencerSoundInStep) {
  world.Tap("fxNormal");
  EXPECT_TRUE(Source("fxNormal")->isPlaying());
  world.Tap("loopA");
  world.Step();
  // One tap starts all three loops together. The ones not chosen run at volume 0, which keeps them
  // in step when a later tap switches the volumes over.
  for (const char* name : {"loopA", "loopB", "loopC"}) {
    EXPECT_TRUE(Source(name)->isPlaying()) << name;
    EXPECT_FLOAT_EQ(Source(name)->time(), Source("loopA")->time()) << name;
  }
  EXPECT_FLOAT_EQ(Source("loopA")->volume, 1.0f);
  EXPECT_FLOAT_EQ(Source("loopB")->volume, 0.0f);
  world.Tap("loopB");
  world.Step();
  EXPECT_FLOAT_EQ(Source("loopA")->volume, 0.0f);
  EXPECT_FLOAT_EQ(Source("loopB")->volume, 1.0f);
  EXPECT_EQ(world.ErrorCount(), 0);
}

TEST_F(MediaBoardSceneTest, ListShowsPicturesInViewAndIsClearedAndRebuilt) {
  // Gives the list time to be built before its rows are counted.
  world.Advance(0.5);
  ASSERT_EQ(Content()->ChildCount(), 1u);
  GameObject* list = Content()->GetChild(0);
  // Counts the active picture parts over all the rows, each adding 0 or 1.
  auto shown = [&] {
    int n = 0;
    for (size_t i = 0; i < list->ChildCount(); ++i)
      for (auto& part : list->GetChild(i)->GetComponent<ModificadorBoton>()->objetosActivar) n += part->activeSelf();
    return n;
  };
  int atTop = shown();
  EXPECT_GT(atTop, 2);
  // The list has twelve rows, so fewer than twelve shows that some are switched off.
  EXPECT_LT(atTop, 12);
  // The first row in view shows its picture, the last one (out of view) does not.
  EXPECT_TRUE(list->GetChild(0)->FindChild("rowPicture")->activeSelf());
  EXPECT_FALSE(list->GetChild(11)->FindChild("rowPicture")->activeSelf());
  // A vertical position of 0 is the bottom of the list, which brings the last row into view and
  // takes the first one out.
  world.Find("mediaScroll")->GetComponent<ScrollRect>()->SetNormalizedPosition({0.0f, 0.0f});
  world.Step(2);
  EXPECT_TRUE(list->GetChild(11)->FindChild("rowPicture")->activeSelf());
  EXPECT_FALSE(list->GetChild(0)->FindChild("rowPicture")->activeSelf());

  world.Tap("clearButton");
  // From here on, the list pointer refers to a row container that has been removed and must not be
  // used.
  EXPECT_EQ(Content()->ChildCount(), 0u);
  world.Tap("rebuildButton");
  world.Advance(0.4);
  EXPECT_EQ(Content()->ChildCount(), 1u);
  EXPECT_EQ(world.ErrorCount(), 0);
}

TEST_F(MediaBoardSceneTest, TheSamplerLoopMutesWithoutStoppingAndThePlayStopPadStops) {
  AudioSource* loop = Source("samplerLoop");
  world.Tap("samplerLoop");
  world.Advance(0.5);
  ASSERT_TRUE(loop->isPlaying());
  EXPECT_FLOAT_EQ(loop->volume, 1.0f);
  float at = loop->time();
  world.Tap("samplerLoop");
  world.Step();
  EXPECT_TRUE(loop->isPlaying()) << "a second tap mutes, the loop runs on";
  EXPECT_FLOAT_EQ(loop->volume, 0.0f);
  world.Advance(0.25);
  world.Tap("samplerLoop");
  world.Step();
  EXPECT_FLOAT_EQ(loop->volume, 1.0f);
  // At least 0.25 s passes after the time was noted, so 0.2 leaves some slack. A loop paused while
  // muted would still be near the old time.
  EXPECT_GT(loop->time(), at + 0.2f) << "unmuted where the loop has got to";

  AudioSource* toggle = Source("fxConmuta");
  world.Tap("fxConmuta");
  world.Step();
  EXPECT_TRUE(toggle->isPlaying());
  world.Tap("fxConmuta");
  world.Step();
  EXPECT_FALSE(toggle->isPlaying()) << "the second tap stops it";
  // The fill must return to empty when the sound is stopped early, not stay where it had got to.
  EXPECT_FLOAT_EQ(world.Find("fxConmutaFill")->GetComponent<Image>()->fillAmount, 0.0f);
}

TEST_F(MediaBoardSceneTest, PianoKeysPlayTheirNoteWhenTappedThroughTheirColliders) {
  // Pitch is a speed factor: each semitone multiplies it by the twelfth root of 2. Four semitones
  // give about 1.26, and twelve give 2, one octave up.
  const std::pair<const char*, float> keys[] = {{"pianoKey0", 1.0f}, {"pianoKey1", std::pow(2.0f, 4.0f / 12)},
                                                {"pianoKey3", 2.0f}};
  for (const auto& [key, pitch] : keys) {
    SCOPED_TRACE(key);
    // Confirms that the key can be hit at all before tapping it.
    ASSERT_NE(world.Tappable(key), nullptr);
    world.Tap(key);
    EXPECT_TRUE(Source(key)->isPlaying());
    EXPECT_NEAR(Source(key)->pitch, pitch, 1e-5);
  }
  EXPECT_FALSE(Source("pianoKey2")->isPlaying()) << "only the keys tapped";
}
}  // namespace
