// Every window of the game scene, reached by a player's taps, in both languages, with the bundled
// content and with the longest texts the server may send: each label's text fits its box, runs
// into no other label and stands out from what is drawn under it (4.5:1). One table of windows.
// With EMBLEMIX_LAYOUT_SHOTS=DIR every window is also written there as a PNG, for the docs.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ads/ADManager.h"
#include "config/RemoteConfigMain.h"
#include "platform/services/DesktopConsent.h"
#include "platform/services/HouseAds.h"
#include "quiz/GameManager.h"
#include "quiz/Tiempo.h"
#include "scenes/game/GameScene.h"
#include "scenes/startup/StartupScene.h"
#include "support/FakeRemoteConfig.h"
#include "support/HeadlessWorld.h"
#include "support/LayoutCheck.h"
#include "support/ScopedAssets.h"

namespace {
// The bundled table with every question and explanation as long as a served one may be.
std::string LongestTable() {
  const std::string es = "¿Qué emblema lleva el club que ganó la liga de invierno del puerto viejo tras jugar "
                         "cuarenta partidos sin perder ninguno?";
  const std::string en = "Which emblem belongs to the club that won the old harbour's winter league after forty "
                         "matches played without a single loss?";
  const std::string why = "Nació junto al faro del puerto viejo y juega con franjas azules y doradas desde hace "
                          "un siglo entero sin cambiar nunca de colores / It was born beside the old harbour's "
                          "lighthouse and has played in blue and gold stripes for a whole century without ever "
                          "changing its colours";
  std::istringstream lines(ReadBundledContent("preguntas.txt").value_or(""));
  std::string table, line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields(1);
    for (char ch : line)
      if (ch == ',') fields.emplace_back();
      else fields.back().push_back(ch);
    if (fields.size() < 10) continue;
    fields[1] = es;
    fields[2] = en;
    fields[7] = why;
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
    table += (table.empty() ? "" : "\n") + joined;
  }
  return table;
}

const char* LONGEST_GAMES = R"({"crossItems": [
  {"game": "SILUETIX: SOMBRAS DE LAS GRANDES CIUDADES", "urlIcon": "CrossPromo/siluetix", "urlPlayStore": "https://www.example.com/a"},
  {"game": "MAPAMIX: TODOS LOS PAÍSES DEL MUNDO", "urlIcon": "CrossPromo/mapamix", "urlPlayStore": "https://www.example.com/b"},
  {"game": "SONORIX", "urlIcon": "CrossPromo/sonorix", "urlPlayStore": "https://www.example.com/c"},
  {"game": "EMBLEMIX STUDIO: LO MEJOR DE ESTE AÑO", "title": "VÍDEO: ASÍ DIBUJAMOS UN EMBLEMA NUEVO / VIDEO: HOW WE DRAW A NEW EMBLEM",
   "urlIcon": "CrossPromo/studio_reel", "urlPlayStore": "https://www.example.com/v", "videoCode": "studio_reel"}]})";

struct Content {
  const char* name;
  bool longest;
};

// What a launch starts from; by default a returning Spanish player on the first level, with the
// bundled content.
struct Launching {
  int language = 0;          // the stored language
  bool longest = false;      // the server's answer holds the longest texts, and the counts are full
  bool rate = false;         // the launch that asks for a rating
  bool first = false;        // a first launch: the disclaimer comes before the menu
  int level = 0;             // the level the player is on
  bool newVersion = false;   // the server publishes a newer version: the update prompt comes first
  bool consent = false;      // the desktop consent form asks before the menu
};

struct Screen {
  const char* name;
  std::function<void(class ReadableLabelsTest&)> reach;
  Launching launch = {};  // its language and content are the test's
};

