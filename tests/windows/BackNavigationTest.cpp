// The back key of the game scene: the fixed table row by row, the no-connection guard, the
// rating prompt switching the table off, the per-window exit button, and the two dialogs.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "quiz/GameManager.h"
#include "support/HeadlessWorld.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/BackManager.h"
#include "windows/Disclaimer.h"
#include "windows/ExitWindow.h"
#include "windows/SalirPantalla.h"

namespace {
using WindowField = Ref<GameObject> BackManager::*;

// A game-scene skeleton: the coordinator, a game manager with a music source, and one window
// (an object with an AnimationSender and an animated child) per table entry.
class BackNavigationTest : public ::testing::Test {
protected:
  // The fixture pointers are filled inside the scene callback, so they are usable only after
  // LoadScene has built the scene. The notice stays active through the first frame and is hidden
  // afterwards, so each test begins with the guard off unless it activates the notice itself.
  void SetUp() override {
    world.LoadScene(1, "game", [this] {
      canvas = UiBuilder::Canvas("game");
      GameObject* coordinator = GameObject::Create("animationManager");
      coordinator->AddComponent<AnimationManager>()->tiempoEntraMenu = 1000.0f;
      GameObject* managerObject = GameObject::Create("gameManager");
      game = managerObject->AddComponent<GameManager>();
      game->musicSource = managerObject->AddComponent<AudioSource>();
      notice = UiBuilder::Node(canvas, "sinConexion", UiLayout::Fill());
      back = GameObject::Create("backManager")->AddComponent<BackManager>();
      back->pantSinConexionInternet = notice;
      // The member pointers let one loop fill fourteen fields. Each name takes the size of the
      // list before the new window is added, so the windows run from w0 (mainMenu) to w13
      // (winfinal). A window field added to BackManager that the table uses needs an entry here
      // too, or it stays unset in these tests.
      for (WindowField field : {&BackManager::mainMenu, &BackManager::actualizar, &BackManager::soccer,
                                &BackManager::settings, &BackManager::moreGames, &BackManager::shoop,
                                &BackManager::exitWindow, &BackManager::lose, &BackManager::disclaimer,
                                &BackManager::resetValues, &BackManager::settingsInGame, &BackManager::shoopinGame,
                                &BackManager::rate, &BackManager::winfinal})
        back->*field = Window("w" + std::to_string(windows.size()));
      // The category also goes through Window, so it lands in the windows list and is covered by
      // the loops that close or check every window.
      category = Window("category");
      back->PantallasCategorias = {category};
      mainMusic = std::make_shared<AudioClip>();
      mainMusic->name = "music_menu";
      mainMusic->length = 8.0f;
      back->mainMusic = mainMusic;
      // The button lives inside the rating window, and its counter is how a test sees that the
      // back key was turned into a press of it.
      Button* rateButton = UiBuilder::Button(back->rate.Get(), "rateLater", UiLayout::Centered({0, 0}, {200, 100}),
                                             [this] { ++ratePresses; });
      back->butoonRate = rateButton;
    });
    world.Step();
    notice->SetActive(false);
  }

  // The sender sits on the window itself and the animated part on a child card. The window is also
  // added to the shared list, including those a test creates later, such as "dialog".
  GameObject* Window(const std::string& name) {
    GameObject* window = UiBuilder::Node(canvas, name, UiLayout::Fill());
    window->AddComponent<AnimationSender>();
    UiBuilder::Animate(UiBuilder::Node(window, name + "Card", UiLayout::Fill(100)));
    windows.push_back(window);
    return window;
  }

  static bool IsOpen(const Ref<GameObject>& window) { return AnimationSender::IsOpen(window.Get()); }
  // Starts the entry straight on the sender, with no delay. The tests run a frame after this and
  // before the key, so components that watch the window can notice that it is open.
  static void Open(const Ref<GameObject>& window) { window->GetComponent<AnimationSender>()->PlayAnimation("Entry"); }

