// Lives, coins and the level timer as the player sees them: the hearts and the count, the coin
// counter running one coin a frame with its clink, the way out of the out-of-lives window once
// lives are back, the timer's pause, time-out and refill, and the scene's timer driver.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/CorrectoManager.h"
#include "quiz/GoldManager.h"
#include "quiz/HearthController.h"
#include "quiz/LevelTimerStarter.h"
#include "quiz/QuizFixture.h"
#include "quiz/Tiempo.h"

namespace {
// Adds nothing to QuizFixture: each test that uses it puts the parts it needs into the scene
// through the callback handed to Build.
class LivesCoinsTimerTest : public QuizFixture {};

// Above 3 lives a count replaces the hearts; from 3 down the hearts show, one filled for each life
// left. The controller is never called directly: the test sets the manager's health and steps one
// frame.
TEST_F(LivesCoinsTimerTest, HeartsFollowTheLives) {
  HearthController* hearts = nullptr;
  Build(1, {}, [&] {
    hearts = GameObject::Create("hearts", canvas)->AddComponent<HearthController>();
    hearts->menosdetres = GameObject::Create("three", hearts->gameObject);
    hearts->masdetres = GameObject::Create("many", hearts->gameObject);
    hearts->cantidadCorazones = UiBuilder::Label(hearts->masdetres.Get(), "count", "", UiLayout::Fill());
    // Index 0 of each heart is its full picture and index 1 its empty one; the checks below rely
    // on that order and expect exactly one of the two to be active.
    for (auto* heart : {&hearts->corazon1, &hearts->corazon2, &hearts->corazon3})
      *heart = {GameObject::Create("full", hearts->menosdetres.Get()), GameObject::Create("empty", hearts->menosdetres.Get())};
  });
  struct Case {
    int health;
    std::string count;  // empty: the three hearts show
    bool full1, full2, full3;
  };
  // The rows cover both sides of the switch between 4 and 3, and -1, which must look like 0: three
  // empty hearts and no count.
  const Case cases[] = {{5, "x 5", false, false, false}, {4, "x 4", false, false, false}, {3, "", true, true, true},
                        {2, "", true, true, false},      {1, "", true, false, false},      {0, "", false, false, false},
                        {-1, "", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("health " + std::to_string(c.health));
    manager->health = c.health;
    world->Step();
    bool many = !c.count.empty();
    EXPECT_EQ(hearts->masdetres->activeSelf(), many);
    EXPECT_EQ(hearts->menosdetres->activeSelf(), !many);
    if (many) {
      EXPECT_EQ(hearts->cantidadCorazones->text, c.count);
      // With the count showing, the hearts sit under a hidden parent, so their own state is not
      // checked.
      continue;
    }
    int k = 0;
    for (auto* heart : {&hearts->corazon1, &hearts->corazon2, &hearts->corazon3}) {
      bool full = (k == 0 ? c.full1 : k == 1 ? c.full2 : c.full3);
      EXPECT_EQ((*heart)[0]->activeSelf(), full) << "heart " << k + 1;
      EXPECT_EQ((*heart)[1]->activeSelf(), !full) << "heart " << k + 1;
      ++k;
    }
  }
}

class CoinCounterTest : public QuizFixture {
protected:
  // The stored coins are written inside the setup callback, so the counter starts level with them:
  // after BuildCounter(100) goldRetard is already 100 and nothing has to run.
  void BuildCounter(int storedGold) {
    Build(1, {}, [&] {
      world->prefs().SetInt("gold", storedGold);
      label = UiBuilder::Label(canvas, "gold", "rest", UiLayout::Fill());
      counter = label->gameObject->AddComponent<GoldManager>();
      counter->source = label->gameObject->AddComponent<AudioSource>();
      counter->clip = std::make_shared<AudioClip>();
      counter->clip->length = 0.05f;
    });
  }
  // Both pointers are null until BuildCounter has run, so a test must call it first.
  Text* label = nullptr;
  GoldManager* counter = nullptr;
};

TEST_F(CoinCounterTest, CountsOneCoinAFrameTowardsTheCoinsThenRests) {
  BuildCounter(100);
  EXPECT_EQ(counter->goldRetard, 100.0f);
  EXPECT_EQ(label->text, "rest");  // the label is only written while the counter moves
  manager->gold = 97;
  std::vector<std::string> shown;
  // Three coins take three frames, 99, 98 and 97; the fourth frame shows that the counter stops
  // there and does not overshoot.
  for (int i = 0; i < 4; ++i) {
    world->Step();
    shown.push_back(label->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"99", "98", "97", "97"}));
  // Putting a marker in the label exposes any write made at rest, which would otherwise go
  // unnoticed because the number would be the same.
  label->text = "rest";
  world->Step(3);
  EXPECT_EQ(label->text, "rest");

  // Counting up takes one coin a frame too: from 97 to 122 is 25 coins, so frame 24 shows 121 and
  // the next one 122.
  manager->gold = 122;
  world->Step(24);
  EXPECT_EQ(label->text, "121");
  world->Step();
  EXPECT_EQ(label->text, "122");
}

TEST_F(CoinCounterTest, ClinksWhileMovingOnlyWithSoundOn) {
  BuildCounter(0);
  manager->gold = 10;
  world->Step();
  EXPECT_TRUE(counter->source->isPlaying());
  EXPECT_EQ(counter->source->OneShotCount(), 1u);  // one clink at a time
  // The counter moves another coin here while the first clink still sounds, so a count of 2 would
  // mean overlapping clinks.
  world->Step();
  EXPECT_EQ(counter->source->OneShotCount(), 1u);
  // Two of the ten coins are already counted; the other eight take eight frames, and the remaining
  // twelve let the last clink run out.
  world->Step(20);
  EXPECT_FALSE(counter->source->isPlaying());

  manager->isSound = false;
  manager->gold = 20;
  world->Step(3);
  EXPECT_FALSE(counter->source->isPlaying());
}

TEST_F(LivesCoinsTimerTest, OutOfLivesWaitsForARefillThenReturnsToTheSameLevel) {
  // The window to go back to is wired by hand, as gameWindow on the lose window's CorrectoManager.
  Build(3, {}, [&] { loseWindow->AddComponent<CorrectoManager>()->gameWindow = partidaWindow; });
  // Level 1 rather than 0, so that a return to the first level would be caught at the end.
  manager->preguntaActual = 1;
  Enter(partidaWindow);
  manager->health = 0;
  world->Step();
  EXPECT_FALSE(Open(partidaWindow));
  world->Advance(0.4);
  ASSERT_TRUE(Open(loseWindow));
  world->Advance(3.0);
  EXPECT_TRUE(Open(loseWindow));  // nothing happens at 0 lives

  manager->HealthAnim();  // the rewarded video's refill
  world->Step();
  EXPECT_FALSE(Open(loseWindow));
  // The lose window closes on the first frame after the refill, but the game window opens only
  // after a pause: still shut at 0.35 seconds, open by 0.41.
  world->Advance(0.35);
  EXPECT_FALSE(Open(partidaWindow));
  world->Advance(0.06);
  EXPECT_TRUE(Open(partidaWindow));
  EXPECT_EQ(manager->preguntaActual, 1);
  // Waits out the refill, which must end at 3 lives without bringing the lose window back.
  world->Advance(2.0);
  EXPECT_EQ(manager->health, 3);
  EXPECT_FALSE(Open(loseWindow));
}

class TimerTest : public QuizFixture {
protected:
  // Without the driver nothing in these tests starts the timer, so the test sets tiempoEmpieza
  // itself; with it, opening the game window is enough.
  void BuildTimer(int seconds, bool withDriver) {
    Build(3, {}, [&, seconds, withDriver] {
      GameObject* bar = UiBuilder::Panel(partidaWindow, "bar", UiLayout::Fill(), {1, 1, 1, 1})->gameObject;
      timer = bar->AddComponent<Tiempo>();
      timer->fill = bar->GetComponent<Image>();
      timer->timerText = UiBuilder::Label(bar, "seconds", "", UiLayout::Fill());
      timer->timerValue = seconds;
      if (withDriver) GameObject::Create("timerDriver", canvas)->AddComponent<LevelTimerStarter>()->timer = timer;
      music = manager->gameObject->AddComponent<AudioSource>();
      music->clip = std::make_shared<AudioClip>();
      // Long enough that the music cannot end by itself during the time-out test.
      music->clip->length = 100.0f;
      manager->musicSource = music;
    });
  }
  Tiempo* timer = nullptr;
  AudioSource* music = nullptr;
};

TEST_F(TimerTest, CountsOnlyWhileTheGameWindowIsOpenAndKeepsTheRestWhenClosed) {
  BuildTimer(30, false);
  EXPECT_EQ(timer->timerText->text, "30");
  Enter(partidaWindow);
  world->Advance(5.0);
  EXPECT_FLOAT_EQ(timer->TimeLeft(), 30.0f);  // not started: the scene starts it
  timer->tiempoEmpieza = true;
  world->Advance(10.0);
  EXPECT_NEAR(timer->TimeLeft(), 20.0f, 0.02f);
  EXPECT_EQ(timer->timerText->text, "20");
  // 20 of 30 seconds left, so the bar is two thirds full.
  EXPECT_NEAR(timer->fill->fillAmount, 2.0f / 3.0f, 0.01f);
  Leave(partidaWindow);
  world->Advance(8.0);
  EXPECT_NEAR(timer->TimeLeft(), 20.0f, 0.02f);
  Enter(partidaWindow);
  world->Advance(5.0);
  EXPECT_NEAR(timer->TimeLeft(), 15.0f, 0.02f);
}

TEST_F(TimerTest, TimeOutSendsThePlayerToTheMenuWithoutCostingALifeOrTheLevel) {
  BuildTimer(2, false);
  manager->preguntaActual = 1;
  manager->musicaMenu = std::make_shared<AudioClip>();
  manager->musicaMenu->length = 8.0f;
  Enter(partidaWindow);
  manager->musicSource->Play();
  timer->tiempoEmpieza = true;
  world->Advance(1.9);
  EXPECT_TRUE(Open(partidaWindow));
  EXPECT_FALSE(timer->tiempoTerminado);
  // 1.9 and 0.12 make 2.02 seconds, just past the 2 second limit.
  world->Advance(0.12);
  EXPECT_TRUE(timer->tiempoTerminado);
  EXPECT_FALSE(timer->tiempoEmpieza);
  EXPECT_FALSE(Open(partidaWindow));
  EXPECT_EQ(music->clip, manager->musicaMenu) << "the menu the player lands on keeps its music";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(timer->fill->fillAmount, 0.0f);  // left empty until refilled
  EXPECT_EQ(timer->timerText->text, "0");
  // The time left is already back at the full 2 seconds while the bar and the text still show
  // zero; ResetetValues below brings those two in line but does not start the timer.
  EXPECT_FLOAT_EQ(timer->TimeLeft(), 2.0f);
  // The menu follows the closing of the game window after a pause of between 0.55 and 0.61
  // seconds.
  world->Advance(0.55);
  EXPECT_FALSE(Open(mainMenu));
  world->Advance(0.06);
  EXPECT_TRUE(Open(mainMenu));
  EXPECT_EQ(manager->health, 3);
  EXPECT_EQ(manager->preguntaActual, 1);

  timer->ResetetValues();
  EXPECT_EQ(timer->fill->fillAmount, 1.0f);
  EXPECT_EQ(timer->timerText->text, "2");
  EXPECT_FALSE(timer->tiempoEmpieza);
}

// What stopped the timer decides what the next opening gives: after a right answer the full time,
// after running out of lives the time that was left. Closing the window without either also keeps
// the rest.
TEST_F(TimerTest, TheDriverGivesEachOpeningOfAStoppedTimerTheFullTime) {
  BuildTimer(60, true);
  Enter(partidaWindow);
  world->Step();
  EXPECT_TRUE(timer->tiempoEmpieza);
  world->Advance(20.0);
  // Leaving for the settings keeps the time left.
  Leave(partidaWindow);
  world->Advance(1.0);
  Enter(partidaWindow);
  world->Advance(10.0);
  // 60 less the 20 and 10 seconds played; the second spent outside does not count.
  EXPECT_NEAR(timer->TimeLeft(), 30.0f, 0.1f);
  // A right answer stops it: no time-out between the answer and the win window.
  manager->next = true;
  world->Step();
  EXPECT_FALSE(timer->tiempoEmpieza);
  // Longer than the 30 seconds left, so a timer still running would have timed out and closed the
  // window.
  world->Advance(40.0);
  EXPECT_TRUE(Open(partidaWindow));
  EXPECT_FALSE(timer->tiempoTerminado);
  // The next level's opening starts it again from the top.
  Leave(partidaWindow);
  // Gives the closed window a frame of its own; otherwise closing and reopening would fall in the
  // same frame.
  world->Step();
  manager->next = false;
  Enter(partidaWindow);
  world->Advance(1.0);
  EXPECT_TRUE(timer->tiempoEmpieza);
  EXPECT_NEAR(timer->TimeLeft(), 59.0f, 0.1f);
  EXPECT_EQ(timer->fill->fillAmount, timer->TimeLeft() / 60.0f);

  // Out of lives the timer halts at once and, back on the same level, goes on from where it was.
  world->Advance(9.0);
  manager->health = 0;
  world->Step();
  EXPECT_FALSE(timer->tiempoEmpieza);
  world->Advance(5.0);
  EXPECT_FALSE(Open(partidaWindow));
  manager->health = 3;  // a refill; the out-of-lives window hands back to the game window
  Enter(partidaWindow);
  world->Step();
  EXPECT_TRUE(timer->tiempoEmpieza);
  // 59 less 9 seconds played is 50: neither the 5 seconds out of lives nor a refill to 60 shows.
  EXPECT_NEAR(timer->TimeLeft(), 50.0f, 0.1f);
}
}  // namespace
