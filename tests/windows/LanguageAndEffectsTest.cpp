// The language and audio indicators of the game scene and the small visual effects: live
// language labels and flags, labels fixed at creation, the audio switches, the shared sound
// objects, the fading notice, the 30-frame easings, the spinner, the level label, the toggle,
// the one-shot animator starter and the rotation initialiser.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/trigonometric.hpp>

#include "config/RemoteConfigMain.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "quiz/CambiaIdioma.h"
#include "quiz/Flag.h"
#include "quiz/GameManager.h"
#include "quiz/LenguageChanger.h"
#include "quiz/MusicSoundInGame.h"
#include "quiz/SpinText.h"
#include "support/Clip.h"
#include "support/HeadlessWorld.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationMonumento.h"
#include "windows/AnimationSender.h"
#include "windows/ApareceScreenControlls.h"
#include "windows/BuscaSonidoSuena.h"
#include "windows/BuscaSoundSource.h"
#include "windows/Desaparece.h"
#include "windows/LoadingUiRotate.h"
#include "windows/OpacityChange.h"
#include "windows/RotateAnimation.h"
#include "windows/ScaleAnimationStart.h"

namespace {
// A game scene reduced to a canvas, the coordinator and a game manager; `extra` adds the objects
// under test inside the same build, so their values are in place before they wake.
class GameFixture : public ::testing::Test {
protected:
  // Runs `extra` last inside the scene build, so a callback may already use the `window` member,
  // then steps one frame. A test that counts frames has to include that one.
  void Build(const std::function<void(GameObject* canvas)>& extra) {
    world.LoadScene(1, "game", [&] {
      canvas = UiBuilder::Canvas("game");
      GameObject::Create("animationManager")->AddComponent<AnimationManager>()->tiempoEntraMenu = 1000.0f;
      GameObject* managerObject = GameObject::Create("gameManager");
      game = managerObject->AddComponent<GameManager>();
      game->musicSource = managerObject->AddComponent<AudioSource>();
      window = UiBuilder::Node(canvas, "window", UiLayout::Fill());
      window->AddComponent<AnimationSender>();
      extra(canvas);
    });
    world.Step();
  }
  // Only asks the sender for a state and steps no frame. Effects that watch the window react in
  // the frames the caller steps afterwards.
  void SetOpen(bool open) { window->GetComponent<AnimationSender>()->PlayAnimation(open ? "Entry" : "Exit"); }

