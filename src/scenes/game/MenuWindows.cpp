// The menus' secondary windows. Settings, exit, reset, disclaimer and update get their controls
// with the settings work; until then each shows its title, a line of text and a way back.
// The shops and the more-games list show what they will hold.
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
  GameObject* settings = gm->settings.Get();

  Message(ctx, settings, "Idioma, música y sonido.", "Language, music and sound.");
  Placeholder(ctx, settings, menu);
  Message(ctx, gm->settingsInGame.Get(), "Idioma, música y sonido.", "Language, music and sound.");
  Placeholder(ctx, gm->settingsInGame.Get(), game);
  Message(ctx, gm->shop.Get(), "Consigue vidas, bombas y lupas.", "Get lives, bombs and magnifiers.");
  Placeholder(ctx, gm->shop.Get(), menu);
  Message(ctx, gm->shopInGame.Get(), "Consigue vidas, bombas y lupas.", "Get lives, bombs and magnifiers.");
  Placeholder(ctx, gm->shopInGame.Get(), game);
  Message(ctx, gm->moreGames.Get(), "Otros juegos de EMBLEMIX STUDIO.", "More games from EMBLEMIX STUDIO.");
  Placeholder(ctx, gm->moreGames.Get(), menu);
  Message(ctx, gm->exitWindow.Get(), "¿Seguro que quieres salir?", "Do you really want to quit?");
  Placeholder(ctx, gm->exitWindow.Get(), menu);
  Message(ctx, gm->resetearValores.Get(), "Volverás al primer nivel.", "You will go back to the first level.");
  Placeholder(ctx, gm->resetearValores.Get(), settings);
  Message(ctx, gm->disclaimer.Get(), "Todos los emblemas de este juego son inventados.",
          "Every emblem in this game is made up.");
  Placeholder(ctx, gm->disclaimer.Get(), settings);
  Message(ctx, gm->disclaimerFirstTime.Get(), "Todos los emblemas de este juego son inventados.",
          "Every emblem in this game is made up.");
  Placeholder(ctx, gm->disclaimerFirstTime.Get(), menu);
  Message(ctx, gm->update.Get(), "Hay una versión nueva del juego.", "A new version of the game is out.");
  Placeholder(ctx, gm->update.Get(), menu);
}
