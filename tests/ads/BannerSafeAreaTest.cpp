// The banner never covers a control: in the game scene with the desktop house ads, for each of
// the three banner layouts the remote configuration can choose (bottom small, bottom adaptive,
// top small), every window is opened in turn and every control that can be tapped in it, and
// every label, is checked against the rectangle of the banner on the screen.
#include <gtest/gtest.h>

#include "ads/ADManager.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "quiz/GameManager.h"
#include "quiz/GameManagerFixture.h"
#include "support/FakeRemoteConfig.h"
#include "support/GameSceneLaunch.h"
#include "support/ScopedAssets.h"
#include "windows/WindowMoves.h"

namespace {
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const UiRect& r) {
  return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + ")-(" + std::to_string(int(r.max.x)) +
         "," + std::to_string(int(r.max.y)) + ")";
}

class BannerSafeAreaTest : public ::testing::Test {
protected:
  // The game scene with house ads, the server choosing `bannerTipo`, up to the menu and a
  // loaded banner.
  void Launch(int bannerTipo) {
    world = std::make_unique<HeadlessWorld>(1.0f / 30);  // nothing here counts frames
    world->SetOnline(true);
    auto config = std::make_shared<FakeRemoteConfig>();
    config->SetFetchResult({{"bannerTipo", std::to_string(bannerTipo)}});
    world->engine().services.Set<RemoteConfigService>(config);
    world->engine().services.Set<AdvertisingService>(
        std::make_shared<HouseAds>(world->engine().Queue(), std::vector<std::string>{"SILUETIX"}));
    gm = LoadGameScene(*world, {{"YaValorado", 1}});
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(world->WaitTappable("playButton"));
    ASSERT_TRUE(world->AdvanceUntil([&] { return world->Find("adBanner") != nullptr; }, 3));
    world->Advance(1.2);  // the menu settles
  }
  UiRect Banner() const { return world->Find("adBanner")->GetComponent<RectTransform>()->ScreenRect(); }

  // Every active control and label of the window, none under the banner; returns how many.
  int CheckWindow(GameObject* window, const std::string& name) {
    UiSystem::ComputeLayout();
    UiRect banner = Banner();
    int checked = 0;
    auto check = [&](Component* c) {
      auto* rt = c->GetComponent<RectTransform>();
      if (!c->gameObject->activeInHierarchy() || !rt || !rt->IsLaidOut() || rt->EffectiveScale().x == 0) return;
      ++checked;
      EXPECT_FALSE(Overlap(rt->ScreenRect(), banner))
          << name << ": " << c->gameObject->Path() << " at " << Describe(rt->ScreenRect()) << " is under the banner at "
          << Describe(banner);
    };
    for (Selectable* control : window->GetComponentsInChildren<Selectable>()) check(control);
    for (Text* label : window->GetComponentsInChildren<Text>())
      if (!label->text.empty()) check(label);
    return checked;
  }

  ScopedAssets assets;
  std::unique_ptr<HeadlessWorld> world;
  GameManager* gm = nullptr;
};

TEST_F(BannerSafeAreaTest, NoControlOfAnyWindowIsUnderTheBannerAtEitherEdge) {
  for (int tipo : {0, 1, 2}) {
    SCOPED_TRACE("bannerTipo " + std::to_string(tipo));
    Launch(tipo);
    UiRect banner = Banner();
    EXPECT_EQ(tipo == 2, banner.min.y < 1.0f) << "the banner sits at the top only for layout 2";
    EXPECT_GT(banner.Size().y, 100.0f);

    // The game window as the player reaches it: the board laid out, power-ups and corner buttons.
    world->Tap("playButton");
    ASSERT_TRUE(world->AdvanceUntil([&] { return GameManager::IsOpen(gm->partidaWindow) && world->Tappable("1"); }, 5));
    world->Advance(1.0);
    EXPECT_GE(CheckWindow(gm->partidaWindow.Get(), "partidaWindow"), 10);
    for (const char* control : {"settingsInGameButton", "shopInGameButton", "bombUse", "lupaUse", "1", "4"})
      EXPECT_NE(world->Tappable(control), nullptr) << control;

    // Every other window, opened on its own over nothing else.
    for (auto [field, name] : GameManagerFixture::Windows()) {
      const Ref<GameObject>& window = gm->*field;
      if (window == gm->partidaWindow) continue;
      SCOPED_TRACE(name);
      for (auto [other, ignored] : GameManagerFixture::Windows())
        if (GameManager::IsOpen(gm->*other)) WindowMoves::Close(gm->*other);
      gm->health = window == gm->loseWindow ? 0 : 3;  // with lives the out-of-lives window gives way at once
      if (window == gm->sinConexion) gm->ActivarPantallaSinconexión();
      else WindowMoves::OpenAfter(window, 0.0f);
      world->Advance(1.2);
      EXPECT_GT(CheckWindow(window.Get(), name), 0);
      if (window == gm->sinConexion) gm->sinConexion->SetActive(false);
    }
    GameObject* rate = world->Find("rate");
    ASSERT_NE(rate, nullptr);
    WindowMoves::OpenAfter(rate, 0.0f);
    world->Advance(1.2);
    EXPECT_GT(CheckWindow(rate, "rate"), 5);
  }
}
}  // namespace
