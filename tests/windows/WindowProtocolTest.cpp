// The window protocol: staggered "Entry" and "Exit", skipped animators, recapturing, the delay of
// OpenWindow and its shared value, the window's own sound and the coordinator's window-change
// sound, the loading sequence, and the menu handlers with and without a network.
#include "quiz/GameManagerFixture.h"

#include "platform/anim/Animator.h"
#include "support/Clip.h"
#include "support/HeadlessWorld.h"
#include "windows/WindowMoves.h"

// Checks how windows animate, open and sound, in a launched game whose coordinator and manager
// come from the base fixture. LaunchWithPanel() adds a window with a chosen number of animated
// children; a test then calls PlayAnimation() or OpenWindow() and steps the world, comparing the
// game time at which things happen with the delay that was set. The default of 100 seconds for the
// main menu keeps it from entering by itself during these short tests.
class WindowProtocolTest : public GameManagerFixture {
protected:
  // A window "panel" with `count` animated children named "a0", "a1", ...
  void LaunchWithPanel(int count, float menuAfter = 100.0f) {
    Launch(Setup().MenuAfter(menuAfter).Extra([this, count] {
      panel = Window("panel");
      for (int i = 0; i < count; ++i) {
        GameObject* child = UiBuilder::Node(panel, "a" + std::to_string(i), UiLayout::Fill());
        animators.push_back(UiBuilder::Animate(child));
      }
    }));
    world->Step();
  }
  // Steps until `seconds` have passed, noting when each animator first shows `state`.
  std::vector<double> TimesOf(const std::string& state, double seconds) {
    // -1 marks an animator that never showed the state, which fails a comparison with a positive
    // time. All entries must be live, since the loop reads them without a null test.
    std::vector<double> times(animators.size(), -1);
    double start = Time::timeAsDouble;
    while (Time::timeAsDouble - start < seconds) {
      world->Step();
      for (size_t i = 0; i < animators.size(); ++i)
        if (times[i] < 0 && animators[i]->CurrentState() == state) times[i] = Time::timeAsDouble - start;
    }
    return times;
  }

  GameObject* panel = nullptr;
  std::vector<Animator*> animators;
};

TEST_F(WindowProtocolTest, EntryStaggersFirstToLastAndExitLastToFirstAtFastSteps) {
  LaunchWithPanel(4);
  coordinator->time = 0.5f;
  Sender(panel)->PlayAnimation("Entry");
  EXPECT_TRUE(Sender(panel)->isOpen) << "the flag changes at the call";
  std::vector<double> entry = TimesOf("Entry", 2.2);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(entry[i], 0.5 * double(i + 1), step) << "animator " << i;

  Sender(panel)->PlayAnimation("Exit");
  EXPECT_FALSE(Sender(panel)->isOpen);
  std::vector<double> exit = TimesOf("Exit", 0.2);
  // Each wait of 0.02 s ends on the first frame after it, so allow a frame per step.
  for (size_t k = 1; k <= 4; ++k) {
    // k counts the turns: k = 1 is animator 3, due at 0.02 seconds, and k = 4 is animator 0, due
    // at 0.08 plus up to four frames.
    double t = exit[4 - k];
    EXPECT_GE(t, 0.02 * double(k) - 1e-9) << "animator " << 4 - k;
    EXPECT_LE(t, (0.02 + step) * double(k)) << "animator " << 4 - k;
  }
  EXPECT_LT(exit[3], exit[2]);
  EXPECT_LT(exit[1], exit[0]);
}

TEST_F(WindowProtocolTest, AWindowsOwnSpeedReplacesTheDefaultStep) {
  LaunchWithPanel(2);
  Sender(panel)->speed = 0.25f;
  Sender(panel)->PlayAnimation("Entry");
  std::vector<double> times = TimesOf("Entry", 0.6);
  EXPECT_NEAR(times[0], 0.25, step);
  EXPECT_NEAR(times[1], 0.5, step);
}

TEST_F(WindowProtocolTest, SkippedAnimatorsKeepTheirTurn) {
  LaunchWithPanel(3);
  coordinator->time = 0.25f;
  animators[0]->gameObject->name = "NoAnimation";
  Sender(panel)->PlayAnimation("Entry");
  DestroyImmediate(animators[1]);
  animators[1] = nullptr;
  double start = Time::timeAsDouble;
  world->AdvanceUntil([&] { return animators[2]->CurrentState() == "Entry"; }, 2.0);
  EXPECT_NEAR(Time::timeAsDouble - start, 0.75, step);
  EXPECT_EQ(animators[0]->CurrentState(), "");
}