class ReadableLabelsTest : public ::testing::Test {
public:
  // From the start-up scene, as the launch says.
  void Launch(const Launching& launch) {
    world = std::make_unique<HeadlessWorld>();
    world->SetOnline(true);
    std::map<std::string, std::string> served = {{"frecuenciaRegalo", "1"},  // the gift wheel after every level
                                                 {"minimoValorar", launch.rate ? "0" : "1000"}};
    if (launch.newVersion) served["version"] = "99.0.0";
    if (launch.longest) {
      served["preguntasEmblemix"] = LongestTable();
      served["cross_promotion"] = LONGEST_GAMES;
    }
    auto remote = std::make_shared<FakeRemoteConfig>();
    remote->SetFetchResult(served);
    world->engine().services.Set<RemoteConfigService>(remote);
    // The desktop's house ads: the banner under every window, the overlays when a row asks.
    world->engine().services.Set<AdvertisingService>(
        std::make_shared<HouseAds>(world->engine().Queue(), std::vector<std::string>{"SILUETIX", "MAPAMIX"}));
    if (launch.consent) {  // on the world's own store, which outlives it here
      std::shared_ptr<PreferencesStore> store(std::shared_ptr<PreferencesStore>{}, &world->prefs());
      world->engine().services.Set<ConsentService>(std::make_shared<DesktopConsent>(world->engine().Queue(), store));
    }
    GameScene::Register(world->engine());
    if (!launch.first) world->prefs().SetInt("Disclaimer_01", 1);
    world->prefs().SetInt("Lenguage", launch.language);
    world->prefs().SetInt("preguntaPartida", launch.level);
    if (launch.longest) {  // and the largest counts the game keeps
      world->prefs().SetInt("gold", GameManager::MAX_COINS);
      world->prefs().SetInt("bombs", GameManager::MAX_STOCK);
      world->prefs().SetInt("lupa", GameManager::MAX_STOCK);
    }
    world->LoadScene(STARTUP_SCENE_INDEX, STARTUP_SCENE_NAME, BuildStartupScene);
    const char* arrival = launch.first        ? "disclaimerAccept"
                          : launch.newVersion ? "updateNow"
                          : launch.consent    ? "consentAccept"
                                              : "playButton";
    ASSERT_TRUE(world->WaitTappable(arrival, 15)) << "the game never came";
    gm = GameManager::instance;
    world->Advance(1.5);
  }
  bool Open(const Ref<GameObject>& window, double seconds = 5.0) {
    return world->AdvanceUntil([&] { return GameManager::IsOpen(window); }, seconds);
  }
  void TapThen(const std::string& button, double settle = 1.5) {
    ASSERT_TRUE(world->WaitTappable(button)) << button;
    world->Tap(button);
    world->Advance(settle);
  }
  void Play() {
    TapThen("playButton", 0.0);
    ASSERT_TRUE(world->WaitTappable("4", 4)) << "the game window never opened";
    world->Advance(1.0);
  }

  // The texts drawn now under a window, by the label's object.
  std::map<const GameObject*, std::string> TextsUnder(const std::string& window) {
    std::map<const GameObject*, std::string> texts;
    UiSystem::ComputeLayout();
    for (const DrawCommand& c : DrawList::Build())
      if (c.kind == DrawCommand::Kind::TEXT && c.object && c.object->Path().find("/" + window + "/") != std::string::npos)
        texts[c.object] = c.text;
    return texts;
  }
  UiRect Rect(const std::string& name) { return world->Find(name)->GetComponent<RectTransform>()->ScreenRect(); }

  ScopedAssets assets;
  std::unique_ptr<HeadlessWorld> world;
  GameManager* gm = nullptr;
};

