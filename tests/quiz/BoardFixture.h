#pragma once
// A small game window around the answer board, in the headless world: a game manager with the
// first three levels of the bundled table, the window coordinator, the game window with the board
// and its four cards, the two power-up sets with their three buttons each, and a win window whose
// WinManager shows the solved logo and the answer name. Art and sounds are the generated assets.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "config/FirebaseEvents.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "quiz/ButtonAnimation.h"
#include "quiz/CorrectasEincorrectas.h"
#include "quiz/GameManager.h"
#include "quiz/ManagerPowerUp.h"
#include "quiz/QuestionPrefab.h"
#include "quiz/WinManager.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingAnalytics.h"
#include "support/ScopedAssets.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"

class BoardFixture : public ::testing::Test {
protected:
  void SetUp() override {
    world.prefs().SetString("preguntasEmblemix", BundledRows(3));
    world.engine().services.Set<AnalyticsService>(analytics);
    Build();
    world.Step();
  }

  // The first n levels of the bundled question table.
  static std::string BundledRows(int n) {
    std::ifstream in(std::string(EMBLEMIX_ASSETS_DIR) + "/content/preguntas.txt", std::ios::binary);
    std::string text, line;
    for (int i = 0; i < n && std::getline(in, line); ++i) text += (i ? "\n" : "") + line;
    return text;
  }

  void Build() {
    Engine& engine = world.engine();
    engine.BeginBuild();
    GameObject::Create("Analytics")->AddComponent<FirebaseEvents>();
    GameObject* prefab = GameObject::Create("Preguntas");
    prefab->AddComponent<QuestionPrefab>();
    gm = GameObject::Create("Manager")->AddComponent<GameManager>();
    gm->preguntasPrefab = prefab;
    windows = GameObject::Create("Windows")->AddComponent<AnimationManager>();

    GameObject* canvas = UiBuilder::Canvas("canvas");
    partida = UiBuilder::Node(canvas, "partidaWindow", UiLayout::Fill());
    partida->AddComponent<AnimationSender>();
    board = UiBuilder::Node(partida, "board", UiLayout::Centered({0, 0}, {615, 615}));
    boardC = board->AddComponent<CorrectasEincorrectas>();
    board->AddComponent<AudioSource>();
    board->AddComponent<GridLayoutGroup>();
    for (int k = 0; k < 4; ++k) {
      // Each card's handler passes the card's own object, as the scene binds it.
      Button* b = UiBuilder::Button(board, std::to_string(k + 1), UiLayout::Centered({}, {300, 300}),
                                    [this, k] { boardC->ButtonPresed(cardSelf[k].Get()); });
      cardSelf[k] = b->gameObject;
      UiBuilder::Animate(b->gameObject);
      GameObject* holder = UiBuilder::Node(b->gameObject, "respuesta", UiLayout::Fill(20));
      Image* picture = UiBuilder::Panel(holder, "icono", UiLayout::Fill(), {1, 1, 1, 1});
      auto* card = b->gameObject->AddComponent<ButtonAnimation>();
      card->icono = picture->gameObject;
      boardC->iconosPosiblesRespuestas.push_back(holder);
    }
    bomb = PowerUpSet(partida, "bomb", true, [this] { boardC->DestroyRamdom(); });
    lupa = PowerUpSet(partida, "lupa", false, [this] { boardC->DestroyAll(); });

    // The win window stays switched off until its first opening, as a window never shown yet.
    win = UiBuilder::Node(canvas, "winWindow", UiLayout::Fill());
    win->SetActive(false);
    win->AddComponent<AnimationSender>();
    GameObject* winContent = UiBuilder::Node(win, "content", UiLayout::Fill());
    winManager = winContent->AddComponent<WinManager>();
    winManager->numero = UiBuilder::Label(winContent, "numero", "", UiLayout::Centered({0, -600}, {400, 100}));
    winManager->camiseta = UiBuilder::Panel(winContent, "camiseta", UiLayout::Centered({}, {500, 500}), {1, 1, 1, 1})
                               ->gameObject;
    sinConexion = UiBuilder::Node(canvas, "sinConexion", UiLayout::Fill());
    coins = UiBuilder::Animate(UiBuilder::Node(canvas, "coins", UiLayout::Centered({0, 900}, {200, 100})));

    boardC->comodinQuitar1 = bomb;
    boardC->comodinVerCorrecto = lupa;
    boardC->winWindown = win;
    boardC->oroHolder = coins;
    boardC->winSound = Resources::LoadAudioClip("Sounds/right");
    boardC->wrongSound = Resources::LoadAudioClip("Sounds/wrong");
    boardC->quitarUno = Resources::LoadAudioClip("Sounds/bomb");
    boardC->quitarTodos = Resources::LoadAudioClip("Sounds/magnifier");
    gm->buttonsRespuestasPadre = board;
    gm->partidaWindow = partida;
    gm->winWindow = win;
    gm->controladorWin = winManager;
    gm->sinConexion = sinConexion;
    engine.EndBuild();
  }

