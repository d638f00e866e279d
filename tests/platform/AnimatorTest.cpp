// Animator states and the standard clips, driven through the engine's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace {
// Each test gets a fresh engine and one "window" object whose animator already knows the standard
// states but plays none. Log capture starts before the object is made and stops in TearDown, so a
// test can read back the warnings its own calls cause.
class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallUi(engine);
    Debug::StartCapture();
    object = GameObject::Create("window");
    animator = object->AddComponent<Animator>();
    animator->AddStandardStates();
  }
  void TearDown() override { Debug::StopCapture(); }
  // Runs frames of 1/60 s for about `seconds`.
  void Advance(float seconds) {
    // The 1e-4 slack absorbs rounding in the summed float steps, which could otherwise leave t
    // just under the target and add a frame. Time that is not a whole number of frames rounds up:
    // Advance(0.175f) is 10.5 frames and runs 11.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) engine.Tick(1.0f / 60.0f);
  }

  Engine engine;
  GameObject* object = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayRestartsTheStateFromItsStart) {
  EXPECT_EQ(animator->CurrentState(), "");
  animator->Play("Entry");
  engine.Tick(0.2f);
  // One frame of 0.2 s out of Entry's 0.35 s gives about 0.571, so the whole frame time has to
  // reach the clip.
  EXPECT_NEAR(animator->Progress(), 0.2f / 0.35f, 1e-3f);
  EXPECT_GT(object->transform.localScale.x, 0.5f);

  animator->Play("Entry");
  EXPECT_EQ(animator->Progress(), 0.0f);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_EQ(object->transform.localScale.x, 0.0f);  // the first pose applies at once
  EXPECT_EQ(animator->Opacity(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
  animator->Play("OnClick");
  engine.Tick(0.05f);
  float progress = animator->Progress();
  glm::vec3 scale = object->transform.localScale;

  animator->Play("Wobble");

  EXPECT_EQ(animator->CurrentState(), "OnClick");
  EXPECT_EQ(animator->Progress(), progress);
  EXPECT_EQ(object->transform.localScale, scale);
  auto lines = Debug::Captured();
  // The log is searched, not indexed, so unrelated lines captured earlier don't matter. The state
  // name has to appear in quotes.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
    return l.level == LogLevel::WARNING && l.text.find("\"Wobble\"") != std::string::npos;
  }));
}

TEST_F(AnimatorTest, LongFrameClampsProgressAndLandsOnTheEndPose) {
  animator->Play("Entry");
  engine.Tick(5.0f);
  EXPECT_EQ(animator->Progress(), 1.0f);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(object->transform.localScale, glm::vec3(1.0f));
  EXPECT_EQ(animator->Opacity(), 1.0f);
}

// The expected outcome of one standard state. A length of 0 stands for a state that is finished as
// soon as Play returns.
struct ClipCase {
  const char* state;
  float length;
  float endScale;
  float endOpacity;
};

class StandardClipTest : public AnimatorTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(StandardClipTest, RunsForItsLengthAndEndsExactlyOnItsPose) {
  const ClipCase& c = GetParam();
  animator->Play(c.state);
  // Scale0 skips this block, so the checks below see it with no frame run: Play alone has to apply
  // its pose and report progress 1.
  if (c.length > 0.0f) {
    Advance(c.length * 0.5f);
    EXPECT_TRUE(animator->IsPlaying());
    // The tolerance covers the rounding to whole frames. Exit's half is 0.125 s, which takes 8
    // frames or 0.133 s, and 0.133 / 0.25 is 0.533.
    EXPECT_NEAR(animator->Progress(), 0.5f, 0.05f);
    Advance(c.length * 0.5f + 0.05f);
  }
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(animator->Progress(), 1.0f);
  // The comparison is exact, so the last frame has to set the end pose itself and not a value
  // interpolated close to it.
  EXPECT_EQ(object->transform.localScale.x, c.endScale);
  EXPECT_EQ(object->transform.localScale.y, c.endScale);
  EXPECT_EQ(animator->Opacity(), c.endOpacity);
  EXPECT_EQ(animator->PositionOffset(), glm::vec3(0.0f));
}