  HeadlessWorld world;
  GameObject* canvas = nullptr;
  GameObject* window = nullptr;
  GameManager* game = nullptr;
};

TEST_F(GameFixture, ALanguageToggleReachesLiveLabelsAndFlagsInTheNextFrameButNotFixedLabels) {
  // Stored before Build because the fixed label takes its text when it is created. A later write
  // would come too late for it.
  world.prefs().SetInt("Lenguage", 0);
  Text *live = nullptr, *fixed = nullptr;
  Flag* flag = nullptr;
  // Two blank sprites are enough, since the flag checks compare which shared object is held and
  // not what it draws.
  auto es = std::make_shared<Sprite>(), en = std::make_shared<Sprite>();
  Build([&](GameObject* c) {
    live = UiBuilder::Label(c, "live", "", UiLayout::Fill());
    auto* changer = live->gameObject->AddComponent<LenguageChanger>();
    changer->spanish = "Hola";
    changer->english = "Hello";
    fixed = UiBuilder::Label(c, "fixed", "", UiLayout::Fill());
    auto* idioma = fixed->gameObject->AddComponent<CambiaIdioma>();
    idioma->spanish = "Fijo";
    idioma->english = "Fixed";
    Image* image = UiBuilder::Panel(c, "flag", UiLayout::Fill(), {1, 1, 1, 1});
    flag = image->gameObject->AddComponent<Flag>();
    flag->spain = es;
    flag->england = en;
    flag->image = image;
  });
  world.Step();
  EXPECT_EQ(live->text, "Hola");
  EXPECT_EQ(fixed->text, "Fijo");
  EXPECT_EQ(flag->image->sprite, es);

  // The stored language goes from 0 to 1 within the call itself, which is why it is checked before
  // the step. The live label and the flag are read only after the next frame.
  game->ChangeLenguage();
  EXPECT_EQ(world.prefs().GetInt("Lenguage"), 1);
  world.Step();
  EXPECT_EQ(live->text, "Hello");
  EXPECT_EQ(flag->image->sprite, en);
  EXPECT_EQ(fixed->text, "Fijo") << "fixed when it was created";
}

TEST_F(GameFixture, ADisclaimerLabelTakesTheRemoteTextsOnlyWhenBothAreThere) {
  struct Case {
    const char* spain;
    const char* eng;
    // The text expected in English, as the stored language is 1 for every row.
    const char* shown;
  };
  // One row has both remote texts, one only the Spanish, one neither. A half-filled pair such as
  // "Remoto" and "" counts as missing, so the label keeps the scene's own "Scene".
  const Case cases[] = {{"Remoto", "Remote", "Remote"}, {"Remoto", "", "Scene"}, {"", "", "Scene"}};
  RemoteConfigMain* remote = nullptr;
  std::vector<LenguageChanger*> live;
  std::vector<CambiaIdioma*> fixed;
  world.prefs().SetInt("Lenguage", 1);
  Build([&](GameObject* c) {
    remote = GameObject::Create("remote")->AddComponent<RemoteConfigMain>();
    // Each row gets its own live and fixed label, so a text left by one round can't satisfy the
    // next.
    for (size_t i = 0; i < std::size(cases); ++i) {
      auto* a = UiBuilder::Label(c, "live" + std::to_string(i), "", UiLayout::Fill())->gameObject->AddComponent<LenguageChanger>();
      auto* b = UiBuilder::Label(c, "fixed" + std::to_string(i), "", UiLayout::Fill())->gameObject->AddComponent<CambiaIdioma>();
      a->spanish = b->spanish = "Escena";
      a->english = b->english = "Scene";
      a->esDisclaimer = b->esDisclaimer = true;
      live.push_back(a);
      fixed.push_back(b);
    }
  });
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The labels have already woken with the remote object's initial texts, so each round sets the
    // pair and then calls ChangeLenguage on its own two labels. No frame is stepped in the loop:
    // what is checked is what the direct call wrote. Even the fixed kind picks its text again when
    // called this way.
    remote->TextDisclaimerSpain = cases[i].spain;
    remote->TextDisclaimerEng = cases[i].eng;
    live[i]->ChangeLenguage();
    fixed[i]->ChangeLenguage();
    EXPECT_EQ(live[i]->text->text, cases[i].shown);
    EXPECT_EQ(fixed[i]->text->text, cases[i].shown);
  }
}

TEST_F(GameFixture, AnAudioSwitchShowsItsStateAndTogglesOnlyItsOwnSwitch) {
  GameObject *musicOn = nullptr, *musicOff = nullptr;
  MusicSoundInGame* music = nullptr;
  Build([&](GameObject* c) {
    GameObject* button = UiBuilder::Node(c, "musicButton", UiLayout::Fill());
    music = button->AddComponent<MusicSoundInGame>();
    // Selects which switch the button drives: with false, ChangeState flips isMusic and leaves
    // isSound alone.
    music->isSound = false;
    music->on = musicOn = UiBuilder::Node(button, "on", UiLayout::Fill());
    music->off = musicOff = UiBuilder::Node(button, "off", UiLayout::Fill());
  });
  EXPECT_TRUE(game->isMusic) << "on at every launch";
  EXPECT_TRUE(musicOn->activeSelf());
  EXPECT_FALSE(musicOff->activeSelf());
  // The manager's flag changes inside the call, while the on and off icons and the mute are
  // checked after one more frame.
  music->ChangeState();
  EXPECT_FALSE(game->isMusic);
  EXPECT_TRUE(game->isSound);
  world.Step();
  EXPECT_FALSE(musicOn->activeSelf());
  EXPECT_TRUE(musicOff->activeSelf());
  EXPECT_TRUE(game->musicSource->mute);
}

