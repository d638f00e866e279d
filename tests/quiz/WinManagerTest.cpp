// The win screen and the level advance: what SetUp shows (pictures by mode, explanation by the
// stored language, sponsor by the remote mode), when SiguientePregunta opens which window and
// advances the level, the gift window's frequency, the last level, no network, a double tap;
// and the three small labels (share panel, level number, title).
#include <gtest/gtest.h>

#include "config/RemoteConfigMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/HeartAnimations.h"
#include "quiz/LevelCounter.h"
#include "quiz/QuizFixture.h"
#include "quiz/WheelHelper.h"
#include "quiz/WinManager.h"
#include "quiz/WinSelector.h"
#include "quiz/shareWindow.h"
#include "social/AbrirApp.h"

namespace {
// A null sprite becomes "(none)", so a picture that was not set fails as a readable name mismatch
// instead of a null dereference.
std::string SpriteName(const SpritePtr& s) { return s ? s->name : "(none)"; }

// Tests call BuildWin first, since win, wheelHelper and the windows' contents are created there,
// then Solved to open the win screen on a level. After that they press SiguientePregunta and move
// time with world->Advance or world->Step, because the level advance and the next window come with
// a delay.
class WinManagerTest : public QuizFixture {
protected:
  // The objects are added in the callback handed to Build, which can already use winWindow, wheel
  // and manager. For remoteTest, "none" means that no RemoteConfigMain is created, while an empty
  // string creates one whose mode is empty; the sponsor cases need both.
  void BuildWin(int levels, const std::set<int>& noSponsor = {}, const std::string& remoteTest = "none") {
    Build(levels, noSponsor, [this, remoteTest] {
      if (remoteTest != "none") {
        remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
        remote->SetEnabled(false);  // its values are the test's, not fetched
        remote->test = remoteTest;
      }
      GameObject* card = UiBuilder::Node(winWindow, "winCard", UiLayout::Fill());
      win = card->AddComponent<WinManager>();
      manager->controladorWin = win;
      win->camiseta = UiBuilder::Panel(card, "logo", UiLayout::Fill(), {1, 1, 1, 1})->gameObject;
      win->iconoVerdadero = UiBuilder::Panel(card, "icon", UiLayout::Fill(), {1, 1, 1, 1});
      win->numero = UiBuilder::Label(card, "number", "", UiLayout::Fill());
      win->padreExplicacion = UiBuilder::Node(card, "explanation", UiLayout::Fill());
      // The label starts with a text of its own, so the explanation check passes only if SetUp
      // really writes it.
      win->textoExplicacion = UiBuilder::Label(win->padreExplicacion.Get(), "text", "before", UiLayout::Fill());
      win->padreResplandor = UiBuilder::Node(card, "glow", UiLayout::Fill());
      win->objetoTextoTeRecomendamos = UiBuilder::Label(card, "recommend", "", UiLayout::Fill())->gameObject;
      GameObject* sponsor = UiBuilder::Button(card, "sponsorButton", UiLayout::Fill(), nullptr)->gameObject;
      sponsor->AddComponent<AbrirApp>();
      win->botonPatrocinio = sponsor;
      win->iconoPatrocino = UiBuilder::Panel(sponsor, "sponsorIcon", UiLayout::Fill(), {1, 1, 1, 1})->gameObject;
      win->objetoTextoPatrocinio = UiBuilder::Label(sponsor, "sponsorName", "", UiLayout::Fill())->gameObject;
      win->soccer = partidaWindow;
      win->wheel = wheel;
      wheelHelper = UiBuilder::Node(wheel, "wheelRoot", UiLayout::Fill())->AddComponent<WheelHelper>();
    });
    // This runs after Build and so replaces whatever frequency the WinManager took while it was
    // created. A test of that starting value therefore can't use BuildWin.
    win->frecuenciaPremio = manager->frecuenciaRegalo;
  }

  // The level index i was just solved and its win window is open.
  void Solved(int i) {
    // Levels are counted from 0 here, so Solved(1) stands for the second level. The next flag
    // marks it as solved, and the level advance clears it again.
    manager->preguntaActual = i;
    manager->next = true;
    win->SetUp();
    Enter(winWindow);
  }

  Image* Logo() const { return win->camiseta->GetComponent<Image>(); }
  GameObject* Sponsor() const { return win->botonPatrocinio.Get(); }

