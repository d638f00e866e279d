// The recommended game of the main menu changes at every launch: variants 0, 1, 2, then the
// scene's own arrangement once (the stored 3 goes back to 0), then 1 again.
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "social/Recomendado.h"
#include "support/HeadlessWorld.h"

namespace {
TEST(RecomendadoTest, EachLaunchShowsTheNextVariantAndAnUnknownValueStartsOver) {
  std::optional<MemoryPreferences::Value> stored;
  struct Launch {
    int shown;            // the variant active, or -1: the scene's arrangement (all three on)
    int storedAtQuit;
  };
  for (const Launch& expected : {Launch{0, 1}, Launch{1, 2}, Launch{2, 3}, Launch{-1, 1}, Launch{1, 2}}) {
    HeadlessWorld world;
    if (stored) world.prefs().Put("JuegoRecomendado", *stored);
    std::array<GameObject*, 3> variants{};
    world.LoadScene(1, "menu", [&] {
      auto* pick = GameObject::Create("recommended")->AddComponent<Recomendado>();
      for (size_t i = 0; i < 3; ++i) pick->juegoRedomendado[i] = variants[i] = GameObject::Create("game" + std::to_string(i));
    });
    world.Step();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(variants[size_t(i)]->activeSelf(), expected.shown < 0 || expected.shown == i) << "variant " << i;
    EXPECT_TRUE(world.Logged("el valor del juego es " + std::to_string(expected.shown < 0 ? 0 : expected.shown)));
    Application::Quit();
    world.Step();
    EXPECT_EQ(world.prefs().GetInt("JuegoRecomendado", -1), expected.storedAtQuit);
    stored = *world.prefs().Find("JuegoRecomendado");
  }
}
}  // namespace