TEST_F(GameFixture, SharedSoundObjectsAreFoundByTag) {
  BuscaSonidoSuena* oneShot = nullptr;
  BuscaSoundSource* click = nullptr;
  AudioSource *sonidos = nullptr, *soundSource = nullptr;
  Build([&](GameObject*) {
    GameObject* a = GameObject::Create("sonidos");
    // The tag is the only link given here. Neither finder component is handed a pointer, and the
    // tag's spelling differs from the object's name.
    a->tag = "SONIDOS";
    sonidos = a->AddComponent<AudioSource>();
    GameObject* b = GameObject::Create("soundSource");
    b->tag = "SoundSource";
    soundSource = b->AddComponent<AudioSource>();
    // SuenaClick takes no argument, so the clip has to sit on the source already. LanzarSonido is
    // passed its clip instead.
    soundSource->clip = Clip(0.5f, "click");
    oneShot = GameObject::Create("player")->AddComponent<BuscaSonidoSuena>();
    click = GameObject::Create("clicker")->AddComponent<BuscaSoundSource>();
  });
  auto clip = Clip(1.0f, "coin");
  // Both calls fall in the same frame, so a count of 2 shows that the second one-shot did not
  // replace the first.
  oneShot->LanzarSonido(clip);
  oneShot->LanzarSonido(clip);
  EXPECT_EQ(sonidos->OneShotCount(), 2u) << "one-shots overlap";
  click->SuenaClick();
  EXPECT_TRUE(soundSource->isPlaying());
}

TEST_F(GameFixture, OpacityEasesForThirtyFramesAfterEachChangeThenHoldsItsTarget) {
  Image* image = nullptr;
  OpacityChange* opacity = nullptr;
  Build([&](GameObject* c) {
    image = UiBuilder::Panel(c, "glow", UiLayout::Fill(), {0.2f, 0.4f, 0.6f, 0.5f});
    opacity = image->gameObject->AddComponent<OpacityChange>();
    opacity->reference = window;
    opacity->maxOpacity = 0.9f;
    opacity->speed = 6.0f;  // a tenth of the way a frame at 60 frames a second
  });
  SetOpen(true);
  // Read after the switch but before any frame, so it is the alpha from which the easing starts.
  float before = image->color.a;
  world.Step(30);
  float eased = image->color.a;
  EXPECT_GT(eased, before);
  EXPECT_LT(eased, 0.9f) << "30 frames of a tenth each do not arrive";
  // Each frame leaves nine tenths of the remaining gap. From 0.5, 29 such steps give 0.9 - 0.4 *
  // 0.047 = 0.881 and 30 give 0.883, so the 0.02 margin does not depend on which of the two is
  // counted.
  EXPECT_NEAR(eased, 0.9f - (0.9f - before) * std::pow(0.9f, 29.0f), 0.02f);
  // Frame 31 writes the target itself, hence the exact comparison that follows. Red is checked to
  // show that only the alpha is touched.
  world.Step();
  EXPECT_FLOAT_EQ(image->color.a, 0.9f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);

  // The test sets no value for the closed window, so 0.2 is OpacityChange's own. From 0.9, thirty
  // frames leave about 0.23, still above it, and the next frame lands on it.
  SetOpen(false);
  world.Step(30);
  EXPECT_GT(image->color.a, 0.2f);
  world.Step();
  EXPECT_FLOAT_EQ(image->color.a, 0.2f);
}

TEST_F(GameFixture, AGlidingObjectStopsThirtyFramesAfterTheWindowChangedWhereverItIs) {
  GameObject* mover = nullptr;
  Build([&](GameObject* c) {
    mover = UiBuilder::Node(c, "monument", UiLayout::Fill());
    auto* glide = mover->AddComponent<AnimationMonumento>();
    glide->menuO = window;
    glide->menu = UiBuilder::Node(c, "up", UiLayout::Fill());
    // Only "up" is given a position, so the sign and size of y tell which way the object went and
    // how far.
    glide->menu->transform.localPosition = {0, 1000, 0};
    glide->noMenu = UiBuilder::Node(c, "down", UiLayout::Fill());
    glide->speed = 1.0f;  // slow enough that 30 frames do not arrive
  });
  // Closed since the start: the first 30 frames (one was stepped already) went towards "down".
  world.Step(40);
  // The 41 frames so far have used up the first run of 30, so this change starts a new run from
  // rest.
  SetOpen(true);
  world.Step(29);
  float y = mover->transform.localPosition.y;
  EXPECT_GT(y, 0.0f);
  EXPECT_LT(y, 1000.0f);
  // The thirtieth frame after the change is the last one that moves the object. Unlike the opacity
  // easing there is no jump to the target: the 20 frames below must leave y exactly where it
  // stopped.
  world.Step(1);
  float stopped = mover->transform.localPosition.y;
  EXPECT_GT(stopped, y);
  world.Step(20);
  EXPECT_FLOAT_EQ(mover->transform.localPosition.y, stopped);
}

