// The out-of-lives window: an empty heart, the way to get lives back and the link to the original
// game (the game manager's `botonEmblemixOriginal`, shown by the remote configuration). As soon as
// lives are back, its CorrectoManager returns the player to the same level.
#include "ads/ADManager.h"
#include "ads/compras.h"
#include "platform/app/Application.h"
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
                 {"Te has quedado sin vidas. Recupera 3 vidas y sigue con este nivel.",
                 "You are out of lives. Get 3 lives back and carry on with this level."},
                 UiLayout::Centered({0, -60}, {800, 220}), {.size = 46, .color = ctx.palette.ink});

  // A rewarded video pays the refill. When no video can be shown while online (no advertising
  // here, or every load failed) the refill is given at once, so a player is never stuck at 0
  // lives; offline the video path opens the no-connection notice. Only at 0 lives, so a second
  // tap while the window leaves gives nothing more.
  Ref<GameManager> manager = gm;
  Ref<compras> shop = ctx.loseWindow->AddComponent<compras>();
  StyledButton(ctx, card, "loseVideoButton", UiLayout::Centered({0, -290}, {780, 150}),
               [manager, shop] {
                 if (!manager || manager->health >= 1 || !shop) return;
                 bool video = ADManager::instance && ADManager::instance->RewardReady();
                 if (video || !Application::IsOnline()) shop->RewardLose();
                 else manager->HealthAnim();
               },
               {"VER VÍDEO: +3 VIDAS", "WATCH VIDEO: +3 LIVES"}, {ctx.art.buttonPrimary, 42});

  ::Button* original = StyledButton(ctx, card, "loseLinkButton", UiLayout::Centered({0, -470}, {780, 130}), nullptr,
                                    {"JUEGA AL EMBLEMIX ORIGINAL", "PLAY THE ORIGINAL EMBLEMIX"},
                                    {ctx.art.buttonSecondary, 38});
  auto* link = original->gameObject->AddComponent<OpenUrl>();
  link->urlLink = gm->urlBotonEmblemixOriginal;
  Ref<OpenUrl> linkRef = link;
  original->onClick.AddListener([linkRef] { if (linkRef) linkRef->AbrirUrl(); });
  gm->botonEmblemixOriginal = original->gameObject;
}