  // Stays null unless BuildWin was given a remote mode.
  RemoteConfigMain* remote = nullptr;
  WinManager* win = nullptr;
  WheelHelper* wheelHelper = nullptr;
};

TEST_F(WinManagerTest, TheGameManagersSwitchesShowTheSolvedLogoTwiceWithTheExplanation) {
  BuildWin(3);
  ASSERT_TRUE(win->correctaEsSolucion);  // set by the game manager on creation
  Solved(1);
  EXPECT_EQ(SpriteName(Logo()->sprite), "CORRECTO_00001");
  EXPECT_EQ(SpriteName(win->iconoVerdadero->sprite), "CORRECTO_00001");
  // Index 1 is the second entry: its pictures end in 00001, counted from 0, while its explanation
  // is "Explica2", counted from 1.
  EXPECT_EQ(win->numero->text, (*manager->questionsList)[1].correcta);
  EXPECT_EQ(win->textoExplicacion->text, "Explica2");
  EXPECT_TRUE(win->padreExplicacion->activeSelf());
  EXPECT_FALSE(win->padreResplandor->activeSelf());
}

TEST_F(WinManagerTest, PictureModes) {
  struct Case {
    bool icono, solucion;
    std::string logo, icon;
  };
  // With only the solution switch on, both places show the solved logo. With both switches off,
  // the large picture is the photo and the icon is the level picture; the icon switch alone swaps
  // the two. With both on, no picture is assigned.
  const Case cases[] = {
      {false, true, "CORRECTO_00000", "CORRECTO_00000"},
      {false, false, "FOTO_00000", "NIVEL 001_00000"},
      {true, false, "NIVEL 001_00000", "FOTO_00000"},
      {true, true, "earlier", "earlier"},
  };
  // The last part of this path is the sprite name that the second and third rows expect.
  Picture("RESPUESTAS EMBLEMIX/NIVEL 001_00000");
  BuildWin(2);
  auto earlier = std::make_shared<Sprite>(Sprite{"earlier", nullptr});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.icono) + std::to_string(c.solucion));
    // Both pictures are reset for every row; otherwise the last row, which expects them untouched,
    // would see what the row before it left.
    Logo()->sprite = win->iconoVerdadero->sprite = earlier;
    win->correctaEsIcono = c.icono;
    win->correctaEsSolucion = c.solucion;
    win->SetUp();
    EXPECT_EQ(SpriteName(Logo()->sprite), c.logo);
    EXPECT_EQ(SpriteName(win->iconoVerdadero->sprite), c.icon);
  }
}

TEST_F(WinManagerTest, TheExplanationFollowsTheStoredLanguageAndTheSwitchesHideThePanels) {
  BuildWin(2);
  (*manager->questionsList)[0].textoExplica = {"Explicación", "Explanation"};
  // One rule with every other text: any stored value but 0 is English.
  const std::pair<int, std::string> cases[] = {{0, "Explicación"}, {1, "Explanation"}, {2, "Explanation"}};
  for (const auto& [language, shown] : cases) {
    world->prefs().SetInt("Lenguage", language);
    // Languages 1 and 2 expect the same text, so without this reset the row for 2 would pass on
    // the text left by the row for 1.
    win->textoExplicacion->text = "left";
    win->SetUp();
    EXPECT_EQ(win->textoExplicacion->text, shown) << "Lenguage " << language;
  }
  // Both switches mean "remove": true hides the explanation panel, false lets the glow show. Each
  // is set to the opposite of what the first test sees.
  win->quitarExplicacion = true;
  win->quitarObjetoResplandor = false;
  win->SetUp();
  EXPECT_FALSE(win->padreExplicacion->activeSelf());
  EXPECT_TRUE(win->padreResplandor->activeSelf());
}

TEST_F(WinManagerTest, PastTheLastLevelSetUpChangesNothing) {
  BuildWin(2);
  win->textoExplicacion->text = "kept";
  // Two levels have the indices 0 and 1, so 2 is the first index with no question behind it.
  manager->preguntaActual = 2;
  win->SetUp();
  EXPECT_EQ(win->textoExplicacion->text, "kept");
  EXPECT_EQ(Logo()->sprite, nullptr);
}

// The name and link are compared only when shown is true, so the hidden rows leave them empty.
struct SponsorCase {
  std::string mode;
  std::set<int> noSponsor;
  bool shown;
  std::string name, link;
};

class WinSponsorTest : public WinManagerTest, public ::testing::WithParamInterface<SponsorCase> {};

