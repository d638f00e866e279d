// The update notice of the game scene: it opens over the main menu when a newer version is
// published while the game runs; updating opens the store page (the remote update address) and
// quits; the other button returns to the main menu.
#include "platform/ui/Button.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/UpdateWatcher.h"
#include "windows/WindowMoves.h"

void BuildUpdateWindow(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  Ref<GameManager> manager = gm;
  Ref<GameObject> window = gm->update, menu = ctx.BackOf("update");
  GameObject* card = window->FindChild("card");
  if (!card) card = window.Get();
  BilingualLabel(card, "updateMessage", {"Hay una versión nueva de EMBLEMIX en la tienda.",
                 "A new version of EMBLEMIX is in the store."}, UiLayout::Centered({0, 150}, {800, 400}),
                 {.size = 52, .color = ctx.palette.ink});
  StyledButton(ctx, card, "updateGame", UiLayout::Centered({0, -200}, {600, 170}),
               [manager] {
                 if (manager) manager->UpdateGame();
               },
               {"ACTUALIZAR", "UPDATE"}, {ctx.art.buttonPrimary});
  StyledButton(ctx, card, "updateBack", UiLayout::Centered({0, -400}, {600, 170}),
               [window, menu] {
                 WindowMoves::Move(window, menu);
               },
               {"MÁS TARDE", "LATER"}, {ctx.art.buttonSecondary});
  auto* watcher = GameObject::Create("updateWatcher")->AddComponent<UpdateWatcher>();
  watcher->window = window;
  watcher->menu = menu;
}