TEST_F(GameFixture, SpinnerAndLevelLabel) {
  GameObject* spinner = nullptr;
  Text* level = nullptr;
  Build([&](GameObject* c) {
    spinner = UiBuilder::Node(c, "spinner", UiLayout::Fill());
    spinner->AddComponent<LoadingUiRotate>()->velocidad = 60.0f;
    level = UiBuilder::Label(c, "level", "", UiLayout::Fill());
    level->gameObject->AddComponent<SpinText>();
  });
  // Build's own frame already turned it one degree (60 / 60), so one more second makes 61. The
  // angle is kept as -61 and not wrapped to 299.
  world.Advance(1.0);
  EXPECT_NEAR(spinner->transform.localEulerAngles.z, -61.0f, 0.01f) << "clockwise, 60 degrees a second";
  // Level and language are written straight to the manager, with no call to the label, so the text
  // can only change because the label reads both again in the next frame.
  game->preguntaActual = 7;
  game->Lenguage = 1;
  world.Step();
  EXPECT_EQ(level->text, "You have reach level  \n7");
  game->Lenguage = 0;
  world.Step();
  EXPECT_EQ(level->text, "Has llegado al nivel \n7");
}

class DesapareceTest : public ::testing::Test {
protected:
  // Steps no frame, so callers see the notice just as loading left it. The stored answer must be
  // set before the call. Callers keep the result in a Ref, which tests false once the object is
  // destroyed, where a raw pointer would dangle.
  GameObject* Notice() {
    GameObject* notice = nullptr;
    world.LoadScene(0, "s", [&] {
      GameObject* c = UiBuilder::Canvas("s");
      // Alpha starts at 0 so that the full alpha seen later must have been set by Desaparece.
      Image* image = UiBuilder::Panel(c, "notice", UiLayout::Fill(), {1, 1, 1, 0});
      notice = image->gameObject;
      notice->AddComponent<Desaparece>();
    });
    return notice;
  }
  HeadlessWorld world;
};

TEST_F(DesapareceTest, NotAcceptedShowsForThreeSecondsFadesForOneAndGoes) {
  world.prefs().SetInt("Disclaimer_01", 0);
  Ref<GameObject> notice = Notice();
  Image* image = notice->GetComponent<Image>();
  EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "an invisible notice is made visible";
  world.Advance(2.9);
  EXPECT_TRUE(notice && notice->activeSelf());
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  // At 3.5 seconds the notice is midway through the fade that runs from 3 to 4, so its alpha lies
  // strictly between 0 and 1. The next advance reaches 4.1, past the end.
  world.Advance(0.6);
  // Has to stop the test on failure, since `image` is a raw pointer that dies with the notice.
  ASSERT_TRUE(notice);
  EXPECT_LT(image->color.a, 1.0f);
  EXPECT_GT(image->color.a, 0.0f);
  world.Advance(0.6);
  EXPECT_FALSE(notice) << "removed after the fade";
}

TEST_F(DesapareceTest, AcceptedBeforeNeverShowsAndAcceptingWhileShownRemovesAtOnce) {
  world.prefs().SetInt("Disclaimer_01", 1);
  Ref<GameObject> gone = Notice();
  // Hidden or already destroyed both count here, because the removal need only be complete one
  // frame later.
  EXPECT_TRUE(!gone || !gone->activeSelf());
  world.Step();
  EXPECT_FALSE(gone);

  world.prefs().SetInt("Disclaimer_01", 0);
  Ref<GameObject> shown = Notice();
  world.Step();
  ASSERT_TRUE(shown);
  // Written straight to the store without telling the notice, which has to notice the change by
  // itself in the next frame.
  world.prefs().SetInt("Disclaimer_01", 1);
  world.Step();
  EXPECT_TRUE(!shown || !shown->activeSelf());
  world.Step();
  EXPECT_FALSE(shown);
}

