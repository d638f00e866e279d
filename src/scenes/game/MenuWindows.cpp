// The more-games list: until the cross-promotion list is built, it shows its title, what it
// will hold and a way back. The shops are built in ShopWindows.cpp.
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"

namespace {
void Message(const GameSceneContext& ctx, GameObject* window, const std::string& spanish, const std::string& english) {
  GameObject* card = window->FindChild("card");
  BilingualLabel(card, "message", {spanish, english}, UiLayout::Centered({0, 120}, {780, 600}),
                 {.size = 50, .color = ctx.palette.ink});
}
}  // namespace

void BuildMenuWindows(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;

  Message(ctx, gm->moreGames.Get(), "Otros juegos de EMBLEMIX STUDIO.", "More games from EMBLEMIX STUDIO.");
  Placeholder(ctx, gm->moreGames.Get(), ctx.BackOf("moreGames"));
}
