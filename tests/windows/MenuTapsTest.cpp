// The main menu under a player's taps in the real game scene: a move refused for want of a
// connection leaves the menu whole once the notice is closed, and a second tap while a window
// still leaves does nothing, so only one window is ever open.
#include <glm/geometric.hpp>

#include "quiz/PlayedGameFixture.h"

namespace {
class MenuTapsTest : public PlayedGameFixture {};

TEST_F(MenuTapsTest, OfflineTheNoticeLeavesTheMenuWholeAndEveryButtonWorksAfterwards) {
  const char* menuButtons[] = {"playButton", "shopButton", "moreGamesButton", "settingsButton"};
  struct Case {
    const char* button;
    const char* opens;  // once online again
  };
  for (Case c : {Case{"playButton", "partidaWindow"}, Case{"shopButton", "shop"},
                 Case{"moreGamesButton", "moreGames"}}) {
    SCOPED_TRACE(c.button);
    Launch();
    world->Advance(1.0);  // every button has popped in
    world->SetOnline(false);
    world->Tap(c.button);
    EXPECT_TRUE(world->Find("sinConexion")) << "the notice shows";
    world->Advance(1.0);
    world->Tap("noConnectionClose");
    world->Advance(1.0);
    EXPECT_EQ(OpenWindows(), Names{"mainMenu"});
    for (const char* name : menuButtons) {
      EXPECT_NE(world->Tappable(name), nullptr) << name << " is gone";
      EXPECT_NEAR(glm::length(world->Find(name)->transform.localScale), glm::length(glm::vec3(1)), 1e-3) << name;
    }
    world->SetOnline(true);
    world->Tap(c.button);
    world->Advance(1.5);
    EXPECT_EQ(OpenWindows(), Names{c.opens});
  }
}

TEST_F(MenuTapsTest, ASecondTapWhileTheMenuLeavesDoesNothing) {
  struct Case {
    const char* first;  // a menu button, or "back"
    const char* opens;
  };
  for (Case c : {Case{"shopButton", "shop"}, Case{"moreGamesButton", "moreGames"}, Case{"back", "exitWindow"}}) {
    SCOPED_TRACE(c.first);
    Launch();
    world->Advance(1.0);
    if (std::string(c.first) == "back") world->PressBack();
    else world->Tap(c.first);
    world->Step(6);
    ASSERT_NE(world->Find("playButton"), nullptr);
    TapHere("playButton");
    world->Advance(2.0);
    EXPECT_EQ(OpenWindows(), Names{c.opens});
    EXPECT_FALSE(gm->canStart) << "no level was started behind it";
    EXPECT_FALSE(Timer()->tiempoEmpieza) << "no level timer runs behind it";
  }
}
}  // namespace
