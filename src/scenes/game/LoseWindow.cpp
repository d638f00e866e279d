// The out-of-lives window: an empty heart, the way to get lives back and the link to the original
// game (the game manager's `botonEmblemixOriginal`, shown by the remote configuration). As soon as
// lives are back, its CorrectoManager returns the player to the same level.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quiz/CorrectoManager.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "social/OpenUrl.h"

void BuildLoseWindow(GameSceneContext& ctx) {
  GameObject* card = ctx.loseCard;
  GameManager* gm = ctx.manager;
  ctx.loseWindow->AddComponent<CorrectoManager>()->gameWindow = ctx.partidaWindow;

  Image* heart = UiBuilder::Panel(card, "loseHeart", UiLayout::Centered({0, 200}, {300, 300}),
                                  {0.55f, 0.55f, 0.6f, 1.0f}, ctx.art.heart);
  heart->preserveAspect = true;
  heart->raycastTarget = false;
  UiBuilder::Animate(heart->gameObject);
  BilingualLabel(card, "loseMessage",
                 "Te has quedado sin vidas. Recupera 3 vidas y sigue con este nivel.",
                 "You are out of lives. Get 3 lives back and carry on with this level.",
                 UiLayout::Centered({0, -60}, {800, 220}), 46, TextAnchor::MIDDLE_CENTER, ctx.palette.ink);

  // Until rewarded videos exist this button pays what the video will pay: three lives. Only at 0
  // lives, so a second tap while the window leaves gives nothing more.
  Ref<GameManager> manager = gm;
  StyledButton(ctx, card, "loseVideoButton", UiLayout::Centered({0, -290}, {780, 150}),
               [manager] { if (manager && manager->health < 1) manager->HealthAnim(); }, "VER VÍDEO: +3 VIDAS",
               "WATCH VIDEO: +3 LIVES", ctx.art.buttonPrimary, 42);

  ::Button* original = StyledButton(ctx, card, "loseLinkButton", UiLayout::Centered({0, -470}, {780, 130}), nullptr,
                                    "JUEGA AL EMBLEMIX ORIGINAL", "PLAY THE ORIGINAL EMBLEMIX",
                                    ctx.art.buttonSecondary, 38);
  auto* link = original->gameObject->AddComponent<OpenUrl>();
  link->urlLink = gm->urlBotonEmblemixOriginal;
  Ref<OpenUrl> linkRef = link;
  original->onClick.AddListener([linkRef] { if (linkRef) linkRef->AbrirUrl(); });
  gm->botonEmblemixOriginal = original->gameObject;
}
