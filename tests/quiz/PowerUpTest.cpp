// The power-ups on the answer board: the bomb and the magnifier from stock, for coins and, with
// neither, the video path (the no-connection notice when offline; nothing until advertising
// exists); which button of each set shows; the controls hidden at one answer left; nothing used
// once the level is solved or only the right answer is left.
#include <set>

#include "quiz/BoardFixture.h"

namespace {
class PowerUpTest : public BoardFixture {
protected:
  // Lets the set buttons follow the stock and coins, and the cards settle after a tap.
  void Settle() { world.Advance(0.3); }
  bool NoConnectionShown() const {
    return sinConexion->activeSelf() && world.Logged("Error. Check internet connection!");
  }
};

struct StockCase {
  const char* label;
  bool bomb;         // the bomb's set, else the magnifier's
  int owned, gold;
  bool online;
  const char* tap;   // the one button of the set that shows
  int ownedAfter, goldAfter;  // right after the use (before the magnifier's answer)
  int flipped;
  bool stored;       // the stock and the coins were written back at once
  bool noConnection;
};

class PowerUpStockTest : public PowerUpTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(PowerUpStockTest, UsesStockThenCoinsThenAsksForAVideo) {
  const StockCase& c = GetParam();
  Play();
  (c.bomb ? gm->bombs : gm->lupa) = c.owned;
  gm->gold = c.gold;
  world.SetOnline(c.online);
  world.prefs().DeleteKey("bombs");
  world.prefs().DeleteKey("lupa");
  world.prefs().DeleteKey("gold");
  world.Step();

  world.Tap(c.tap);
  EXPECT_EQ(c.bomb ? gm->bombs : gm->lupa, c.ownedAfter);
  EXPECT_EQ(gm->gold, c.goldAfter);
  EXPECT_EQ(Flipped(), c.flipped);
  EXPECT_FALSE(CardAnim("1")->isPressed);
  const char* key = c.bomb ? "bombs" : "lupa";
  EXPECT_EQ(world.prefs().HasKey(key), c.stored);
  if (c.stored) {
    EXPECT_EQ(world.prefs().GetInt(key), c.ownedAfter);
    EXPECT_EQ(world.prefs().GetInt("gold", -1), c.goldAfter);
  }
  EXPECT_EQ(NoConnectionShown(), c.noConnection);
  bool used = c.flipped > 0;
  EXPECT_EQ(Spent(), used ? std::vector<std::string>{c.bomb ? "Bomba" : "Lupa"} : std::vector<std::string>{});

