// The gift window's wheel on a small fixture: the window's entry shows the start button, a spin
// turns for its three seconds and lands with the chosen segment under the pointer, the icon that
// WheelHelper.startAnim sends flying is that segment's, the prize reaches the game manager and
// the store, and the continue button leads back to the game window; a new opening starts afresh.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quiz/FortuneWheel.h"
#include "quiz/HeartAnimations.h"
#include "quiz/QuizFixture.h"
#include "quiz/WheelHelper.h"

namespace {
using Kind = FortuneWheel::PrizeKind;

// The fixture adds a five-segment wheel to the gift window and enters that window, so each test
// begins with a wheel ready to spin.
class FortuneWheelTest : public QuizFixture {
protected:
  void SetUp() override {
    QuizFixture::SetUp();
    Build(20, {}, [this] {
      GameObject* card = UiBuilder::Node(wheel, "card", UiLayout::Centered({0, 0}, {800, 800}));
      fw = card->AddComponent<FortuneWheel>();
      // Coins appear twice, with 50 and 5, so a mix-up between segments of the same kind shows in
      // the amount. Five prizes give segments of 72 degrees.
      fw->prizes = {{Kind::LIVES, 2}, {Kind::COINS, 50}, {Kind::BOMBS, 1}, {Kind::MAGNIFIERS, 3}, {Kind::COINS, 5}};
      fw->gameWindow = partidaWindow;
      GameObject* root = UiBuilder::Node(card, "root", UiLayout::Centered({0, 0}, {600, 600}));
      helper = root->AddComponent<WheelHelper>();
      fw->helper = helper;
      fw->disc = UiBuilder::Node(root, "disc", UiLayout::Fill());
      float step = 360.0f / float(fw->prizes.size());
      for (size_t i = 0; i < fw->prizes.size(); ++i) {
        float a = float(i) * step * 3.14159265f / 180.0f;
        // Sine gives x and cosine gives y, so segment 0 is at the top and the rest follow
        // clockwise. Segment 1, at 72 degrees, lies at about (190, 62), to the upper right.
        GameObject* icon = UiBuilder::Node(fw->disc.Get(), "prize" + std::to_string(i),
                                           UiLayout::Centered({200 * std::sin(a), 200 * std::cos(a)}, {80, 80}));
        icon->AddComponent<HeartAnimations>();
        // Icons are added in prize order, because the tests take an index in `hearts` to be the
        // segment number.
        helper->hearts.emplace_back(icon);
      }
      helper->center = UiBuilder::Node(fw->disc.Get(), "center", UiLayout::Centered({0, 0}, {10, 10}));
      // The pointer hangs from `root` and not from the disc, so it stays at the top while the disc
      // and its icons turn beneath it.
      helper->handle = UiBuilder::Node(root, "pointer", UiLayout::Centered({0, 310}, {50, 50}));
      UiBuilder::Animate(helper->handle.Get());
      fw->resultLabel = UiBuilder::Label(card, "result", "", UiLayout::Fill());
      fw->startButton = UiBuilder::Node(card, "spin", UiLayout::Fill());
      // Both buttons start hidden, so a visible start button proves that entering the window
      // switched it on.
      fw->startButton->SetActive(false);
      fw->continueButton = UiBuilder::Node(card, "continue", UiLayout::Fill());
      fw->continueButton->SetActive(false);
    });
    Enter(wheel);
    world->Step();
  }

  // Index of the icon that is flying, or -1.
  int Flying() const {
    int found = -1;
    // A second flying icon turns the result into -2, and further ones keep it there. Two icons in
    // flight thus match neither a segment nor the -1 for none.
    for (size_t i = 0; i < helper->hearts.size(); ++i)
      if (helper->hearts[i]->GetComponent<HeartAnimations>()->anim) found = found == -1 ? int(i) : -2;
    return found;
  }

