// Media lists: parts shown only inside the visible band, the list rebuilt at every opening and
// cleared when the main screen closes, scroll positions put back, the shuffles, the video
// window's log lines and the jokes file written once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>


#include "ads/ADManager.h"
#include "mediaboard/BarajaBotones.h"
#include "mediaboard/BotonFxDirect.h"
#include "mediaboard/BotonesCategorias.h"
#include "mediaboard/ControlaVerBotonesScroll.h"
#include "mediaboard/DestruyeScroll.h"
#include "mediaboard/GeneraBotonesMemes.h"
#include "mediaboard/InstaciaScroll.h"
#include "mediaboard/MediaBoard.h"
#include "mediaboard/ModificadorBoton.h"
#include "mediaboard/OnClickVideoBoton.h"
#include "mediaboard/PosicionScrollInicial.h"
#include "mediaboard/ToTextFile.h"
#include "mediaboard/UltimaPosicionScrollVertical.h"
#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "support/FakeAdvertising.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"
#include "windows/AnimationSender.h"

namespace {
// A list content with buttons at the given local positions, each with one part to show.
struct List {
  ControlaVerBotonesScroll* view = nullptr;
  std::vector<GameObject*> parts;
};

// Builds one "content" object with a button b0, b1, ... per entry of at. Each button carries a
// ModificadorBoton whose objetosActivar holds only its "picture" child, so a test reads whether
// the view shows button i from parts[i]->activeSelf(). The indexes of parts follow those of at.
// The vertical limits are not set here, so the vertical tests run on the component's defaults.
List BuildList(HeadlessWorld& world, ControlaVerBotonesScroll::OPTIMIZA mode, const std::vector<glm::vec2>& at,
               bool partsShown = true) {
  List list;
  world.LoadScene(60, "list", [&] {
    GameObject* content = GameObject::Create("content");
    list.view = content->AddComponent<ControlaVerBotonesScroll>();
    list.view->optimizaEl = mode;
    // The tests count on this half second: 0.4 s must still be before the start and 0.6 s or 0.7 s
    // after it.
    list.view->tiempoEmpieza = 0.5f;
    list.view->limiteIzquierdoScroll = -3.0f;  // the scene's limits; the defaults are crossed
    list.view->limiteDerechoScroll = 3.0f;
    for (size_t i = 0; i < at.size(); ++i) {
      GameObject* b = GameObject::Create("b" + std::to_string(i), content);
      b->transform.localPosition = {at[i].x, at[i].y, 0.0f};
      GameObject* part = GameObject::Create("picture", b);
      part->SetActive(partsShown);
      // The view switches the objects in this list and not the button itself, so the button stays
      // active while its picture is hidden.
      b->AddComponent<ModificadorBoton>()->objetosActivar = {part};
      list.parts.push_back(part);
    }
  });
  return list;
}

// The four heights sit on and just past both limits. 3.0 and -3.0 must count as inside, 3.01 and
// -3.01 as outside, so a strict comparison in the view would fail here.
TEST(ScrollListTest, VerticalBandIsInclusiveAndWaitsForTheStartDelay) {
  HeadlessWorld world;
  List list = BuildList(world, ControlaVerBotonesScroll::ALTO, {{0, 3.0f}, {0, 3.01f}, {0, -3.0f}, {0, -3.01f}});
  world.Advance(0.4);
  EXPECT_TRUE(list.view->botonesEnPantalla.empty());
  // This button is outside the band, yet its part still has the look it was built with, because
  // nothing may be hidden before the delay ends.
  EXPECT_TRUE(list.parts[1]->activeSelf());
  world.Advance(0.2);
  world.Step();
  EXPECT_EQ(list.view->botonesEnPantalla.size(), 4u);
  EXPECT_TRUE(list.parts[0]->activeSelf());
  EXPECT_FALSE(list.parts[1]->activeSelf());
  EXPECT_TRUE(list.parts[2]->activeSelf());
  EXPECT_FALSE(list.parts[3]->activeSelf());
  // Scrolling the content moves the band over the buttons.
  list.view->gameObject->transform.localPosition.y = -1.0f;
  // With the content at y = -1 the buttons stand at 2, 2.01, -4 and -4.01. Button 1 has come into
  // the band and button 2 has left it, which shows that the band is measured with the content's
  // own movement included.
  world.Step();
  EXPECT_TRUE(list.parts[1]->activeSelf());
  EXPECT_FALSE(list.parts[2]->activeSelf());
}

// Unlike the vertical mode, the horizontal mode remembers in estadobotonAncho whether a button is
// inside and touches the parts only when that state changes.
TEST(ScrollListTest, HorizontalBandActsOnlyOnEnteringAndLeaving) {
  HeadlessWorld world;
  // b0 starts inside, b1 outside; both parts start hidden as the scene has them.
  List list = BuildList(world, ControlaVerBotonesScroll::ANCHO, {{0, 0}, {5, 0}}, false);
  world.Advance(0.7);
  EXPECT_TRUE(list.parts[0]->activeSelf());   // entered (state 0 -> 1)
  EXPECT_FALSE(list.parts[1]->activeSelf());  // never entered: untouched
  list.parts[1]->SetActive(true);             // the scene's own look stays until it first enters
  world.Step();
  EXPECT_TRUE(list.parts[1]->activeSelf());
  // The limits are -3 and 3. Moving the content by -4 puts b0 at x = -4, outside, and b1 at 5 - 4
  // = 1, inside.
  list.view->gameObject->transform.localPosition.x = -4.0f;  // b0 leaves, b1 enters
  world.Step();
  EXPECT_FALSE(list.parts[0]->activeSelf());
  EXPECT_TRUE(list.parts[1]->activeSelf());
  // b1 has its part shown already, set by hand above, so the state is what proves that the entry
  // was noticed.
  EXPECT_EQ(list.parts[1]->GetParent()->GetComponent<ModificadorBoton>()->estadobotonAncho, 1);
}

// Only the first button, at (0, 0), lies in both bands. The second is too high at y = 4 and the
// third too far right at x = 4, so failing one band is enough to hide a part.
TEST(ScrollListTest, CombinedBandsSkipButtonsWithoutAModifier) {
  HeadlessWorld world;
  List list = BuildList(world, ControlaVerBotonesScroll::ALTO_Y_ANCHO, {{0, 0}, {0, 4}, {4, 0}});
  GameObject* plain = nullptr;
  world.Step();
  // This button is added after the first frame but before the delay ends, and the count of 4 below
  // still includes it. The view therefore gathers the content's children when the delay is over,
  // not when the scene loads.
  plain = GameObject::Create("plain", list.view->gameObject);
  world.Advance(0.7);
  EXPECT_EQ(list.view->botonesEnPantalla.size(), 4u);
  EXPECT_TRUE(list.parts[0]->activeSelf());
  EXPECT_FALSE(list.parts[1]->activeSelf());
  EXPECT_FALSE(list.parts[2]->activeSelf());
  // In the combined mode a button inside both bands has state 3, where the purely horizontal mode
  // uses 1.
  EXPECT_EQ(list.parts[0]->GetParent()->GetComponent<ModificadorBoton>()->estadobotonAncho, 3);
  // A child without a ModificadorBoton is counted in the list but has nothing to switch, so it
  // must pass through the frame unchanged and without a crash.
  EXPECT_TRUE(plain->activeSelf());
}

// A window (its open flag read by the list renewal) holding the list's place, and a main screen.
class RenewalTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.LoadScene(60, "renewal", [&] {
      window = GameObject::Create("window");
      window->AddComponent<AnimationSender>();
      main = GameObject::Create("main");
      // The main screen is open from before the first frame, because a closed one makes
      // DestruyeScroll clear the place, which would mix the two effects under test.
      main->AddComponent<AnimationSender>()->isOpen = true;
      GameObject* place = GameObject::Create("place", window);
      // The height of 40 is there to be recognised: a new copy must appear at the place's world
      // position, and the opening test checks its y against this number.
      place->transform.localPosition = {0, 40, 0};
      clearer = place->AddComponent<DestruyeScroll>();
      clearer->pantallaPrincipal = main;
      renewal = window->AddComponent<InstaciaScroll>();
      renewal->posicionScroll = place;
      // The prefab is a function that builds a list below the parent it is given and returns it.
      // Counting its calls shows builds that a later removal would hide from Copies().
      renewal->prefabScroll = [this](GameObject* parent) {
        ++builds;
        GameObject* list = GameObject::Create("list", parent);
        for (int i = 0; i < 3; ++i) GameObject::Create("entry", list);
        return list;
      };
    });
    world.Step();
  }
  void SetOpen(GameObject* w, bool open) { w->GetComponent<AnimationSender>()->isOpen = open; }
  // Counts direct children of the place only, so the three entries inside a list do not add to the
  // number of lists.
  size_t Copies() { return clearer->gameObject->ChildCount(); }

  HeadlessWorld world;
  GameObject* window = nullptr;
  GameObject* main = nullptr;
  DestruyeScroll* clearer = nullptr;
  InstaciaScroll* renewal = nullptr;
  int builds = 0;
};