  HeadlessWorld world;
  GameObject* canvas = nullptr;
  GameManager* game = nullptr;
  BackManager* back = nullptr;
  GameObject* notice = nullptr;
  GameObject* category = nullptr;
  AudioClipPtr mainMusic;
  std::vector<GameObject*> windows;
  int ratePresses = 0;
};

// The windows are held as member pointers rather than objects, because the objects belong to one
// test's scene; back->*row.open turns the pointer into that scene's window.
struct Row {
  const char* name;
  WindowField open;
  WindowField parent;  // nullptr: nothing opens
  bool menuMusic;
};

// The rows share one scene, so whatever a row leaves behind must be cleared before the next one.
// SCOPED_TRACE adds the row's name to a failure, since the line number alone would not tell which
// row broke.
TEST_F(BackNavigationTest, EachRowClosesItsWindowAndOpensItsParentAfterFourTenths) {
  const Row rows[] = {
      {"main menu", &BackManager::mainMenu, &BackManager::exitWindow, false},
      {"game window", &BackManager::soccer, &BackManager::mainMenu, true},
      {"settings", &BackManager::settings, &BackManager::mainMenu, false},
      {"more games", &BackManager::moreGames, &BackManager::mainMenu, false},
      {"final win", &BackManager::winfinal, &BackManager::mainMenu, true},
      {"update notice", &BackManager::actualizar, &BackManager::mainMenu, false},
      {"shop", &BackManager::shoop, &BackManager::mainMenu, false},
      {"exit confirmation", &BackManager::exitWindow, &BackManager::mainMenu, false},
      {"disclaimer", &BackManager::disclaimer, &BackManager::settings, false},
      {"reset confirmation", &BackManager::resetValues, &BackManager::settings, false},
      {"in-game settings", &BackManager::settingsInGame, &BackManager::soccer, false},
      {"in-game shop", &BackManager::shoopinGame, &BackManager::soccer, false},
      {"out of lives", &BackManager::lose, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The flags are cleared directly instead of playing the exits. Without this the previous row's
    // parent would still be open: the main menu row leaves the exit window open, and that window
    // has a row of its own which could answer the next press.
    for (GameObject* w : windows) w->GetComponent<AnimationSender>()->isOpen = false;
    // The source is emptied as well, because the checks below compare the clip with null. The game
    // window row leaves the menu music playing, which would make the settings row after it fail.
    game->musicSource->Stop();
    game->musicSource->clip = nullptr;
    const Ref<GameObject>& window = back->*row.open;
    Open(window);
    world.Step();
    EXPECT_TRUE(IsOpen(window)) << "nothing happens without the key";

    world.PressBack();
    if (!row.parent) {
      // Half a second is longer than the 0.4 s opening delay, so a window opened late by mistake
      // would be seen here too.
      world.Advance(0.5);
      EXPECT_TRUE(IsOpen(window));
      for (GameObject* w : windows)
        if (w != window.Get()) {
          EXPECT_FALSE(AnimationSender::IsOpen(w)) << w->name;
        }
      continue;
    }
    const Ref<GameObject>& parent = back->*row.parent;
    // The window closes and the music changes on the press itself; only the parent's opening is
    // delayed.
    EXPECT_FALSE(IsOpen(window));
    EXPECT_EQ(game->musicSource->clip, row.menuMusic ? mainMusic : nullptr);
    EXPECT_EQ(game->musicSource->isPlaying(), row.menuMusic);
    // The two advances bracket the delay: at 0.35 s the parent must still be closed, at 0.45 s it
    // must be open. A change to the delay in BackManager has to be followed here and in the other
    // waits of 0.45 s.
    world.Advance(0.35);
    EXPECT_FALSE(IsOpen(parent)) << "the parent waits 0.4 s";
    world.Advance(0.1);
    EXPECT_TRUE(IsOpen(parent));
    // One press moves one step: the parent that just opened did not close again.
    world.Advance(0.5);
    EXPECT_TRUE(IsOpen(parent));
  }
}

// The key is pressed twice under the same active notice. The main menu row ignores it, even after
// the 0.5 s in which the exit window would have opened, while the category row still closes its
// window, starts the menu music and returns to the menu.
TEST_F(BackNavigationTest, TheNoConnectionNoticeSuspendsTheGuardedRowsButNotTheCategories) {
  notice->SetActive(true);
  Open(back->mainMenu);
  world.Step();
  world.PressBack();
  world.Advance(0.5);
  EXPECT_TRUE(IsOpen(back->mainMenu));
  EXPECT_FALSE(IsOpen(back->exitWindow));

  // The menu was left open by the ignored press. It is closed by hand so that the last check
  // proves the category reopened it.
  back->mainMenu->GetComponent<AnimationSender>()->isOpen = false;
  Open(category);
  world.Step();
  world.PressBack();
  EXPECT_FALSE(AnimationSender::IsOpen(category));
  EXPECT_EQ(game->musicSource->clip, mainMusic);
  world.Advance(0.45);
  EXPECT_TRUE(IsOpen(back->mainMenu));
}

// Starting the music a second time, with the category still open, separates a stop repeated by
// frame from a single stop at the opening, which would let the second start play on.
TEST_F(BackNavigationTest, ACategoryWindowStopsTheMusicEveryFrameWhileOpen) {
  game->ChangeMusic(mainMusic);
  Open(category);
  world.Step(2);
  EXPECT_FALSE(game->musicSource->isPlaying());
  game->ChangeMusic(mainMusic);
  world.Step(2);
  EXPECT_FALSE(game->musicSource->isPlaying()) << "stopped again while the window stays open";
}

TEST_F(BackNavigationTest, TheRatingPromptTakesTheKeyAndTurnsTheTableOffUntilEnabledAgain) {
  Open(back->rate);
  world.Step();
  world.PressBack();
  EXPECT_EQ(ratePresses, 1);
  EXPECT_FALSE(back->IsEnabled());

  // The prompt is closed and an ordinary row is set up, so only the disabled component can explain
  // why the menu stays open.
  back->rate->GetComponent<AnimationSender>()->isOpen = false;
  Open(back->mainMenu);
  world.Step();
  world.PressBack();
  world.Advance(0.5);
  EXPECT_TRUE(IsOpen(back->mainMenu)) << "the table is off";
  EXPECT_FALSE(IsOpen(back->exitWindow));
  EXPECT_EQ(ratePresses, 1);

  // The menu is still open from the ignored press, so enabling the component is enough for the
  // next press to work; the window need not be opened again.
  back->SetEnabled(true);
  world.PressBack();
  world.Advance(0.45);
  EXPECT_TRUE(IsOpen(back->exitWindow));
}

// The test never assigns pantallaPrincipal, and after one frame it holds the object that carries
// the component. estadoPantalla follows the window: 1 while it is open, 0 after its exit, and the
// key presses the button only at 1.
TEST_F(BackNavigationTest, SalirPantallaPressesItsWindowsExitButtonWhileArmed) {
  GameObject* dialog = Window("dialog");
  int presses = 0;
  Button* exitButton = UiBuilder::Button(dialog, "dialogClose", UiLayout::Centered({0, 0}, {100, 100}), [&] { ++presses; });
  auto* salir = dialog->AddComponent<SalirPantalla>();
  salir->botonSalir = exitButton->gameObject;
  world.Step();
  EXPECT_EQ(salir->pantallaPrincipal.Get(), dialog);

  world.PressBack();
  EXPECT_EQ(presses, 0) << "not armed while closed";
  Open(dialog);
  world.Step();
  EXPECT_EQ(salir->estadoPantalla, 1);
  world.PressBack();
  EXPECT_EQ(presses, 1);
  dialog->GetComponent<AnimationSender>()->PlayAnimation("Exit");
  world.Step();
  EXPECT_EQ(salir->estadoPantalla, 0);
}

// The state is driven through three cases: the first window alone arms it (1), the second alone
// leaves it at 1, and both together set it to 0 and disable the component.
TEST_F(BackNavigationTest, SalirPantallaWithBothWindowsOpenSwitchesOffForGood) {
  GameObject* first = Window("first");
  GameObject* second = Window("second");
  auto* salir = first->AddComponent<SalirPantalla>();
  salir->pantallaSecundaria = second;
  Open(first);
  world.Step();
  EXPECT_EQ(salir->estadoPantalla, 1);
  first->GetComponent<AnimationSender>()->isOpen = false;
  Open(second);
  world.Step();
  EXPECT_EQ(salir->estadoPantalla, 1) << "primary closed, secondary open: no change";
  Open(first);
  world.Step();
  EXPECT_FALSE(salir->IsEnabled());
  EXPECT_EQ(salir->estadoPantalla, 0);
  // This leaves only the first window open, the very case that armed the component at the start.
  // Staying at 0 for three frames shows that the switch-off is not undone.
  second->GetComponent<AnimationSender>()->isOpen = false;
  world.Step(3);
  EXPECT_EQ(salir->estadoPantalla, 0);
}

TEST(DialogsTest, DisclaimerCreatesItsKeyAcceptsAndDeclinesByQuitting) {
  HeadlessWorld world;
  Disclaimer* disclaimer = nullptr;
  world.LoadScene(0, "d", [&] { disclaimer = GameObject::Create("d")->AddComponent<Disclaimer>(); });
  // The fallback of -1 tells a missing key from a stored 0, so this proves that the key was
  // created.
  EXPECT_EQ(world.prefs().GetInt("Disclaimer_01", -1), 0);
  disclaimer->Acept();
  EXPECT_EQ(world.prefs().GetInt("Disclaimer_01", -1), 1);
  // A later launch keeps the answer.
  world.LoadScene(0, "d", [&] { disclaimer = GameObject::Create("d")->AddComponent<Disclaimer>(); });
  EXPECT_EQ(world.prefs().GetInt("Disclaimer_01", -1), 1);
  disclaimer->Cancel();
  world.Step();
  EXPECT_TRUE(world.engine().HasQuit());
}

// Cancel is tried first because a quit is not taken back within the test. After Exit the flag is
// still false until the frame has run, so code after the call in the same frame still executes.
TEST(DialogsTest, ExitQuitsAtTheEndOfTheFrameAndCancelDoesNot) {
  HeadlessWorld world;
  ExitWindow* exit = nullptr;
  world.LoadScene(0, "e", [&] { exit = GameObject::Create("e")->AddComponent<ExitWindow>(); });
  exit->Cancel();
  world.Step();
  EXPECT_FALSE(world.engine().HasQuit());
  exit->Exit();
  EXPECT_FALSE(world.engine().HasQuit());
  world.Step();
  EXPECT_TRUE(world.engine().HasQuit());
}
}  // namespace
