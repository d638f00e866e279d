// Builds the exit dialog (the game manager's `exitWindow`; its answers are the ExitWindow
// component of windows/): quitting ends the application through its quit (preferences saved,
// analytics flushed); staying goes back to the main menu 0.4 s later.
#include "platform/ui/Button.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/ExitWindow.h"
#include "windows/WindowMoves.h"

void BuildExitWindow(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  Ref<GameObject> window = gm->exitWindow, menu = ctx.BackOf("exitWindow");
  GameObject* card = window->FindChild("card");
  if (!card) card = window.Get();
  Ref<ExitWindow> dialog = window->AddComponent<ExitWindow>();

  BilingualLabel(card, "exitMessage", {"¿Seguro que quieres salir?\nTu progreso está guardado.",
                 "Do you really want to quit?\nYour progress is saved."}, UiLayout::Centered({0, 150}, {780, 400}),
                 {.size = 54, .color = ctx.palette.ink});
  StyledButton(ctx, card, "exitConfirm", UiLayout::Centered({0, -200}, {600, 170}),
               [dialog] {
                 if (dialog) dialog->Exit();
               },
               {"SALIR", "QUIT"}, {ctx.art.buttonDanger});
  StyledButton(ctx, card, "exitCancel", UiLayout::Centered({0, -400}, {600, 170}),
               [dialog, window, menu] {
                 if (dialog) dialog->Cancel();
                 WindowMoves::Move(window, menu);
               },
               {"SEGUIR JUGANDO", "KEEP PLAYING"}, {ctx.art.buttonPrimary, 50});
}