// Two rounds are needed: the first starts from an empty place, the second with the copy left by
// the first, so only the second proves that opening removes the old list.
TEST_F(RenewalTest, EachOpeningGivesOneFreshCopyAfterThreeTenths) {
  for (int opening = 1; opening <= 2; ++opening) {
    SetOpen(window, true);
    world.Step();
    EXPECT_EQ(Copies(), 0u) << opening;  // the old copy is gone at once
    world.Advance(0.25);
    EXPECT_EQ(Copies(), 0u) << opening;
    // By now 0.35 s have been advanced since the frame of the opening, past the 0.3 s delay, while
    // the 0.25 s before it were still short of it.
    world.Advance(0.1);
    ASSERT_EQ(Copies(), 1u) << opening;
    // The renewal and the clearer must both refer to the copy that is really in the scene, or
    // closing the main screen would act on an object already gone.
    EXPECT_EQ(renewal->scrollTemporal.Get(), clearer->gameObject->GetChild(0));
    EXPECT_EQ(clearer->objetoDestruir.Get(), renewal->scrollTemporal.Get());
    EXPECT_EQ(MediaBoard::WorldPosition(*renewal->scrollTemporal).y, 40.0f);
    // The window has to close before the next round, since the renewal acts on the change from
    // closed to open and not on every frame in which the window is open.
    SetOpen(window, false);
    world.Advance(0.5);
    EXPECT_EQ(Copies(), 1u);  // closing the window alone keeps it
  }
  // One build per opening, although the window stays open for many frames each time.
  EXPECT_EQ(builds, 2);
}