TEST_F(WindowProtocolTest, OtherKeysAnimateWithoutTouchingTheFlag) {
  LaunchWithPanel(1);
  coordinator->time = 0.1f;
  Sender(panel)->PlayAnimation("OnClick");
  world->Advance(0.2);
  EXPECT_EQ(animators[0]->CurrentState(), "OnClick");
  EXPECT_FALSE(Sender(panel)->isOpen);
}

TEST_F(WindowProtocolTest, ContentAddedLaterAnimatesOnlyAfterReAsign) {
  LaunchWithPanel(1);
  coordinator->time = 0.05f;
  Animator* late = UiBuilder::Animate(UiBuilder::Node(panel, "late", UiLayout::Fill()));
  Sender(panel)->PlayAnimation("Entry");
  world->Advance(0.3);
  EXPECT_EQ(late->CurrentState(), "");
  Sender(panel)->ReAsign();
  Sender(panel)->PlayAnimation("Entry");
  world->Advance(0.3);
  EXPECT_EQ(late->CurrentState(), "Entry");
}

TEST_F(WindowProtocolTest, OpenWindowWithoutADelayOpensOnTheNextFrame) {
  LaunchWithPanel(0);
  // Hiding the panel first shows that the opening itself activates it.
  panel->SetActive(false);
  coordinator->OpenWindow(panel);
  EXPECT_FALSE(Sender(panel)->isOpen);
  world->Step();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(Sender(panel)->isOpen);
}

// Both calls use the same `tiempo`, but each opening keeps the value it found at its call: the
// shop still opens after 0.4 although the field holds 1.0 by then. The two waits run side by side,
// so settings has 1.0 - 0.4 = 0.6 seconds left when the shop opens.
TEST_F(WindowProtocolTest, EachOpenerSetsTheSharedDelayRightBeforeOpening) {
  LaunchWithPanel(0);
  coordinator->SetUpTime(0.4f);
  coordinator->OpenWindow(manager->shop.Get());
  coordinator->SetUpTime(1.0f);
  coordinator->OpenWindow(manager->settings.Get());
  EXPECT_FLOAT_EQ(coordinator->tiempo, 1.0f);
  EXPECT_NEAR(SecondsUntilOpen(manager->shop), 0.4, step);
  EXPECT_FALSE(Open(manager->settings));
  EXPECT_NEAR(SecondsUntilOpen(manager->settings), 0.6, step);
}

TEST_F(WindowProtocolTest, APendingOpeningIsNotCancelled) {
  LaunchWithPanel(0);
  WindowMoves::OpenAfter(manager->shop, 0.5f);
  // Neither opening another window nor closing the waiting one stops the 0.5 second timer.
  Enter(manager->mainMenu);
  Leave(manager->shop);
  EXPECT_LT(SecondsUntilOpen(manager->shop), 0.6);
}

TEST_F(WindowProtocolTest, DontSoundSilencesOnlyTheNextEntry) {
  LaunchWithPanel(0);
  auto* own = panel->AddComponent<AudioSource>();
  own->clip = Clip(0.05f);
  AnimationSender* sender = Sender(panel);
  sender->PlayAnimation("Entry");
  EXPECT_TRUE(own->isPlaying());
  // The clip lasts 0.05 seconds, so this wait ends it and a later isPlaying() means a new start.
  world->Advance(0.1);
  sender->DontSound();
  // This Entry uses up the DontSound() request; the Exit below is silent anyway, and the Entry
  // after it is heard again.
  sender->PlayAnimation("Entry");
  EXPECT_FALSE(own->isPlaying());
  sender->PlayAnimation("Exit");
  EXPECT_FALSE(own->isPlaying()) << "closing never plays the window's sound";
  sender->PlayAnimation("Entry");
  EXPECT_TRUE(own->isPlaying());
  world->Advance(0.1);
  manager->isSound = false;
  sender->PlayAnimation("Entry");
  EXPECT_FALSE(own->isPlaying());
}

