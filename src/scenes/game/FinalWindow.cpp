// The final-win window, reached once every level is solved: the game's title, a word of
// congratulation, the way back to the menu and the way to play every level again (ResetValues,
// which keeps coins and power-ups, and lives above three). It plays the reward sound as it enters.
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "quiz/WinSelector.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/WindowMoves.h"

void BuildFinalWindow(GameSceneContext& ctx) {
  GameObject* card = ctx.winFinalCard;
  auto* fanfare = ctx.winFinalWindow->AddComponent<AudioSource>();  // played by the window's entry
  fanfare->clip = ctx.sounds.reward;

  Text* title = UiBuilder::Label(card, "finalTitle", "EMBLEMIX", UiLayout::Centered({0, 330}, {820, 140}), 110,
                                 TextAnchor::MIDDLE_CENTER, ctx.palette.primary);
  title->bold = true;
  Outlined(title, ctx.palette, 6.0f);
  title->gameObject->AddComponent<WinSelector>();
  for (int i = -1; i <= 1; ++i) {
    Image* star = UiBuilder::Panel(card, "finalStar" + std::to_string(i + 1),
                                   UiLayout::Centered({float(i) * 200.0f, i == 0 ? 150.0f : 120.0f}, {150, 150}),
                                   {1, 1, 1, 1}, ctx.art.star);
    star->preserveAspect = true;
    star->raycastTarget = false;
    UiBuilder::Animate(star->gameObject);
  }
  BilingualLabel(card, "finalMessage", {"¡Has acertado todos los emblemas! Vuelve pronto: llegarán más.",
                 "You named every emblem! Come back soon: more are on the way."},
                 UiLayout::Centered({0, -90}, {800, 230}), {.size = 50, .color = ctx.palette.ink});

  Ref<GameManager> gm = ctx.manager;
  StyledButton(ctx, card, "finalMenuButton", UiLayout::Centered({0, -340}, {600, 140}),
               [gm] {
                 if (!gm || !GameManager::IsOpen(gm->winFinalWindow)) return;  // once per opening
                 WindowMoves::Move(gm->winFinalWindow, gm->mainMenu);
                 gm->ChangeMusic(gm->musicaMenu);
               },
               {"MENÚ PRINCIPAL", "MAIN MENU"}, {ctx.art.buttonSecondary});
  StyledButton(ctx, card, "finalResetButton", UiLayout::Centered({0, -510}, {600, 140}),
               [gm] {
                 if (!gm || !GameManager::IsOpen(gm->winFinalWindow)) return;  // once per opening
                 gm->ResetValues();
                 WindowMoves::Close(gm->winFinalWindow);
                 gm->SeleccionarCategoria(0);  // straight into level 1
                 gm->ChangeMusic(gm->musicaPartida);
               },
               {"JUGAR DE NUEVO", "PLAY AGAIN"}, {ctx.art.buttonPrimary});
}