TEST_F(RenewalTest, ClosingTheMainScreenClearsTheList) {
  // Called directly, ApareceScroll builds a copy at once, with no delay and without removing the
  // one before, so two calls leave two lists.
  renewal->ApareceScroll();
  renewal->ApareceScroll();
  ASSERT_EQ(Copies(), 2u);
  SetOpen(main, false);
  world.Step();
  // Both copies go, although scrollTemporal can refer to only one of them: the clearing covers
  // everything below the place.
  EXPECT_EQ(Copies(), 0u);
  // The reference must read as empty once its object is destroyed, so that later code can test it
  // before use.
  EXPECT_FALSE(renewal->scrollTemporal);
  SetOpen(main, true);
  world.Step();
  renewal->ApareceScroll();
  world.Step();
  EXPECT_EQ(Copies(), 1u);  // an open main screen keeps it
}

// Covers two components on one content. PosicionScrollInicial puts back the whole starting
// position once, a tenth of a second after the start. UltimaPosicionScrollVertical saves and
// restores only the height, when asked.
TEST(ScrollPositionTest, InitialPositionReturnsAfterATenthAndLastPositionIsRestored) {
  HeadlessWorld world;
  PosicionScrollInicial* initial = nullptr;
  UltimaPosicionScrollVertical* last = nullptr;
  GameObject* content = nullptr;
  world.LoadScene(60, "positions", [&] {
    GameObject* view = GameObject::Create("view");
    view->transform.localPosition = {0, 100, 0};
    content = GameObject::Create("content", view);
    content->transform.localPosition = {5, 20, 1};
    initial = content->AddComponent<PosicionScrollInicial>();
    last = view->AddComponent<UltimaPosicionScrollVertical>();
    last->contentScroll = content;
    last->activarUltimaPos = true;
  });
  // No frame has run yet, and still the content later returns to y = 20 and not 300, so the
  // starting position is taken while the scene loads.
  content->transform.localPosition.y = 300;  // scrolled before the delay passes
  world.Advance(0.05);
  EXPECT_EQ(content->transform.localPosition.y, 300);
  world.Advance(0.1);
  EXPECT_EQ(content->transform.localPosition, (glm::vec3{5, 20, 1}));

  content->transform.localPosition.y = 70;
  last->UltimaPosicionY();
  // The saved height is in world space: 100 from the parent view plus the local 70.
  EXPECT_FLOAT_EQ(last->ultimaPosY, 170.0f);
  content->transform.localPosition = {9, -50, 2};
  last->ActualizaUltimaPos();
  // Only the height comes back. World 170 under a view at 100 gives local 70 again, while x = 9
  // and z = 2 keep the values set since the save.
  EXPECT_EQ(content->transform.localPosition, (glm::vec3{9, 70, 2}));
  last->activarUltimaPos = false;
  content->transform.localPosition.y = 0;
  // With the flag off the call must do nothing, even though ultimaPosY still holds 170.
  last->ActualizaUltimaPos();
  EXPECT_EQ(content->transform.localPosition.y, 0);
}

