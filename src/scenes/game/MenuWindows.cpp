// The shops and the more-games list: until the shop rewards and the cross-promotion list are
// built, each shows its title, what it will hold and a way back.
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"

namespace {
void Message(const GameSceneContext& ctx, GameObject* window, const std::string& spanish, const std::string& english) {
  GameObject* card = window->FindChild("card");
  BilingualLabel(card, "message", spanish, english, UiLayout::Centered({0, 120}, {780, 600}), 50,
                 TextAnchor::MIDDLE_CENTER, ctx.palette.ink);
}
}  // namespace

void BuildMenuWindows(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  GameObject* menu = gm->mainMenu.Get();
  GameObject* game = gm->partidaWindow.Get();

  Message(ctx, gm->shop.Get(), "Consigue vidas, bombas y lupas.", "Get lives, bombs and magnifiers.");
  Placeholder(ctx, gm->shop.Get(), menu);
  Message(ctx, gm->shopInGame.Get(), "Consigue vidas, bombas y lupas.", "Get lives, bombs and magnifiers.");
  Placeholder(ctx, gm->shopInGame.Get(), game);
  Message(ctx, gm->moreGames.Get(), "Otros juegos de EMBLEMIX STUDIO.", "More games from EMBLEMIX STUDIO.");
  Placeholder(ctx, gm->moreGames.Get(), menu);
}
