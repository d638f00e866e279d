// The media-board demo scene, played headless by taps: a pad sounds, the sequencer's loops run
// in step, the list shows only the pictures in view and can be cleared and rebuilt.
#include <gtest/gtest.h>

#include "mediaboard/ModificadorBoton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/MediaBoardScene.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"

namespace {
class MediaBoardSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterMediaBoardScene(world.engine(), 51);
    world.engine().LoadSceneNow(51);
    world.Step();
  }
  AudioSource* Source(const std::string& name) { return world.Find(name)->GetComponent<AudioSource>(); }
  GameObject* Content() { return world.Find("Content"); }

  ScopedAssets assets;
  HeadlessWorld world;
};

TEST_F(MediaBoardSceneTest, PadsAndSequencerSoundInStep) {
  world.Tap("fxNormal");
  EXPECT_TRUE(Source("fxNormal")->isPlaying());
  world.Tap("loopA");
  world.Step();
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
  world.Advance(0.5);
  ASSERT_EQ(Content()->ChildCount(), 1u);
  GameObject* list = Content()->GetChild(0);
  auto shown = [&] {
    int n = 0;
    for (size_t i = 0; i < list->ChildCount(); ++i)
      for (auto& part : list->GetChild(i)->GetComponent<ModificadorBoton>()->objetosActivar) n += part->activeSelf();
    return n;
  };
  int atTop = shown();
  EXPECT_GT(atTop, 2);
  EXPECT_LT(atTop, 12);
  // The first row in view shows its picture, the last one (out of view) does not.
  EXPECT_TRUE(list->GetChild(0)->FindChild("rowPicture")->activeSelf());
  EXPECT_FALSE(list->GetChild(11)->FindChild("rowPicture")->activeSelf());
  world.Find("mediaScroll")->GetComponent<ScrollRect>()->SetNormalizedPosition({0.0f, 0.0f});
  world.Step(2);
  EXPECT_TRUE(list->GetChild(11)->FindChild("rowPicture")->activeSelf());
  EXPECT_FALSE(list->GetChild(0)->FindChild("rowPicture")->activeSelf());

  world.Tap("clearButton");
  EXPECT_EQ(Content()->ChildCount(), 0u);
  world.Tap("rebuildButton");
  world.Advance(0.4);
  EXPECT_EQ(Content()->ChildCount(), 1u);
  EXPECT_EQ(world.ErrorCount(), 0);
}
}  // namespace