// Reads the order from the scene's children, so a shuffle that reordered only its own vector would
// not show here.
std::vector<std::string> Order(const GameObject* content) {
  std::vector<std::string> names;
  for (size_t i = 0; i < content->ChildCount(); ++i) names.push_back(content->GetChild(i)->name);
  return names;
}

// Three objects have 6 orders, so 6000 runs should give about 1000 of each. The standard deviation
// is about 29, which makes the allowed 150 roughly five deviations: wide enough for chance, narrow
// enough to show a strong bias.
TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
  HeadlessWorld world;
  std::map<std::string, int> seen;
  std::vector<GameObject*> objects;
  world.LoadScene(60, "shuffle", [&] {
    for (const char* n : {"a", "b", "c"}) objects.push_back(GameObject::Create(n));
  });
  constexpr int kRuns = 6000;
  for (int run = 0; run < kRuns; ++run) {
    // Each run starts again from a, b, c. Shuffling the result of the run before would blend the
    // runs together and hide a bias.
    std::vector<Ref<GameObject>> entries(objects.begin(), objects.end());
    MediaBoard::Shuffle(entries);
    std::string key;
    for (auto& e : entries) key += e->name;
    ++seen[key];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, 150) << order;
}

// Builds eight entries and one shuffling component, then runs a frame. With memes true that is
// GeneraBotonesMemes, otherwise BarajaBotones with its shuffle switched on. A negative countStart
// leaves the preference unset, and a set one is stored before the scene loads so that the
// component finds it at its start.
GameObject* BuildShuffled(HeadlessWorld& world, bool memes, int countStart) {
  GameObject* content = nullptr;
  if (countStart >= 0) world.prefs().SetInt("CountStart", countStart);
  world.LoadScene(60, "shuffle", [&] {
    content = GameObject::Create("content");
    for (int i = 0; i < 8; ++i) GameObject::Create("e" + std::to_string(i), content);
    GameObject* o = GameObject::Create("shuffler");
    if (memes) {
      o->AddComponent<GeneraBotonesMemes>()->content = content;
    } else {
      auto* b = o->AddComponent<BarajaBotones>();
      b->content = content;
      b->barajarOrden = true;
    }
  });
  world.Step();
  return content;
}