  // The magnifier answers for the player half a second later, with the usual reward.
  world.Advance(0.6);
  bool answered = !c.bomb && used;
  EXPECT_EQ(gm->next, answered);
  EXPECT_EQ(gm->gold, c.goldAfter + (answered ? gm->recompensa : 0));
}

INSTANTIATE_TEST_SUITE_P(
    PowerUps, PowerUpStockTest,
    ::testing::Values(StockCase{"bombFromStock", true, 2, 500, true, "bombUse", 1, 500, 1, true, false},
                      StockCase{"bombForCoins", true, 0, 80, true, "bombPay", 0, 0, 1, true, false},
                      StockCase{"bombVideoOnline", true, 0, 79, true, "bombVideo", 0, 79, 0, false, false},
                      StockCase{"bombVideoOffline", true, 0, 79, false, "bombVideo", 0, 79, 0, false, true},
                      StockCase{"lupaFromStock", false, 1, 500, true, "lupaUse", 0, 500, 3, true, false},
                      StockCase{"lupaForCoins", false, 0, 150, true, "lupaPay", 0, 0, 3, true, false},
                      StockCase{"lupaVideoOnline", false, 0, 149, true, "lupaVideo", 0, 149, 0, false, false},
                      StockCase{"lupaVideoOffline", false, 0, 149, false, "lupaVideo", 0, 149, 0, false, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PowerUpTest, EachSetShowsOneButtonByStockAndCoinsWithPriceAndCount) {
  struct Row {
    int owned, gold;
    int shown;  // 0 pay, 1 video, 2 use
  };
  ManagerPowerUp* sets[2] = {bomb->GetComponent<ManagerPowerUp>(), lupa->GetComponent<ManagerPowerUp>()};
  EXPECT_EQ(sets[0]->precio->text, "80");
  EXPECT_EQ(sets[1]->precio->text, "150");
  for (ManagerPowerUp* set : sets) {
    int price = set->Price();
    for (Row row : {Row{1, 0, 2}, Row{3, 10000, 2}, Row{0, price, 0}, Row{-1, price + 1, 0}, Row{0, price - 1, 1}}) {
      SCOPED_TRACE(std::to_string(price) + " owned " + std::to_string(row.owned) + " gold " + std::to_string(row.gold));
      (set->comprarUno ? gm->bombs : gm->lupa) = row.owned;
      gm->gold = row.gold;
      world.Step();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(set->botones[size_t(i)]->activeSelf(), i == row.shown) << i;
      EXPECT_EQ(set->cantidad->text, std::to_string(row.owned));
    }
  }
}

TEST_F(PowerUpTest, TheBombFlipsOneOfTheWrongAnswersInPlayAtRandom) {
  Play();
  gm->bombs = 100;
  gm->health = 100;
  std::set<std::string> chosen;
  for (int round = 0; round < 10; ++round) {
    boardC->test = true;
    Settle();
    boardC->ButtonPresed(Card("2"));
    Settle();
    boardC->DestroyRamdom();
    EXPECT_EQ(Flipped(), 2);
    EXPECT_FALSE(CardAnim("1")->isPressed);
    EXPECT_NE(CardAnim("3")->isPressed, CardAnim("4")->isPressed);
    chosen.insert(CardAnim("3")->isPressed ? "3" : "4");
    EXPECT_TRUE(bomb->activeSelf() && lupa->activeSelf()) << "two answers are still in play";
  }
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(PowerUpTest, TheControlsHideAtOneAnswerLeftAndComeBackAtTheNextLevel) {
  Play();
  gm->bombs = 5;
  gm->health = 5;
  boardC->ButtonPresed(Card("2"));
  Settle();
  boardC->ButtonPresed(Card("3"));
  Settle();
  EXPECT_TRUE(bomb->activeSelf());
  boardC->DestroyRamdom();  // the last wrong answer goes
  EXPECT_EQ(boardC->numeroBotonesEnPantalla, 1);
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_FALSE(lupa->activeSelf());
  EXPECT_TRUE(world.Logged("desactivando comodines-----------------------------------------------"));
  EXPECT_EQ(gm->bombs, 4);

  // With only the right answer in play neither power-up is used.
  Settle();
  gm->lupa = 1;
  boardC->DestroyRamdom();
  boardC->DestroyAll();
  world.Advance(0.6);
  EXPECT_EQ(gm->bombs, 4);
  EXPECT_EQ(gm->lupa, 1);
  EXPECT_FALSE(gm->next);

  gm->NextPhase();
  EXPECT_TRUE(bomb->activeSelf());
  EXPECT_TRUE(lupa->activeSelf());
}

TEST_F(PowerUpTest, TheMagnifierWithFourInPlayLogsFourAndAnswersHalfASecondLater) {
  Play();
  gm->lupa = 1;
  gm->recompensa = 25;
  boardC->DestroyAll();
  EXPECT_TRUE(world.Logged("4"));
  EXPECT_EQ(Flipped(), 3);
  world.Advance(0.45);
  EXPECT_FALSE(gm->next);
  world.Advance(0.1);
  EXPECT_TRUE(gm->next);
  EXPECT_EQ(gm->gold, 25);
  EXPECT_EQ(world.prefs().GetInt("gold", -1), 25);
}

TEST_F(PowerUpTest, TheMagnifierAfterAWrongTapAndABombFlipsTheLastWrongOneAndAnswers) {
  Play();
  gm->bombs = 1;
  gm->lupa = 1;
  boardC->ButtonPresed(Card("2"));
  Settle();
  boardC->DestroyRamdom();
  Settle();
  EXPECT_EQ(Flipped(), 2);
  boardC->DestroyAll();
  EXPECT_TRUE(world.Logged("2"));
  EXPECT_EQ(Flipped(), 3);
  EXPECT_EQ(gm->lupa, 0);
  world.Advance(0.6);
  EXPECT_TRUE(gm->next);
}

TEST_F(PowerUpTest, NothingIsUsedOnceTheLevelIsSolved) {
  Play();
  gm->bombs = 1;
  gm->lupa = 1;
  world.Tap("1");
  boardC->DestroyRamdom();
  boardC->DestroyAll();
  EXPECT_EQ(gm->bombs, 1);
  EXPECT_EQ(gm->lupa, 1);
}

TEST_F(PowerUpTest, AfterTheNoConnectionNoticeTheBombWorksOnceTheNetworkIsBack) {
  Play();
  gm->bombs = 0;
  gm->gold = 0;
  world.SetOnline(false);
  boardC->DestroyRamdom();
  EXPECT_TRUE(NoConnectionShown());
  EXPECT_EQ(Flipped(), 0);

  world.SetOnline(true);
  gm->bombs = 1;
  boardC->DestroyRamdom();
  EXPECT_EQ(gm->bombs, 0);
  EXPECT_EQ(Flipped(), 1);
}
}  // namespace