TEST_P(WinSponsorTest, SponsorByRemoteMode) {
  const SponsorCase& c = GetParam();
  BuildWin(4, c.noSponsor, c.mode);
  // Index 2 is level 3. Mode "patrocinio" then gives that level's own sponsor, Sponsor3, while
  // "patrocinioUnico" gives Sponsor1 whatever level was solved here. The noSponsor sets count
  // levels from 1, so {3} and {1} take away exactly the icon each mode would use.
  Solved(2);
  EXPECT_EQ(win->muestraPatrocinio, c.shown);
  EXPECT_EQ(Sponsor()->activeSelf(), c.shown);
  EXPECT_EQ(win->objetoTextoTeRecomendamos->activeSelf(), c.shown);
  if (!c.shown) return;
  EXPECT_EQ(win->objetoTextoPatrocinio->GetComponent<Text>()->text, c.name);
  EXPECT_EQ(SpriteName(win->iconoPatrocino->GetComponent<Image>()->sprite), c.name);
  EXPECT_EQ(win->urlPatrocinio, c.link);
  EXPECT_EQ(Sponsor()->GetComponent<AbrirApp>()->direccionUrl, c.link);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WinSponsorTest,
    ::testing::Values(SponsorCase{"patrocinio", {}, true, "Sponsor3", "https://example.com/3"},
                      SponsorCase{"patrocinioUnico", {}, true, "Sponsor1", "https://example.com/1"},
                      SponsorCase{"", {}, false, "", ""},
                      SponsorCase{"none", {}, false, "", ""},  // no remote configuration at all
                      // A level without a sponsor icon shows no sponsor (and the window still opens).
                      SponsorCase{"patrocinio", {3}, false, "", ""},
                      SponsorCase{"patrocinioUnico", {1}, false, "", ""}));

TEST_F(WinManagerTest, NextClosesAtOnceOpensTheGameAfter04AndAdvancesAfter03) {
  BuildWin(5);
  Solved(1);
  win->SiguientePregunta();
  EXPECT_FALSE(Open(winWindow));
  // The checks sit on both sides of each delay: 0.25 is before the advance at 0.3, 0.25 + 0.07 =
  // 0.32 is after it but before the window at 0.4, and another 0.1 makes 0.42, when the game
  // window is open.
  world->Advance(0.25);
  EXPECT_EQ(manager->preguntaActual, 1);
  EXPECT_TRUE(manager->next);
  world->Advance(0.07);
  EXPECT_EQ(manager->preguntaActual, 2);
  EXPECT_FALSE(manager->next);
  EXPECT_EQ(world->prefs().GetInt("preguntaPartida"), 2);
  EXPECT_FALSE(Open(partidaWindow));
  world->Advance(0.1);
  EXPECT_TRUE(Open(partidaWindow));
  EXPECT_FALSE(Open(wheel));
}

TEST_F(WinManagerTest, ASecondTapWhileTheWindowLeavesDoesNotSkipALevel) {
  BuildWin(5);
  Solved(1);
  win->SiguientePregunta();
  // One frame passes between the taps, far less than the 0.3 after which the level advances. If
  // both taps counted, the level would end at 3 instead of 2.
  world->Step();
  win->SiguientePregunta();
  world->Advance(1.0);
  EXPECT_EQ(manager->preguntaActual, 2);
}

TEST_F(WinManagerTest, OfflineOnlyShowsTheNoConnectionWindow) {
  BuildWin(5);
  Solved(1);
  world->SetOnline(false);
  win->SiguientePregunta();
  // A full second outlasts both delays, so the unchanged level shows that nothing was scheduled,
  // not that it is merely late.
  world->Advance(1.0);
  EXPECT_TRUE(sinConexion->activeSelf());
  EXPECT_TRUE(Open(winWindow));
  EXPECT_EQ(manager->preguntaActual, 1);
  EXPECT_FALSE(Open(partidaWindow));
  // The same button must work once the connection is back: the refused press may not leave the
  // screen blocked as if it were already closing.
  world->SetOnline(true);
  win->SiguientePregunta();
  world->Advance(1.0);
  EXPECT_EQ(manager->preguntaActual, 2);
  EXPECT_TRUE(Open(partidaWindow));
}