  FortuneWheel* fw = nullptr;
  WheelHelper* helper = nullptr;
};

TEST_F(FortuneWheelTest, TheWindowsEntryShowsTheStartButtonAndASpinHidesIt) {
  EXPECT_TRUE(fw->startButton->activeSelf());
  EXPECT_FALSE(fw->continueButton->activeSelf());
  fw->Spin();
  EXPECT_TRUE(fw->IsSpinning());
  EXPECT_FALSE(fw->startButton->activeSelf());
}

TEST_F(FortuneWheelTest, EachSegmentLandsUnderThePointerFliesItsIconAndGrantsItsPrize) {
  struct Case {
    int segment;
    std::string key;
    int before, after;
    std::string spanish;
  };
  // Each case starts from 3 lives, 7 coins, 1 bomb and 1 magnifier, so segment 1 gives 7 + 50 = 57
  // and segment 4 gives 7 + 5 = 12.
  const Case cases[] = {{0, "health", 3, 5, "¡Has ganado 2 vidas!"},
                        {1, "gold", 7, 57, "¡Has ganado 50 monedas!"},
                        {2, "bombs", 1, 2, "¡Has ganado 1 bomba!"},
                        {3, "lupa", 1, 4, "¡Has ganado 3 lupas!"},
                        {4, "gold", 7, 12, "¡Has ganado 5 monedas!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("segment " + std::to_string(c.segment));
    manager->health = 3;
    manager->gold = 7;
    manager->bombs = manager->lupa = 1;
    // The storage key also picks the live counter, so one pair of checks compares the manager's
    // value and the stored one for each kind of prize.
    int* field = c.key == "health" ? &manager->health
                 : c.key == "gold" ? &manager->gold
                 : c.key == "bombs" ? &manager->bombs
                                    : &manager->lupa;
    // An opening allows only one spin, so the window is left and entered again for each case.
    // ResetScales() also returns the previous icon, otherwise Flying() would still report it
    // before the new landing.
    Leave(wheel);
    world->Step();
    helper->ResetScales();
    Enter(wheel);
    world->Step();
    fw->SpinTo(c.segment);
    // At 2.9 s the wheel still turns and nothing has been granted. The next 0.12 s pass the
    // three-second mark, and the prize, the icon and the text must all be there at once.
    world->Advance(2.9);
    EXPECT_TRUE(fw->IsSpinning());
    EXPECT_EQ(*field, c.before);
    EXPECT_EQ(Flying(), -1);
    world->Advance(0.12);
    ASSERT_FALSE(fw->IsSpinning());
    EXPECT_EQ(fw->SegmentUnderPointer(), c.segment);
    EXPECT_EQ(fw->WonSegment(), c.segment);
    EXPECT_EQ(Flying(), c.segment);
    EXPECT_EQ(helper->handle->GetComponent<Animator>()->CurrentState(), "Exit");
    EXPECT_EQ(*field, c.after);
    EXPECT_EQ(world->prefs().GetInt(c.key), c.after);
    EXPECT_EQ(fw->resultLabel->text, c.spanish);
    EXPECT_TRUE(fw->continueButton->activeSelf());
  }
}

TEST_F(FortuneWheelTest, ARandomSpinTurnsClockwiseSeveralTimesAndGrantsWhatIsUnderThePointer) {
  // A fixed seed makes the run repeatable, but the winning segment is not written down, so the
  // test does not depend on which one the generator picks.
  Random::InitState(7);
  // Adding the four counters together lets one check cover any prize: whichever kind is won, the
  // sum grows by exactly its amount.
  int stock = manager->health + manager->gold + manager->bombs + manager->lupa;
  int saves = world->prefs().SaveCount();
  float before = fw->disc->transform.localEulerAngles.z;
  fw->Spin();
  world->Advance(1.0);
  float during = fw->disc->transform.localEulerAngles.z;
  // A falling z angle is a clockwise turn. The value is not wrapped to a single turn, so a drop of
  // more than 360 means over one full turn in the first second.
  EXPECT_LT(during, before - 360.0f);  // eased out: most of the turning is early
  world->Advance(2.1);
  int won = fw->WonSegment();
  ASSERT_GE(won, 0);
  EXPECT_EQ(fw->SegmentUnderPointer(), won);
  EXPECT_EQ(Flying(), won);
  EXPECT_EQ(manager->health + manager->gold + manager->bombs + manager->lupa,
            stock + fw->prizes[size_t(won)].amount);
  EXPECT_GT(world->prefs().SaveCount(), saves);
}

TEST_F(FortuneWheelTest, OneSpinPerOpeningAndContinueOnlyAfterThePrize) {
  fw->Continue();  // nothing won yet
  world->Advance(0.5);
  EXPECT_TRUE(Open(wheel));
  fw->SpinTo(1);
  // If this call were obeyed, the win would be two lives from segment 0 instead of the 50 coins
  // checked below.
  fw->SpinTo(0);  // ignored while turning
  world->Advance(3.1);
  EXPECT_EQ(fw->WonSegment(), 1);
  EXPECT_EQ(manager->gold, 50);
  fw->SpinTo(1);  // ignored once won
  world->Advance(3.1);
  EXPECT_EQ(manager->gold, 50);

  fw->Continue();
  EXPECT_FALSE(Open(wheel));
  EXPECT_FALSE(fw->continueButton->activeSelf());
  // The wheel closes at once but the game window waits: it is still closed after 0.35 s and open
  // by 0.41 s.
  world->Advance(0.35);
  EXPECT_FALSE(Open(partidaWindow));
  world->Advance(0.06);
  EXPECT_TRUE(Open(partidaWindow));

  // The next opening: a fresh start button, no old prize, the icon back in its segment.
  helper->ResetScales();
  Enter(wheel);
  world->Step(2);
  EXPECT_TRUE(fw->startButton->activeSelf());
  EXPECT_EQ(fw->WonSegment(), -1);
  EXPECT_EQ(fw->resultLabel->text, "");
  EXPECT_EQ(Flying(), -1);
  fw->SpinTo(1);
  world->Advance(3.1);
  // The new opening pays again, taking the coins from 50 to 100, so the limit of one spin ends
  // with the opening.
  EXPECT_EQ(manager->gold, 100);
}

TEST_F(FortuneWheelTest, AWonIconGrowsAndFliesToTheCentreThenSnapsBack) {
  GameObject* icon = helper->hearts[2].Get();
  // The resting place is stored before the flight so the return can be compared exactly.
  // PlayAnim() is called directly, so no spin is involved.
  glm::vec3 rest = icon->transform.localPosition;
  auto* heart = icon->GetComponent<HeartAnimations>();
  heart->PlayAnim(helper->center.Get());
  world->Advance(1.5);
  EXPECT_NEAR(icon->transform.localScale.x, 1.5f, 0.1f);
  RectTransform* mine = icon->GetComponent<RectTransform>();
  RectTransform* target = helper->center->GetComponent<RectTransform>();
  // Both centres are measured on the canvas, so the result does not depend on local coordinates.
  // Within 5 units counts as arrived.
  EXPECT_LT(glm::length(mine->CanvasRect().Center() - target->CanvasRect().Center()), 5.0f);
  helper->ResetScales();
  // The frame after the reset would move the icon again if its flight were still running. Exact
  // equality then shows a snap back and not a gradual return.
  world->Step();
  EXPECT_EQ(icon->transform.localScale, glm::vec3(1.0f));
  EXPECT_EQ(icon->transform.localPosition, rest);
}

TEST_F(FortuneWheelTest, AnnouncementsInBothLanguages) {
  // The second argument selects the language, 0 for Spanish and 1 for English. An amount of 1 must
  // give the singular noun in both.
  EXPECT_EQ(FortuneWheel::Announcement({Kind::LIVES, 1}, 0), "¡Has ganado 1 vida!");
  EXPECT_EQ(FortuneWheel::Announcement({Kind::LIVES, 1}, 1), "You won 1 life!");
  EXPECT_EQ(FortuneWheel::Announcement({Kind::MAGNIFIERS, 2}, 1), "You won 2 magnifiers!");
  EXPECT_EQ(FortuneWheel::Announcement({Kind::COINS, 100}, 1), "You won 100 coins!");
}
}  // namespace