const Screen kScreens[] = {
    {"main menu", [](ReadableLabelsTest&) {}},
    {"rate", [](ReadableLabelsTest& t) { ASSERT_TRUE(t.Open(t.world->Find("rate"))); }, {.rate = true}},
    {"shop", [](ReadableLabelsTest& t) { t.TapThen("shopButton"); }},
    {"more games", [](ReadableLabelsTest& t) {
       t.TapThen("moreGamesButton");
       ASSERT_TRUE(t.world->WaitTappable("crossPromo4"));
       t.world->Advance(1.0);
     }},
    {"video window", [](ReadableLabelsTest& t) {
       t.TapThen("moreGamesButton");
       t.TapThen("crossPromo4");
     }},
    {"settings", [](ReadableLabelsTest& t) { t.TapThen("settingsButton"); }},
    {"start again", [](ReadableLabelsTest& t) {
       t.TapThen("settingsButton");
       t.TapThen("resetButton");
     }},
    {"notice", [](ReadableLabelsTest& t) {
       t.TapThen("settingsButton");
       t.TapThen("disclaimerButton");
     }},
    {"media board", [](ReadableLabelsTest& t) {
       t.TapThen("settingsButton");
       t.TapThen("mediaBoardButton", 2.0);
     }},
    {"exit", [](ReadableLabelsTest& t) {
       t.world->PressBack();
       t.world->Advance(1.5);
     }},
    {"no connection", [](ReadableLabelsTest& t) {
       t.world->SetOnline(false);
       t.TapThen("playButton");
     }},
    {"level", [](ReadableLabelsTest& t) { t.Play(); }},
    {"level, half the time gone", [](ReadableLabelsTest& t) {
       t.Play();
       Tiempo* timer = t.world->Find("hudTimerFill")->GetComponent<Tiempo>();
       ASSERT_TRUE(t.world->AdvanceUntil([&] { return timer->TimeLeft() <= timer->timerValue * 0.5f; }, 90));
     }},
    {"level after asking for help", [](ReadableLabelsTest& t) {
       t.Play();
       t.TapThen("helpShareButton", 4.0);
     }},
    {"in-game settings", [](ReadableLabelsTest& t) {
       t.Play();
       t.TapThen("settingsInGameButton");
     }},
    {"in-game shop", [](ReadableLabelsTest& t) {
       t.Play();
       t.TapThen("shopInGameButton");
     }},
    {"win", [](ReadableLabelsTest& t) {
       t.Play();
       t.TapThen("1", 2.0);
       ASSERT_TRUE(t.Open(t.gm->winWindow));
     }},
    {"out of lives", [](ReadableLabelsTest& t) {
       t.Play();
       for (const char* wrong : {"2", "3", "4"}) t.TapThen(wrong, 0.5);
       ASSERT_TRUE(t.Open(t.gm->loseWindow));
       t.world->Advance(1.0);
     }},
    {"gift wheel", [](ReadableLabelsTest& t) {
       t.Play();
       t.TapThen("1", 2.0);
       t.TapThen("nextButton", 2.0);
       ASSERT_TRUE(t.Open(t.gm->wheel));
     }},
    {"first launch", [](ReadableLabelsTest&) {}, {.first = true}},
    {"a video for lives", [](ReadableLabelsTest& t) {
       t.TapThen("shopButton");
       t.TapThen("shopVideoButton", 1.0);
       ASSERT_TRUE(t.world->Find("adCountdown")) << "the video shows";
     }},
    {"an interstitial", [](ReadableLabelsTest& t) {
       for (int asked = 0; asked < 30 && !t.world->Find("adGame"); ++asked) {  // the pacing counts requests
         ADManager::instance->ShowInterstitial();
         t.world->Step(2);
       }
       t.world->Advance(1.0);
       ASSERT_TRUE(t.world->Find("adGame")) << "the interstitial shows";
     }},
    {"new version", [](ReadableLabelsTest&) {}, {.newVersion = true}},
    {"consent form", [](ReadableLabelsTest&) {}, {.consent = true}},
    {"a version published while playing", [](ReadableLabelsTest& t) {
       RemoteConfigMain::instance->versionRemote = "99.0.0";
       ASSERT_TRUE(t.Open(t.gm->update));
       t.world->Advance(1.0);
     }},
    {"every level solved", [](ReadableLabelsTest& t) {
       t.Play();
       t.TapThen("1", 2.0);
       t.TapThen("nextButton", 3.0);
       ASSERT_TRUE(t.Open(t.gm->winFinalWindow));
       t.world->Advance(1.0);
     }, {.level = 41}},
    {"gift wheel after a spin", [](ReadableLabelsTest& t) {
       t.Play();
       t.TapThen("1", 2.0);
       t.TapThen("nextButton", 2.0);
       t.TapThen("spinButton", 0.0);
       ASSERT_TRUE(t.world->WaitTappable("wheelContinueButton", 15));
       t.world->Advance(1.0);
     }},
};

TEST_F(ReadableLabelsTest, EveryLabelFitsStandsAloneAndContrasts) {
  for (Content content : {Content{"bundled", false}, Content{"longest served", true}})
    for (int language : {0, 1})
      for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::string(screen.name) + ", " + content.name + (language ? ", English" : ", Spanish"));
        Launching launch = screen.launch;
        launch.language = language;
        launch.longest = content.longest;
        Launch(launch);
        screen.reach(*this);
        if (HasFatalFailure()) return;
        for (const std::string& problem : LayoutCheck::Problems()) ADD_FAILURE() << problem;
        if (const char* dir = std::getenv("EMBLEMIX_LAYOUT_SHOTS")) {
          std::string file = std::string(dir) + "/" + screen.name + (content.longest ? " longest" : "") +
                             (language ? " en" : " es") + ".png";
          std::string error;
          OffscreenSurface surface(1080, 1920);
          EXPECT_TRUE(surface.WriteScenePng(file, error)) << error;
        }
      }
}

