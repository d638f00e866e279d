// The reset-progress confirmation: confirming starts the quiz again from level 1 (lives back to 3
// when fewer) and goes back where the window table says (the settings); cancelling only goes back.
#include "platform/ui/Button.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/WindowMoves.h"

void BuildResetWindow(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  Ref<GameManager> manager = gm;
  Ref<GameObject> window = gm->resetearValores, settings = ctx.BackOf("resetearValores");
  GameObject* card = window->FindChild("card");
  if (!card) card = window.Get();
  BilingualLabel(card, "resetMessage", {"Volverás al primer nivel.\nTus monedas y ayudas se quedan contigo.",
                 "You will go back to the first level.\nYour coins and helps stay with you."},
                 UiLayout::Centered({0, 150}, {800, 400}), {.size = 50, .color = ctx.palette.ink});
  StyledButton(ctx, card, "resetConfirm", UiLayout::Centered({0, -200}, {600, 170}),
               [manager, window, settings] {
                 if (manager) manager->ResetValues();
                 WindowMoves::Move(window, settings);
               },
               {"EMPEZAR", "START AGAIN"}, {ctx.art.buttonDanger});
  StyledButton(ctx, card, "resetCancel", UiLayout::Centered({0, -400}, {600, 170}),
               [window, settings] {
                 WindowMoves::Move(window, settings);
               },
               {"CANCELAR", "CANCEL"}, {ctx.art.buttonSecondary});
}
