#pragma once
// A small game scene for the game manager, screen tracking and window tests: the real game
// manager, window coordinator and question holder; every window of the manager as a bare window
// (an AnimationSender on a full-screen node, no animators unless a test adds some), a level table
// of `levels` rows kept in the store, and, when asked, a remote-configuration holder whose values
// the test sets before the scene starts. Pictures are absent (levels are built without them).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/RemoteConfigMain.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/UiBuilder.h"
#include "quiz/GameManager.h"
#include "quiz/QuestionPrefab.h"
#include "scenes/game/WindowTable.h"
#include "support/HeadlessWorld.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"

class GameManagerFixture : public ::testing::Test {
public:
  using WindowField = Ref<GameObject> GameManager::*;
  // Every window field of the game manager with the name the scene gives it.
  static std::vector<std::pair<WindowField, const char*>> Windows();

protected:
  struct Setup {
    int levels = 3;
    bool remote = false;
    std::function<void(RemoteConfigMain&)> remoteValues;  // before the scene starts
    std::function<void()> extra;                          // more objects in the same build
    float menuAfter = 0.0f;                               // AnimationManager::tiempoEntraMenu

    Setup& Levels(int n) { levels = n; return *this; }
    Setup& Remote(std::function<void(RemoteConfigMain&)> values = {}) {
      remote = true;
      remoteValues = std::move(values);
      return *this;
    }
    Setup& Extra(std::function<void()> build) { extra = std::move(build); return *this; }
    Setup& MenuAfter(float seconds) { menuAfter = seconds; return *this; }
  };

  static std::string Table(int levels) {
    std::string table;
    for (int n = 1; n <= levels; ++n) {
      std::string s = std::to_string(n);
      table += (n > 1 ? "\n" : "") + s + ",Pe" + s + ",Pi" + s + ",A" + s + ",B" + s + ",C" + s + ",D" + s + ",X" + s +
               ",S" + s + ",https://example.com/" + s;
    }
    return table;
  }

  using Store = std::map<std::string, MemoryPreferences::Value>;
  // Everything the current world's store holds, to start the next launch from.
  Store Snapshot() const {
    Store store;
    for (auto& [key, text] : world->prefs().Entries()) store[key] = *world->prefs().Find(key);
    return store;
  }

  // A fresh world over the given store contents (an earlier run's store, or empty).
  void Launch(const Setup& setup, const Store& store = {}) {
    world.reset();
    world = std::make_unique<HeadlessWorld>(step);
    for (auto& [key, value] : store) world->prefs().Put(key, value);
    if (!world->prefs().HasKey("preguntasEmblemix")) world->prefs().SetString("preguntasEmblemix", Table(setup.levels));
    world->LoadScene(1, "game", [this, setup] {
      if (setup.remote) {
        remote = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigMain>();
        if (setup.remoteValues) setup.remoteValues(*remote);
      }
      canvas = UiBuilder::Canvas("canvas");
      GameObject* holder = GameObject::Create("Preguntas");
      holder->AddComponent<QuestionPrefab>();
      GameObject* coordinatorObject = GameObject::Create("AnimationManager");
      coordinatorObject->tag = "AnimationManager";
      coordinator = coordinatorObject->AddComponent<AnimationManager>();
      coordinator->tiempoEntraMenu = setup.menuAfter;
      GameObject* managerObject = GameObject::Create("Manager");
      manager = managerObject->AddComponent<GameManager>();
      manager->preguntasPrefab = holder;
      manager->musicSource = GameObject::Create("music", managerObject)->AddComponent<AudioSource>();
      manager->soundSource = GameObject::Create("sound", managerObject)->AddComponent<AudioSource>();
      for (auto [field, name] : Windows()) manager->*field = Window(name);
      coordinator->pantallaMenuPrincipal = manager->mainMenu;
      if (setup.extra) setup.extra();
    });
  }


  GameObject* Window(const std::string& name) {
    GameObject* w = UiBuilder::Node(canvas, name, UiLayout::Fill());
    w->AddComponent<AnimationSender>();
    return w;
  }
  static AnimationSender* Sender(const Ref<GameObject>& w) { return w->GetComponent<AnimationSender>(); }
  static bool Open(const Ref<GameObject>& w) { return GameManager::IsOpen(w); }
  // Opens or closes w at once, as a finished OpenWindow or a close would.
  static void Enter(const Ref<GameObject>& w) {
    w->SetActive(true);
    Sender(w)->PlayAnimation("Entry");
  }
  static void Leave(const Ref<GameObject>& w) { Sender(w)->PlayAnimation("Exit"); }
  // Steps until w is open; the seconds it took (a large number when it never opened).
  double SecondsUntilOpen(const Ref<GameObject>& w, double limit = 3.0) {
    double start = Time::timeAsDouble;
    if (!world->AdvanceUntil([&] { return Open(w); }, limit)) return 1e9;
    return Time::timeAsDouble - start;
  }

  float step = 1.0f / 64;  // exact in binary, so waits land on whole frames
  std::unique_ptr<HeadlessWorld> world;
  RemoteConfigMain* remote = nullptr;
  GameObject* canvas = nullptr;
  AnimationManager* coordinator = nullptr;
  GameManager* manager = nullptr;
};

inline std::vector<std::pair<GameManagerFixture::WindowField, const char*>> GameManagerFixture::Windows() {
  std::vector<std::pair<WindowField, const char*>> windows;
  for (const WindowRow& row : WindowTable::Rows())
    if (row.field) windows.emplace_back(row.field, row.name);
  return windows;
}