const std::vector<std::string> kInOrder = {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7"};

// A missing CountStart and a stored 0 both mean that the order stays as built, while any of the
// larger values tried here shuffles it. A real shuffle of 8 entries gives back the old order once
// in 40320 times.
TEST(ShuffleTest, ListOrderIsShuffledOnlyAfterTheFirstLaunch) {
  struct Case {
    int countStart;  // -1: key absent
    bool shuffled;
  };
  for (Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{7, true}}) {
    HeadlessWorld world;
    GameObject* content = BuildShuffled(world, false, c.countStart);
    std::vector<std::string> order = Order(content);
    EXPECT_EQ(order != kInOrder, c.shuffled) << c.countStart;
    // Comparing as multisets ignores the order, so this fails only if the shuffle lost or doubled
    // an entry.
    EXPECT_EQ(std::multiset<std::string>(order.begin(), order.end()),
              std::multiset<std::string>(kInOrder.begin(), kInOrder.end()));
    EXPECT_FALSE(world.prefs().HasKey("CountStart") && c.countStart < 0);  // never written
  }
}

// CountStart is absent here, and the strips are shuffled all the same, unlike the list order
// above.
TEST(ShuffleTest, ImageStripsShowANewOrderAtEveryCreation) {
  std::set<std::vector<std::string>> orders;
  for (int creation = 0; creation < 4; ++creation) {
    HeadlessWorld world;
    // Fixed seeds, 100 to 103, make the four orders the same on every run of the test.
    Random::InitState(100 + creation);
    orders.insert(Order(BuildShuffled(world, true, -1)));
  }
  // The set merges equal orders, so a size of 4 means that all four differ.
  EXPECT_EQ(orders.size(), 4u);
  EXPECT_EQ(orders.count(kInOrder), 0u);
}

TEST(VideoButtonTest, EveryOpeningAndClosingOfTheVideoWindowIsLogged) {
  HeadlessWorld world;
  AnimationSender* video = nullptr;
  world.LoadScene(60, "videos", [&] {
    GameObject* w = GameObject::Create("videoWindow");
    // The button is given no pointer to the window, so this tag is the link by which it can find
    // it.
    w->tag = "PANTALLA_VIDEO";
    video = w->AddComponent<AnimationSender>();
    GameObject::Create("videoButton")->AddComponent<OnClickVideoBoton>();
  });
  world.Step();
  auto opened = [&] {
    int n = 0;
    for (auto& line : world.Log()) n += line.text == "SE HA ABIERTO LA PANTALLA DE VIDEO";
    return n;
  };
  for (int i = 1; i <= 2; ++i) {
    video->isOpen = true;
    // The window stays open for three frames and must still add only one line, so the button
    // reacts to the change of the flag and not to its value.
    world.Step(3);
    EXPECT_EQ(opened(), i);
    video->isOpen = false;
    world.Step();
    EXPECT_TRUE(world.Logged("SE HA CERRADO LA PANTALLA DE VIDEO"));
  }
  EXPECT_EQ(world.ErrorCount(), 0);
}

// The counter grows by one per opening, although the window is open for two frames each time and
// also goes through a closing.
TEST(VideoButtonTest, EveryOpeningOfTheVideoWindowAsksForOneInterstitial) {
  HeadlessWorld world;
  AnimationSender* video = nullptr;
  ADManager* ads = nullptr;
  world.LoadScene(60, "videos", [&] {
    // The fake service is registered before the ADManager is created, so it is in place whenever
    // the manager first asks for it.
    world.engine().services.Set<AdvertisingService>(std::make_shared<FakeAdvertising>(world.engine().Queue()));
    ads = GameObject::Create("ADManager")->AddComponent<ADManager>();
    ads->frecuenciaAnuncios = 100;  // counted, never shown
    GameObject* w = GameObject::Create("videoWindow");
    w->tag = "PANTALLA_VIDEO";
    video = w->AddComponent<AnimationSender>();
    GameObject::Create("videoButton")->AddComponent<OnClickVideoBoton>();
  });
  world.Step();
  for (int i = 1; i <= 3; ++i) {
    video->isOpen = true;
    world.Step(2);
    video->isOpen = false;
    world.Step(2);
    EXPECT_EQ(ads->contadorAnuncios, i);
  }
}

