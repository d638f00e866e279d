// The intro canvas: buttons shrink when the panel is enabled, grow back one a frame (in hierarchy
// order or shuffled) each to its own size with an overshoot, and pop out in reverse order every
// `timeBetweenObjectOnExit` frames after a press, after which the chosen window is activated once.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "support/HeadlessWorld.h"
#include "windows/InitCanvas.h"

namespace {
const glm::vec3 SCALES[] = {{1, 1, 1}, {0.5f, 0.5f, 0.5f}, {2, 1, 1}, {1.5f, 1.5f, 1}};

class InitCanvasTest : public ::testing::Test {
protected:
  void Build(bool shuffled) {
    world.LoadScene(1, "menu", [&] {
      GameObject* canvas = UiBuilder::Canvas("menu");
      GameObject* panel = UiBuilder::Node(canvas, "buttonPanel", UiLayout::Fill());
      for (size_t i = 0; i < std::size(SCALES); ++i) {
        Button* b = UiBuilder::Button(panel, "b" + std::to_string(i), UiLayout::Centered({0, 300.0f * i}, {200, 100}), nullptr);
        b->gameObject->transform.localScale = SCALES[i];
        buttons.push_back(b->gameObject);
      }
      target = UiBuilder::Node(canvas, "target", UiLayout::Fill());
      target->SetActive(false);
      intro = panel->AddComponent<InitCanvas>();
      intro->ramdom = shuffled;
    });
  }
  // Frame (counted from the first Step) at which each button first left zero scale.
  std::vector<int> AppearanceFrames(int frames) {
    std::vector<int> first(buttons.size(), -1);
    for (int f = 1; f <= frames; ++f) {
      world.Step();
      for (size_t i = 0; i < buttons.size(); ++i)
        if (first[i] < 0 && buttons[i]->transform.localScale != glm::vec3(0.0f)) first[i] = f;
    }
    return first;
  }

  HeadlessWorld world;
  std::vector<GameObject*> buttons;
  GameObject* target = nullptr;
  InitCanvas* intro = nullptr;
};

TEST_F(InitCanvasTest, InHierarchyOrderOnePerFrameEachBackToItsOwnSizeWithAnOvershoot) {
  Build(false);
  for (GameObject* b : buttons) EXPECT_EQ(b->transform.localScale, glm::vec3(0.0f));
  ASSERT_EQ(intro->initScales.size(), buttons.size());
  EXPECT_EQ(intro->initScales[2], SCALES[2]);

  std::vector<int> first = AppearanceFrames(4);
  EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4}));
  float peak = 0;
  for (int f = 0; f < 240; ++f) {
    world.Step();
    peak = std::max(peak, buttons[0]->transform.localScale.x);
  }
  EXPECT_NEAR(peak, 1.1f, 0.001f) << "grows to 110 % first";
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->transform.localScale, SCALES[i]) << i;
}

TEST_F(InitCanvasTest, ShuffledOrderStillRestoresEachOwnSize) {
  Build(true);
  std::vector<int> first = AppearanceFrames(4);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4})) << "still one a frame";
  std::vector<GameObject*> order(intro->finalArray.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = intro->finalArray[i].Get();
  for (size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(order[size_t(first[i] - 1)], buttons[i]) << "appearance follows finalArray";
  world.Advance(3);
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->transform.localScale, SCALES[i]) << i;
}

TEST_F(InitCanvasTest, APressPopsOutInReverseEveryTenFramesThenOpensTheWindowOnce) {
  Build(false);
  world.Advance(3);
  intro->StartAnimation(buttons[0]);
  intro->OpenWindow(target);
  // Popping out starts from the last position, one every 10 frames (the pressed first button
  // moves at once with its own squash, so it is left out of the order).
  std::vector<int> moved(buttons.size(), -1);
  int opened = -1;
  for (int f = 1; f <= 240; ++f) {
    world.Step();
    for (size_t i = 0; i < buttons.size(); ++i)
      if (moved[i] < 0 && buttons[i]->transform.localScale != SCALES[i]) moved[i] = f;
    if (opened < 0 && target->activeSelf()) opened = f;
  }
  // The press squashes the button for a few frames before the popping out starts.
  EXPECT_GT(moved[3], 1);
  EXPECT_EQ(moved[2] - moved[3], 10);
  EXPECT_EQ(moved[1] - moved[2], 10);
  EXPECT_EQ(intro->index, -1);
  for (GameObject* b : buttons) EXPECT_EQ(b->transform.localScale, glm::vec3(0.0f));
  EXPECT_GT(opened, moved[1] + 10) << "the window waits until the last button started popping out and one finished";
  EXPECT_TRUE(world.Logged("here"));
  target->SetActive(false);
  world.Advance(1);
  EXPECT_FALSE(target->activeSelf()) << "activated once";
}

TEST_F(InitCanvasTest, PressedBeforeAllAppearedTheRestGrowAndVanishToo) {
  Build(false);
  world.Step(2);
  intro->Salida();
  intro->OpenWindow(target);
  float peakLast = 0;
  for (int f = 0; f < 240; ++f) {
    world.Step();
    peakLast = std::max(peakLast, buttons[3]->transform.localScale.x);
  }
  EXPECT_NEAR(peakLast, 1.1f * SCALES[3].x, 0.001f) << "an unseen button still grows to 110 % before it goes";
  for (GameObject* b : buttons) EXPECT_EQ(b->transform.localScale, glm::vec3(0.0f));
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(InitCanvasTest, EnabledAgainItReappearsFromTheFirstRecordedScales) {
  Build(false);
  world.Advance(3);
  intro->Salida();
  world.Advance(2);
  intro->gameObject->SetActive(false);
  intro->gameObject->SetActive(true);
  EXPECT_EQ(intro->initScales.size(), buttons.size()) << "not collected twice";
  world.Advance(3);
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->transform.localScale, SCALES[i]) << i;
}

TEST_F(InitCanvasTest, APressWhileTheButtonStillGrowsStillPopsEverythingOut) {
  Build(false);
  // Past 90 % of its size but not yet at its overshoot: the squash and the growth pull against
  // each other here.
  world.Advance(0.9);
  intro->StartAnimation(buttons[0]);
  intro->OpenWindow(target);
  world.Advance(4);
  EXPECT_EQ(intro->index, -1);
  for (GameObject* b : buttons) EXPECT_EQ(b->transform.localScale, glm::vec3(0.0f));
  EXPECT_TRUE(target->activeSelf());
}
}  // namespace