// Every word on the sound board follows the language switch: no label keeps its text.
TEST_F(ReadableLabelsTest, TheSoundBoardSpeaksThePlayersLanguage) {
  Launch({});
  TapThen("settingsButton");
  TapThen("mediaBoardButton", 2.0);
  auto spanish = TextsUnder("mediaBoard");
  ASSERT_GT(spanish.size(), 20u);
  gm->ChangeLenguage();
  world->Step(2);
  auto english = TextsUnder("mediaBoard");
  ASSERT_EQ(english.size(), spanish.size());
  for (auto& [label, text] : spanish) EXPECT_NE(english[label], text) << label->Path() << " stays '" << text << "'";
}

// The help ribbon asked for on a level speaks the language the game speaks, and goes away with
// that level.
TEST_F(ReadableLabelsTest, TheHelpRibbonFollowsTheLanguageAndLeavesWithItsLevel) {
  Launch({.language = 1});
  Play();
  TapThen("helpShareButton", 2.0);
  GameObject* ribbon = world->Find("helpRibbonText");
  ASSERT_NE(ribbon, nullptr) << "the ribbon shows after asking";
  EXPECT_EQ(ribbon->GetComponent<Text>()->text, "Help me!");
  gm->ChangeLenguage();
  world->Step(2);
  EXPECT_EQ(ribbon->GetComponent<Text>()->text, "¡Ayúdame!");
  while (!GameManager::IsOpen(gm->partidaWindow)) world->Step();  // the share notice may have taken it
  TapThen("1", 2.0);
  TapThen("nextButton", 2.0);
  if (GameManager::IsOpen(gm->wheel)) {  // this launch gives a gift after every level
    TapThen("spinButton", 0.0);
    TapThen("wheelContinueButton", 2.0);
  }
  ASSERT_TRUE(Open(gm->partidaWindow));
  EXPECT_EQ(gm->preguntaActual, 1);
  EXPECT_EQ(world->Find("helpRibbon"), nullptr) << "the next level shows no ribbon";
}

// After a spin the pointer still marks the prize, and only the prize's icon moves: every caption
// stays on its segment.
TEST_F(ReadableLabelsTest, AfterASpinThePointerAndTheCaptionsStayInPlace) {
  Launch({});
  Play();
  TapThen("1", 2.0);
  TapThen("nextButton", 2.0);
  ASSERT_TRUE(world->WaitTappable("spinButton"));
  std::vector<UiRect> before;
  for (int i = 0; i < 8; ++i) before.push_back(Rect("wheelPrize" + std::to_string(i) + "Label"));
  UiRect pointer = Rect("wheelPointer");
  TapThen("spinButton", 0.0);
  ASSERT_TRUE(world->WaitTappable("wheelContinueButton", 15));
  world->Advance(1.0);
  // The disc turned, so the captions are compared by their distance from its centre.
  glm::vec2 hub = Rect("wheelDisc").Center();
  for (int i = 0; i < 8; ++i) {
    UiRect after = Rect("wheelPrize" + std::to_string(i) + "Label");
    EXPECT_NEAR(glm::length(after.Center() - hub), glm::length(before[size_t(i)].Center() - hub), 1.0f) << i;
  }
  EXPECT_EQ(Rect("wheelPointer").Size(), pointer.Size()) << "the pointer is still shown";
}

// The in-game settings show only the language and audio rows; their card ends below them.
TEST_F(ReadableLabelsTest, TheInGameSettingsCardIsSizedToItsRows) {
  Launch({});
  Play();
  TapThen("settingsInGameButton");
  GameObject* cardObject = world->Find("settingsInGame")->FindChild("card");
  auto rect = [&](const char* name) { return cardObject->FindChild(name)->GetComponent<RectTransform>()->ScreenRect(); };
  UiRect card = cardObject->GetComponent<RectTransform>()->ScreenRect();
  UiRect close = rect("settingsClose");
  UiRect language = rect("languageButton");
  EXPECT_LT(card.max.y - close.max.y, 0.1f * card.Size().y) << "no empty band under the last row";
  EXPECT_LT(language.min.y - card.min.y, 0.3f * card.Size().y) << "the rows start under the title";
}
}  // namespace