// Five objects carry a BotonFxDirect: four direct children and one nested below b0. The inactive
// b1 and the disabled component on b2 drop out, which leaves 3.
TEST(CategoryCountTest, CountsTheActiveSoundButtonsBelowTheContent) {
  HeadlessWorld world;
  BotonesCategorias* categories = nullptr;
  world.LoadScene(60, "categories", [&] {
    GameObject* content = GameObject::Create("content");
    for (int i = 0; i < 4; ++i) GameObject::Create("b" + std::to_string(i), content)->AddComponent<BotonFxDirect>();
    GameObject::Create("nested", content->GetChild(0))->AddComponent<BotonFxDirect>();
    content->GetChild(1)->SetActive(false);
    content->GetChild(2)->GetComponent<BotonFxDirect>()->SetEnabled(false);
    categories = GameObject::Create("categories")->AddComponent<BotonesCategorias>();
    categories->objetoContent = content;
  });
  // No frame has been run, so the count is made while the scene loads, after objetoContent has
  // been set.
  EXPECT_EQ(categories->numeroDeBotones, 3);
  EXPECT_EQ(categories->botones.size(), 3u);
}

// The assets path is global to the process. It is pointed at a temporary folder for each test and
// put back afterwards, so other tests do not write or read there.
class JokesFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved = Application::streamingAssetsPath();
    Application::SetStreamingAssetsPath(dir.string());
  }
  void TearDown() override {
    Application::SetStreamingAssetsPath(saved);
  }
  // Each call loads the scene anew, so a second Run acts like another launch of the program on the
  // same folder.
  void Run(const std::string& text) {
    world.LoadScene(60, "jokes", [&] { GameObject::Create("jokes")->AddComponent<ToTextFile>()->textoToTxt = text; });
    world.Step();
  }
  // Opened as binary to compare the exact bytes. A missing file gives an empty string, which no
  // expected text here equals.
  std::string Read() {
    std::ifstream in(dir / "Chistes" / "Chistes_todo.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  HeadlessWorld world;
  std::string saved;
  TempDir scratch{"emblemix-jokes"};
  // Has to stay below scratch: members are initialised in the order of declaration, and this one
  // reads the path of the other.
  std::filesystem::path dir = scratch.path();
};

TEST_F(JokesFileTest, WrittenWholeOnceAndNeverReplaced) {
  const std::string text = "¿Qué hace un emblema en el gimnasio?\nLogo-pesas.\n";
  Run(text);
  EXPECT_EQ(Read(), text);
  Run("otro texto");
  EXPECT_EQ(Read(), text);
  std::vector<std::string> left;
  for (auto& entry : std::filesystem::directory_iterator(dir / "Chistes")) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"Chistes_todo.txt"});  // no temporary left behind
}

TEST_F(JokesFileTest, FolderThatCannotBeMadeIsAnErrorNotACrash) {
  // A plain file where the folder should be: the folder cannot be made, whoever runs the test.
  std::ofstream(dir / "Chistes") << "in the way";
  // The stream above was a temporary, closed at the end of its statement, so the blocking file is
  // already on disk when the component starts.
  Run("texto");
  EXPECT_GE(world.ErrorCount(), 1);
  std::ifstream in(dir / "Chistes");
  std::string kept;
  std::getline(in, kept);
  // The failed attempt must also leave the file in its way as it was, not delete or overwrite it.
  EXPECT_EQ(kept, "in the way");
}
}  // namespace