TEST_F(WinManagerTest, GiftWindowEveryFrequencyLevelsNeverAfterTheLast) {
  struct Case {
    int levels, frequency, solved;
    bool gift;
  };
  // A gift is due when solved + 1 is a multiple of the frequency: with 10, index 9 gives 10 and
  // index 19 gives 20, but index 10 gives 11. Frequency 0 turns gifts off, and the last level
  // gives none even with frequency 1.
  const Case cases[] = {
      {25, 10, 9, true},  {25, 10, 10, false}, {25, 10, 19, true}, {25, 10, 8, false},
      {25, 1, 0, true},   {25, 1, 7, true},    {25, 0, 9, false},  {25, 0, 0, false},
      {25, 3, 2, true},   {25, 3, 3, false},   {10, 10, 9, false},  // the last level
      {10, 1, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("levels " + std::to_string(c.levels) + " frequency " + std::to_string(c.frequency) + " solved " +
                 std::to_string(c.solved));
    // The fixture is taken down and set up by hand so that each row starts in a fresh world; the
    // framework does this only once per test. BuildWin then replaces the pointers into the old
    // world.
    TearDown();
    SetUp();
    BuildWin(c.levels);
    win->frecuenciaPremio = c.frequency;
    // Kept in step with the frequency, as it is at creation: 10 gives 9, the index of the first
    // gift level. Frequency 0 gives -1, which is no level's index.
    win->ChivatoPremio = c.frequency - 1;
    auto* icon = UiBuilder::Node(wheelHelper->gameObject, "icon", UiLayout::Fill());
    wheelHelper->hearts = {icon};
    Solved(c.solved);
    win->SiguientePregunta();
    // Just past the 0.4 at which the next window opens. The final window takes longer: it is still
    // closed here and is checked again 0.3 later, at 0.75.
    world->Advance(0.45);
    bool last = c.solved == c.levels - 1;
    EXPECT_EQ(Open(wheel), c.gift);
    EXPECT_EQ(Open(partidaWindow), !c.gift && !last);
    EXPECT_EQ(Open(winFinalWindow), false);
    if (last) {
      world->Advance(0.3);
      EXPECT_TRUE(Open(winFinalWindow));
      EXPECT_FALSE(Open(partidaWindow));
      EXPECT_TRUE(world->Logged("fin"));
      // The advance also happens after the last level, so the stored index is one past the end: 10
      // for 10 levels.
      EXPECT_EQ(world->prefs().GetInt("preguntaPartida"), c.levels);
    }
  }
}

TEST_F(WinManagerTest, TheStartingFrequencyComesFromTheRemoteConfiguration) {
  // Calls Build directly because BuildWin would overwrite the frequency under test. Only the two
  // windows are connected, so SetUp also runs here without pictures, labels or a sponsor button.
  Build(30, {}, [this] {
    auto* remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
    remote->SetEnabled(false);
    remote->frecuenciaRegalo = 4;
    win = UiBuilder::Node(winWindow, "winCard", UiLayout::Fill())->AddComponent<WinManager>();
    win->soccer = partidaWindow;
    win->wheel = wheel;
  });
  EXPECT_EQ(win->frecuenciaPremio, 4);
  // 4 - 1 = 3 is the index of the fourth level, so solving index 3 below must already open the
  // gift window.
  EXPECT_EQ(win->ChivatoPremio, 3);
  Solved(3);
  win->SiguientePregunta();
  world->Advance(0.45);
  EXPECT_TRUE(Open(wheel));
}

TEST_F(WinManagerTest, OpeningTheGiftWindowPutsTheWheelIconsBack) {
  BuildWin(25);
  wheelHelper->hearts = {UiBuilder::Node(wheelHelper->gameObject, "icon", UiLayout::Fill())};
  auto* heart = wheelHelper->hearts[0]->AddComponent<HeartAnimations>();
  heart->anim = true;
  Solved(9);
  win->SiguientePregunta();
  // Checked without advancing time: the icons are put back during the press itself, before the
  // gift window appears.
  EXPECT_FALSE(heart->anim);
}

TEST_F(WinManagerTest, SmallLabels) {
  shareWindow* share = nullptr;
  Text *level = nullptr, *title = nullptr;
  // The callback captures by reference because it fills share, level and title, which are used as
  // soon as Build returns.
  Build(4, {}, [&] {
    GameObject* panel = UiBuilder::Node(canvas, "sharePanel", UiLayout::Fill());
    share = panel->AddComponent<shareWindow>();
    share->camiseta = UiBuilder::Panel(panel, "logo", UiLayout::Fill(), {1, 1, 1, 1})->gameObject;
    share->nombre = UiBuilder::Label(panel, "question", "", UiLayout::Fill());
    level = UiBuilder::Label(canvas, "level", "", UiLayout::Fill());
    level->gameObject->AddComponent<LevelCounter>();
    title = UiBuilder::Label(canvas, "title", "", UiLayout::Fill());
    title->gameObject->AddComponent<WinSelector>();
  });
  EXPECT_EQ(shareWindow::instance, share);
  manager->preguntaActual = 2;
  // The share panel is driven by the manager's language field, whereas the explanation test
  // changes the stored preference.
  manager->Lenguage = 1;
  // On this class the call shows the current level and does not advance: index 2 gives photo 00002
  // and the third question's name.
  shareWindow::instance->SiguientePregunta();
  EXPECT_EQ(SpriteName(share->camiseta->GetComponent<Image>()->sprite), "FOTO_00002");
  EXPECT_EQ(share->nombre->text, "Pi3");
  manager->Lenguage = 0;
  share->SetUp();
  EXPECT_EQ(share->nombre->text, "Pe3");
  manager->preguntaActual = 4;  // past the last level: nothing changes
  share->SetUp();
  EXPECT_EQ(share->nombre->text, "Pe3");
  // Back to a valid index before the frame runs; the level label counts from 1, so index 2 reads
  // "LEVEL 3".
  manager->preguntaActual = 2;
  world->Step();
  EXPECT_EQ(level->text, "LEVEL 3");
  EXPECT_EQ(title->text, "EMBLEMIX");
}
}  // namespace