  // A power-up set: a control object with a ManagerPowerUp and its pay / video / use buttons,
  // named "<name>Pay", "<name>Video", "<name>Use", all calling the same power-up.
  GameObject* PowerUpSet(GameObject* parent, const std::string& name, bool comprarUno, std::function<void()> use) {
    float x = comprarUno ? -250.0f : 250.0f;
    GameObject* set = UiBuilder::Node(parent, name, UiLayout::Centered({x, -700}, {400, 160}));
    auto* manager = set->AddComponent<ManagerPowerUp>();
    manager->comprarUno = comprarUno;
    const char* suffixes[3] = {"Pay", "Video", "Use"};
    for (int i = 0; i < 3; ++i)
      manager->botones[size_t(i)] = UiBuilder::Button(set, name + suffixes[i], UiLayout::Fill(), use)->gameObject;
    manager->precio = UiBuilder::Label(manager->botones[0].Get(), name + "Price", "", UiLayout::Fill());
    manager->cantidad = UiBuilder::Label(manager->botones[2].Get(), name + "Count", "", UiLayout::Fill());
    return set;
  }

  // Starts playing as the play button does, and lets the game window open.
  void Play() {
    gm->SeleccionarCategoria(0);
    world.Advance(0.5);
  }

  GameObject* Card(const std::string& name) const { return board->FindChild(name); }
  ButtonAnimation* CardAnim(const std::string& name) const { return Card(name)->GetComponent<ButtonAnimation>(); }
  // The sprite on a card's picture ("" when none).
  std::string PictureOn(const std::string& name) const {
    Image* picture = Card(name)->FindChild("respuesta/icono")->GetComponent<Image>();
    return picture->sprite ? picture->sprite->name : "";
  }
  int Flipped() const {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += CardAnim(std::to_string(k))->isPressed;
    return n;
  }
  std::vector<std::string> LevelStarts() const {
    std::vector<std::string> levels;
    for (const auto& e : analytics->EventsNamed("level_start")) levels.push_back(e.parameters.at(0).value);
    return levels;
  }
  std::vector<std::string> Spent() const {
    std::vector<std::string> items;
    for (const auto& e : analytics->EventsNamed("spend_virtual_currency")) items.push_back(e.parameters.at(0).value);
    return items;
  }
  static bool IsOpen(GameObject* window) { return AnimationSender::IsOpen(window); }

  ScopedAssets assets;
  HeadlessWorld world;
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  GameManager* gm = nullptr;
  AnimationManager* windows = nullptr;
  GameObject* partida = nullptr;
  GameObject* board = nullptr;
  CorrectasEincorrectas* boardC = nullptr;
  GameObject* bomb = nullptr;
  GameObject* lupa = nullptr;
  GameObject* win = nullptr;
  GameObject* sinConexion = nullptr;
  WinManager* winManager = nullptr;
  Animator* coins = nullptr;
  Ref<GameObject> cardSelf[4];
};
