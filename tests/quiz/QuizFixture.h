#pragma once
// A small game scene for the win screen, lives, coins, timer and gift wheel tests: the real game
// manager and window coordinator, bare windows (an AnimationSender, no animators, so opening and
// closing are only the flag and the delays), a level table of `levels` rows kept in the store,
// and empty picture files in a temporary assets folder (pictures are resolved, never decoded).
// Row n names its logo "FOTO_00" + ID with ID = n - 1 in three digits, its sponsor "Sponsor<n>"
// (rows listed in `noSponsor` have none) and its link "https://example.com/<n>".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/UiBuilder.h"
#include "quiz/GameManager.h"
#include "support/HeadlessWorld.h"
#include "support/ScopedAssets.h"
#include "support/TempDir.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"

class QuizFixture : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_FALSE(root.empty()); }
  void TearDown() override { world.reset(); }

  static std::string Id(int n) {
    std::string s = std::to_string(n - 1);
    return std::string(3 - std::min<size_t>(3, s.size()), '0') + s;
  }

  void Picture(const std::string& path) {
    auto file = root / "assets" / "Resources" / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).put('\0');
  }

  // Builds the world and the scene; `extra` adds more objects inside the same build.
  void Build(int levels, const std::set<int>& noSponsor = {}, const std::function<void()>& extra = {}) {
    std::string table;
    for (int n = 1; n <= levels; ++n) {
      std::string s = std::to_string(n);
      std::string sponsor = noSponsor.count(n) ? "" : "Sponsor" + s;
      table += (n > 1 ? "\n" : "") + s + ",Pe" + s + ",Pi" + s + ",A" + s + ",B" + s + ",C" + s + ",D" + s +
               ",Explica" + s + "," + sponsor + ",https://example.com/" + s;
      Picture("IMAGENES EMBLEMIX/FOTO_00" + Id(n));
      Picture("CORRECTAS EMBLEMIX/CORRECTO_00" + Id(n));
      if (!sponsor.empty()) Picture("PATROCINIOS/" + sponsor);
    }
    world = std::make_unique<HeadlessWorld>();
    world->prefs().SetString("preguntasEmblemix", table);
    world->prefs().SetInt("Lenguage", 0);
    world->LoadScene(1, "game", [this, extra] {
      canvas = UiBuilder::Canvas("canvas");
      coordinator = GameObject::Create("AnimationManager")->AddComponent<AnimationManager>();
      coordinator->tiempoEntraMenu = 0.0f;
      mainMenu = Window("mainMenu");
      partidaWindow = Window("partidaWindow");
      winWindow = Window("winWindow");
      loseWindow = Window("loseWindow");
      wheel = Window("wheel");
      winFinalWindow = Window("winFinalWindow");
      sinConexion = Window("sinConexion");
      manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
      manager->mainMenu = mainMenu;
      manager->partidaWindow = partidaWindow;
      manager->winWindow = winWindow;
      manager->loseWindow = loseWindow;
      manager->wheel = wheel;
      manager->winFinalWindow = winFinalWindow;
      manager->sinConexion = sinConexion;
      if (extra) extra();
    });
    world->Step();
  }

  GameObject* Window(const std::string& name) {
    GameObject* w = UiBuilder::Node(canvas, name, UiLayout::Fill());
    w->AddComponent<AnimationSender>();
    return w;
  }
  static AnimationSender* Sender(GameObject* w) { return w->GetComponent<AnimationSender>(); }
  static bool Open(GameObject* w) { return Sender(w)->isOpen; }
  // Opens w at once, as a finished OpenWindow would.
  static void Enter(GameObject* w) {
    w->SetActive(true);
    Sender(w)->PlayAnimation("Entry");
  }
  static void Leave(GameObject* w) { Sender(w)->PlayAnimation("Exit"); }

  TempDir scratch{"emblemix-quiz"};
  std::filesystem::path root = scratch.path();
  ScopedAssets assets{(root / "assets").string()};
  std::unique_ptr<HeadlessWorld> world;
  GameObject* canvas = nullptr;
  AnimationManager* coordinator = nullptr;
  GameManager* manager = nullptr;
  GameObject *mainMenu = nullptr, *partidaWindow = nullptr, *winWindow = nullptr, *loseWindow = nullptr,
             *wheel = nullptr, *winFinalWindow = nullptr, *sinConexion = nullptr;
};