TEST(ApareceScreenControllsTest, FirstPressShowsSecondHidesThreeSecondsLater) {
  HeadlessWorld world;
  ApareceScreenControlls* toggle = nullptr;
  GameObject* panel = nullptr;
  world.LoadScene(0, "s", [&] {
    panel = GameObject::Create("controls");
    panel->SetActive(false);
    toggle = GameObject::Create("toggle")->AddComponent<ApareceScreenControlls>();
    toggle->screenControlls = panel;
  });
  toggle->ApareceSC();
  EXPECT_TRUE(panel->activeSelf());
  // No frame passes between the two presses, yet they count as two. The panel stays up at 2.9
  // seconds and is gone by 3.1.
  toggle->ApareceSC();
  world.Advance(2.9);
  EXPECT_TRUE(panel->activeSelf());
  world.Advance(0.2);
  EXPECT_FALSE(panel->activeSelf());
}
TEST(ScaleAnimationStartTest, OnCreationOnlyActiveListedObjectsWithAnAnimatorPlayScale0) {
  HeadlessWorld world;
  Animator *shown = nullptr, *hidden = nullptr;
  world.LoadScene(0, "s", [&] {
    GameObject* a = GameObject::Create("shown");
    shown = a->AddComponent<Animator>();
    shown->AddStandardStates();
    // Disabled first, so finding it enabled afterwards proves that the starter switched it on.
    shown->SetEnabled(false);
    GameObject* b = GameObject::Create("hidden");
    hidden = b->AddComponent<Animator>();
    hidden->AddStandardStates();
    b->SetActive(false);
    GameObject* plain = GameObject::Create("plain");
    GameObject* gone = GameObject::Create("gone");
    auto* start = GameObject::Create("starter")->AddComponent<ScaleAnimationStart>();
    // One entry for each kind the starter can meet: active with an animator, inactive, without an
    // animator, destroyed and null. Only the first may play, and the others must not break the
    // loop.
    start->objetosAnimacion = {a, b, plain, gone, nullptr};
    // Destroyed after it was listed, so the list already holds a dead reference when the starter
    // runs.
    DestroyImmediate(gone);
  });
  EXPECT_TRUE(shown->IsEnabled());
  EXPECT_EQ(shown->CurrentState(), "Scale0");
  EXPECT_EQ(hidden->CurrentState(), "") << "an inactive object is left alone";
}

TEST(RotateAnimationTest, TurnsFromAndToInTheViewPlaneFromTheOwnRotationQuaternion) {
  struct Case {
    glm::vec3 own;  // degrees
    // The expected z angles of `from` and `to` in degrees, but `originalZ` is a bare quaternion
    // component.
    float fromZ, toZ, originalZ;
  };
  // Quaternion components of a turn of t degrees about one axis: sin(t / 2) on that axis.
  const Case cases[] = {
      {{0, 60, 0}, 0.5f, 180.0f, 0.0f},
      {{0, 0, 90}, 0.0f, 180.0f, std::sin(glm::radians(45.0f))},
  };
  for (const Case& c : cases) {
    HeadlessWorld world;
    RotateAnimation* rotate = nullptr;
    GameObject *from = nullptr, *to = nullptr;
    world.LoadScene(0, "s", [&] {
      GameObject* own = GameObject::Create("own");
      own->transform.localEulerAngles = c.own;
      from = GameObject::Create("from");
      // Starts away from zero on all three axes, so the zeros expected for x and y must have been
      // written by the component.
      from->transform.localEulerAngles = {10, 20, 30};
      to = GameObject::Create("to");
      rotate = own->AddComponent<RotateAnimation>();
      rotate->from = from;
      rotate->to = to;
    });
    world.Step();
    EXPECT_EQ(from->transform.localEulerAngles.x, 0.0f);
    EXPECT_EQ(from->transform.localEulerAngles.y, 0.0f);
    EXPECT_NEAR(from->transform.localEulerAngles.z, c.fromZ, 1e-5f);
    EXPECT_NEAR(to->transform.localEulerAngles.z, c.toZ, 1e-4f);
    EXPECT_NEAR(rotate->originalZ, c.originalZ, 1e-5f);
  }
}
}  // namespace
