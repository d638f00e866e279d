// Screen tracking: the current screen is registered once per opening, as an edge, only after the
// window system finished loading, with the game window winning a tie; the more-games window logs
// each closing; the no-connection notice is not tracked.
#include "quiz/GameManagerFixture.h"

using Pantalla = GameManager::Pantalla;

class ScreenTrackingTest : public GameManagerFixture {
protected:
  void SetUp() override {
    Launch(Setup().MenuAfter(0.5f));
    world->Step();
  }
  void Loaded() {
    ASSERT_TRUE(world->AdvanceUntil([&] { return coordinator->terminadoDeCargar; }, 3.0));
    world->Step();  // loading ends after the frame's updates; the next frame registers
  }
};

TEST_F(ScreenTrackingTest, NothingIsRegisteredBeforeLoadingThenEveryOpenWindowInOrder) {
  Enter(manager->shop);
  Enter(manager->partidaWindow);
  Enter(manager->settings);
  manager->pant = Pantalla::UPDATE;
  world->Advance(0.5);
  ASSERT_FALSE(coordinator->terminadoDeCargar);
  EXPECT_EQ(manager->pant, Pantalla::UPDATE);
  EXPECT_EQ(manager->estadoPantallaShop, 0);

  Loaded();
  EXPECT_EQ(manager->pant, Pantalla::PARTIDA) << "the game window comes last in the order";
  EXPECT_EQ(manager->estadoPantallaShop, 1);
  EXPECT_EQ(manager->estadoPantallaSettings, 1);
  EXPECT_EQ(manager->estadoPantallaPartida, 1);
  EXPECT_EQ(manager->estadoPantallaMain, 1) << "the menu entered during loading";
}

TEST_F(ScreenTrackingTest, AnOpeningRegistersOnceAndClosingKeepsTheScreen) {
  Loaded();
  Enter(manager->shopInGame);
  world->Step();
  EXPECT_EQ(manager->pant, Pantalla::SHOP_IN_GAME);
  manager->pant = Pantalla::MAIN;  // a window that stays open does not register again
  world->Step(3);
  EXPECT_EQ(manager->pant, Pantalla::MAIN);

  manager->pant = Pantalla::SHOP_IN_GAME;
  Leave(manager->shopInGame);
  world->Step();
  EXPECT_EQ(manager->pant, Pantalla::SHOP_IN_GAME);
  EXPECT_EQ(manager->estadoPantallaShopGame, 0);
  Enter(manager->wheel);
  world->Step();
  EXPECT_EQ(manager->pant, Pantalla::WHEEL_SPINER);
}

TEST_F(ScreenTrackingTest, TheMoreGamesWindowLogsEachClosing) {
  Loaded();
  const std::string closed = "Pantalla moreGames Esta cerrada";
  for (int round = 1; round <= 2; ++round) {
    Enter(manager->moreGames);
    world->Step();
    EXPECT_EQ(manager->pant, Pantalla::MORE_GAMES);
    manager->pant = Pantalla::MAIN;
    Leave(manager->moreGames);
    world->Step(3);
    int count = 0;
    for (const LogLine& line : world->Log()) count += line.text == closed;
    EXPECT_EQ(count, round);
  }
}

TEST_F(ScreenTrackingTest, TheNoConnectionNoticeIsNotTracked) {
  Loaded();
  manager->pant = Pantalla::SHOP;
  Enter(manager->sinConexion);
  world->Step();
  EXPECT_EQ(manager->pant, Pantalla::SHOP);
  EXPECT_EQ(manager->estadoPantallaSinConexion, 0);
}

TEST(PantallaTest, NamesFollowTheValues) {
  EXPECT_STREQ(GameManager::PantallaName(Pantalla::MAIN), "MAIN");
  EXPECT_STREQ(GameManager::PantallaName(Pantalla::SHOP_IN_GAME), "SHOP_IN_GAME");
  EXPECT_STREQ(GameManager::PantallaName(Pantalla::WHEEL_SPINER), "WHEEL_SPINER");
  EXPECT_EQ(int32_t(Pantalla::WIN_FINAL), 10);
}