TEST_F(WindowProtocolTest, TheWindowChangeSoundFollowsEveryAnimation0_1SecondsLater) {
  LaunchWithPanel(0);
  auto* source = coordinator->gameObject->AddComponent<AudioSource>();
  source->clip = Clip(0.03f);
  coordinator->source = source;
  for (const char* key : {"Entry", "Exit"}) {
    Sender(panel)->PlayAnimation(key);
    // The sound is due at 0.1 seconds: still silent at 0.08, playing by about 0.13 at the latest.
    // The wait at the end of the loop lets the 0.03 second clip run out before the next key.
    world->Advance(0.08);
    EXPECT_FALSE(source->isPlaying()) << key;
    world->AdvanceUntil([&] { return source->isPlaying(); }, 0.05);
    EXPECT_TRUE(source->isPlaying()) << key;
    world->Advance(0.1);
  }
  manager->isSound = false;
  Sender(panel)->PlayAnimation("Entry");
  world->Advance(0.3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(WindowProtocolTest, WhileOpenAWindowCanStopTheMusicOnce) {
  LaunchWithPanel(0);
  manager->musicSource->clip = Clip(10.0f);
  manager->musicSource->Play();
  // The request works once: the window clears it when it stops the music on the first frame after
  // opening. The 10 second clip cannot end by itself during the test.
  Sender(panel)->paraLaMusica = true;
  world->Step();
  EXPECT_TRUE(manager->musicSource->isPlaying()) << "a closed window leaves the music";
  Sender(panel)->PlayAnimation("Entry");
  world->Step();
  EXPECT_FALSE(manager->musicSource->isPlaying());
  EXPECT_FALSE(Sender(panel)->paraLaMusica);
}

class LoadingSequenceTest : public GameManagerFixture {};

TEST_F(LoadingSequenceTest, TheMenuEntersAfterThreeSecondsAndLoadingEndsOneSecondLater) {
  GameObject* loading = nullptr;
  GameObject* rating = nullptr;
  Launch(Setup().MenuAfter(3.0f).Extra([&] {
    // Both objects start in the state opposite to the one expected after launch, so the checks
    // show that loading was switched on and the rating controller off.
    loading = UiBuilder::Node(canvas, "loading", UiLayout::Fill());
    loading->SetActive(false);
    rating = GameObject::Create("rating");
    coordinator->pantallaCargando = loading;
    coordinator->controlaValorar = rating;
  }));
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(rating->activeSelf());
  world->Step();
  EXPECT_FALSE(manager->mainMenu->activeSelf());

  // One frame has already passed in the Step() above, so the start is set back by it to measure
  // the full 3 seconds.
  double start = Time::timeAsDouble - step;
  EXPECT_TRUE(world->AdvanceUntil([&] { return Open(manager->mainMenu); }, 4.0));
  EXPECT_NEAR(Time::timeAsDouble - start, 3.0, 2 * step);
  EXPECT_TRUE(manager->mainMenu->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_FALSE(coordinator->terminadoDeCargar);
  EXPECT_EQ(coordinator->asend.size(), Windows().size() - 1) << "every active window; the notice is hidden";

  double menuAt = Time::timeAsDouble;
  EXPECT_TRUE(world->AdvanceUntil([&] { return coordinator->terminadoDeCargar; }, 2.0));
  EXPECT_NEAR(Time::timeAsDouble - menuAt, 1.0, 2 * step);
  EXPECT_TRUE(rating->activeSelf());
}

// Neither pantallaCargando nor controlaValorar is set here. The menu at 0.2 and the end of loading
// one second later make 1.2 seconds, inside the limit of 2.
TEST_F(LoadingSequenceTest, NoLoadingScreenOrRatingControllerIsNeeded) {
  Launch(Setup().MenuAfter(0.2f));
  EXPECT_TRUE(world->AdvanceUntil([&] { return coordinator->terminadoDeCargar; }, 2.0));
  EXPECT_TRUE(Open(manager->mainMenu));
}

using WindowField = GameManagerFixture::WindowField;

// One row of the handler table. Pointers to members let a single test body call different handlers
// and look at different windows.
struct HandlerCase {
  const char* name;
  void (AnimationSender::*handler)();
  bool onlineRequired;  // soloFuncionaConConexion
  bool online;
  bool notice;          // the no-connection notice and its log line
  WindowField closes;   // nullptr: nothing closes
  WindowField opens;    // nullptr: nothing opens
};

class MenuHandlerTest : public GameManagerFixture, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(MenuHandlerTest, ClosesOpensOrReportsTheMissingNetwork) {
  const HandlerCase& c = GetParam();
  Launch(Setup());
  world->Step();
  manager->soloFuncionaConConexion = c.onlineRequired;
  world->SetOnline(c.online);
  Enter(manager->mainMenu);
  Animator* click = UiBuilder::Animate(manager->mainMenu.Get());
  world->ClearLog();

  (Sender(manager->mainMenu)->*c.handler)();
  EXPECT_EQ(manager->sinConexion->activeSelf(), c.notice);
  EXPECT_EQ(world->Logged("Error. Check internet connection!"), c.notice);
  EXPECT_EQ(Open(manager->mainMenu), c.closes == nullptr);
  EXPECT_EQ(click->CurrentState() == "OnClick", c.opens != nullptr);
  if (c.opens) {
    EXPECT_NEAR(SecondsUntilOpen(manager->*c.opens), 0.6, step);
  } else {
    world->Advance(1.0);
    // One second exceeds the 0.6 delay of an opening, so a window opened by mistake would be seen.
    // The main menu is passed over because its state was checked above.
    for (auto [field, name] : Windows()) {
      if (field == &GameManager::mainMenu) continue;
      EXPECT_FALSE(Open(manager->*field)) << name;
    }
  }
}

// The rows show that handlers differ in how they treat the network. MoreGames goes on offline when
// onlineRequired is false, the in-game shop shows the notice even then, and the videos handler
// does nothing offline and shows no notice. Row names become part of the test names, so they must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuHandlerTest,
    ::testing::Values(
        HandlerCase{"MoreGamesOnline", &AnimationSender::CompruebaMoreGames, true, true, false, &GameManager::mainMenu,
                    &GameManager::moreGames},
        HandlerCase{"MoreGamesOffline", &AnimationSender::CompruebaMoreGames, true, false, true, nullptr, nullptr},
        HandlerCase{"MoreGamesOfflineAllowed", &AnimationSender::CompruebaMoreGames, false, false, false,
                    &GameManager::mainMenu, &GameManager::moreGames},
        HandlerCase{"ShopOnline", &AnimationSender::CompruebaBotonTienda, true, true, false, &GameManager::mainMenu,
                    &GameManager::shop},
        HandlerCase{"ShopOffline", &AnimationSender::CompruebaBotonTienda, true, false, true, nullptr, nullptr},
        HandlerCase{"InGameShopOffline", &AnimationSender::CompruebaTiendaEnJuego, false, false, true, nullptr, nullptr},
        HandlerCase{"InGameShopOnline", &AnimationSender::CompruebaTiendaEnJuego, false, true, false,
                    &GameManager::mainMenu, &GameManager::shopInGame},
        HandlerCase{"VideosOffline", &AnimationSender::CompruebaVerVideos, true, false, false, nullptr, nullptr},
        HandlerCase{"VideosOnline", &AnimationSender::CompruebaVerVideos, false, true, false, &GameManager::mainMenu,
                    &GameManager::partidaWindow},
        HandlerCase{"PlayOffline", &AnimationSender::CompruebaBotonJugar, true, false, true, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

TEST_F(GameManagerFixture, ThePlayHandlerClosesTheMenuStartsTheGameAndItsMusic) {
  Launch(Setup());
  world->Step();
  manager->musicaPartida = Clip(8.0f);
  world->SetOnline(false);
  manager->soloFuncionaConConexion = false;
  Enter(manager->mainMenu);
  Sender(manager->mainMenu)->CompruebaBotonJugar();
  EXPECT_FALSE(Open(manager->mainMenu));
  EXPECT_TRUE(manager->canStart);
  EXPECT_EQ(manager->musicSource->clip, manager->musicaPartida);
  EXPECT_TRUE(manager->musicSource->isPlaying());
  EXPECT_NEAR(SecondsUntilOpen(manager->partidaWindow), 0.4, step) << "the game window keeps its own delay";
}

// A scene without the quiz (no game manager to host the windows): a window still opens and
// closes, silently, and the menu handlers leave every window where it is.
TEST(WindowsWithoutAGameTest, OpenSilentlyAndTheMenuHandlersDoNothing) {
  HeadlessWorld world;
  AnimationSender* menu = nullptr;
  AnimationSender* other = nullptr;
  AudioSource* own = nullptr;
  world.LoadScene(0, "bare", [&] {
    menu = GameObject::Create("menu")->AddComponent<AnimationSender>();
    other = GameObject::Create("other")->AddComponent<AnimationSender>();
    own = menu->gameObject->AddComponent<AudioSource>();
    own->clip = Clip(0.05f);
  });
  world.Step();
  // Being online rules out the network as the reason why the handlers do nothing.
  world.SetOnline(true);
  menu->PlayAnimation("Entry");
  EXPECT_TRUE(menu->isOpen);
  EXPECT_FALSE(own->isPlaying()) << "no sound switch to allow it";
  for (void (AnimationSender::*handler)() :
       {&AnimationSender::CompruebaMoreGames, &AnimationSender::CompruebaBotonTienda, &AnimationSender::CompruebaBotonJugar,
        &AnimationSender::CompruebaTiendaEnJuego, &AnimationSender::CompruebaVerVideos})
    (menu->*handler)();
  // Longer than the 0.6 second delay the handlers use when there is a manager, so a late opening
  // would show.
  world.Advance(1.0);
  EXPECT_TRUE(menu->isOpen);
  EXPECT_FALSE(other->isOpen);
}