// The state string becomes the test name suffix, so each one must be unique and made of characters
// that gtest accepts in names.
INSTANTIATE_TEST_SUITE_P(AnimationClips, StandardClipTest,
                         ::testing::Values(ClipCase{"Entry", 0.35f, 1.0f, 1.0f}, ClipCase{"Exit", 0.25f, 0.0f, 0.0f},
                                           ClipCase{"OnClick", 0.2f, 1.0f, 1.0f},
                                           ClipCase{"WinGold", 0.6f, 1.0f, 1.0f},
                                           ClipCase{"Scale0", 0.0f, 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.state); });

TEST_F(AnimatorTest, ClipsHaveTheirShape) {
  // Plays a state and samples it after each frame, so the pose set by Play itself is not counted.
  // low and high start far outside the scales these clips reach and are replaced by the first
  // sample; rise starts at 0 and reports only upward movement.
  auto extremes = [&](const char* state, float seconds) {
    animator->Play(state);
    float low = 10.0f, high = -10.0f, rise = 0.0f;
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      engine.Tick(1.0f / 60.0f);
      low = std::min(low, object->transform.localScale.x);
      high = std::max(high, object->transform.localScale.x);
      rise = std::max(rise, animator->PositionOffset().y);
    }
    return std::tuple{low, high, rise};
  };
  auto [entryLow, entryHigh, entryRise] = extremes("Entry", 0.4f);
  EXPECT_GT(entryHigh, 1.05f);  // the pop overshoots
  auto [clickLow, clickHigh, clickRise] = extremes("OnClick", 0.25f);
  EXPECT_NEAR(clickLow, 0.9f, 0.01f);
  EXPECT_LE(clickHigh, 1.05f);
  auto [goldLow, goldHigh, goldRise] = extremes("WinGold", 0.65f);
  EXPECT_GT(goldHigh, 1.2f);
  EXPECT_GT(goldRise, 50.0f);  // the coin rises before settling back
}

TEST_F(AnimatorTest, AdvancesOnlyWhenActiveAndEnabled) {
  animator->Play("Exit");
  object->SetActive(false);
  // One second is four times Exit's length, so if an inactive object's time counted at all,
  // progress would jump to 1.
  engine.Tick(1.0f);
  EXPECT_EQ(animator->Progress(), 0.0f);
  object->SetActive(true);
  animator->SetEnabled(false);
  engine.Tick(1.0f);
  EXPECT_EQ(animator->Progress(), 0.0f);
  animator->SetEnabled(true);
  engine.Tick(0.1f);
  // 0.1 s of 0.25 s is 0.4: the two seconds spent inactive or disabled are not caught up later.
  EXPECT_NEAR(animator->Progress(), 0.4f, 1e-3f);
}
// The frame advances only animators with a state running: one played again after it ended must
// run again, and one destroyed while running must not stop the others.
TEST_F(AnimatorTest, PlayedAgainAfterItsEndItRunsAgainBesideADestroyedOne) {
  auto* other = GameObject::Create("other")->AddComponent<Animator>();
  other->AddStandardStates();
  animator->Play("Exit");
  other->Play("Exit");
  // One second outlasts Exit's 0.25 s, so both animators have ended before they are played again.
  Advance(1.0f);
  EXPECT_FALSE(animator->IsPlaying());
  animator->Play("Exit");
  other->Play("Exit");
  // Destroyed after Play and before the next frame, while its state is still running. The pointer
  // `other` must not be used past this line.
  DestroyImmediate(other->gameObject);
  engine.Tick(0.1f);
  EXPECT_NEAR(animator->Progress(), 0.4f, 1e-3f);
}
}  // namespace
