// The power-ups' video buttons on the answer board: with no stock and too few coins the button
// asks for a rewarded video, whose payout is the power-up's price in coins, spent at once on the
// power-up itself.
#include "ads/ADManager.h"
#include "quiz/BoardFixture.h"
#include "support/FakeAdvertising.h"

namespace {
class PowerUpVideoTest : public BoardFixture {
protected:
  void SetUp() override {
    BoardFixture::SetUp();
    world.SetOnline(true);
    world.engine().services.Set<AdvertisingService>(ads);
    GameObject::Create("ADManager")->AddComponent<ADManager>();
    world.Advance(1.2);
  }
  int FlippedCards() const {
    int flipped = 0;
    for (int k = 1; k <= 4; ++k)
      if (!Card(std::to_string(k))->GetComponent<Button>()->interactable) ++flipped;
    return flipped;
  }
  std::shared_ptr<FakeAdvertising> ads = std::make_shared<FakeAdvertising>(world.engine().Queue());
};

TEST_F(PowerUpVideoTest, AVideoPaysThePriceAndRunsThePowerUp) {
  struct Case {
    const char* button;
    bool answered;  // the magnifier answers; the bomb flips one wrong card
  };
  for (Case c : {Case{"bombVideo", false}, Case{"lupaVideo", true}}) {
    SCOPED_TRACE(c.button);
    gm->bombs = gm->lupa = 0;
    gm->gold = 10;
    Play();
    ASSERT_TRUE(world.WaitTappable(c.button, 2));
    int shown = ads->rewardedShown;
    world.Tap(c.button);
    ASSERT_EQ(ads->rewardedShown, shown + 1);
    EXPECT_EQ(gm->gold, 10) << "nothing before the video pays";
    ads->CloseRewarded(true);
    world.Step();
    EXPECT_EQ(gm->gold, 10) << "the coins paid went on the power-up";
    world.Advance(0.7);
    if (c.answered) EXPECT_TRUE(gm->next);
    else EXPECT_EQ(FlippedCards(), 1);
  }
}
}  // namespace
