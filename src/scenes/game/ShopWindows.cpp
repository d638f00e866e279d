// The shop (from the main menu) and the in-game shop: the player's lives, bombs and magnifiers,
// each counting toward a new value as it changes, a video button that pays 3 lives and a bomb,
// and a way back. The video needs the network; offline the button opens the no-connection notice,
// and with no video to show it says so for a few seconds.
#include "ads/ShoopInfo.h"
#include "ads/compras.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/Aviso.h"

namespace {
struct Stock {
  const char* name;
  SpritePtr icon;
  bool hearth, bomb, lupa;
  const char* spanish;  // what is counted
  const char* english;
};

void StockRow(const GameSceneContext& ctx, GameObject* card, const std::string& prefix, const Stock& stock, float x) {
  GameObject* cell = UiBuilder::Node(card, prefix + stock.name, UiLayout::Centered({x, 230}, {260, 320}));
  Image* icon = UiBuilder::Panel(cell, "icon", UiLayout::Centered({0, 60}, {180, 180}), {1, 1, 1, 1}, stock.icon);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Text* label = UiBuilder::Label(cell, "count", "+0", UiLayout::Centered({0, -70}, {260, 80}), 64,
                                 TextAnchor::MIDDLE_CENTER, ctx.palette.ink);
  label->raycastTarget = false;
  label->bold = true;
  BilingualLabel(cell, "what", {stock.spanish, stock.english}, UiLayout::Centered({0, -135}, {260, 50}),
                 {.size = 36, .color = ctx.palette.ink})
      ->raycastTarget = false;
  UiBuilder::Animate(cell);
  cell->AddComponent<ShoopInfo>()->SetSwitches(stock.hearth, stock.bomb, stock.lupa);
}

void Shop(const GameSceneContext& ctx, GameObject* window, GameObject* back) {
  GameObject* card = window->FindChild("card");
  const std::string prefix = window->name;
  const Stock stocks[] = {{"Lives", ctx.art.heart, true, false, false, "vidas", "lives"},
                          {"Bombs", ctx.art.bomb, false, true, false, "bombas", "bombs"},
                          {"Magnifiers", ctx.art.magnifier, false, false, true, "lupas", "magnifiers"}};
  // The counts are what the player has, said above them, so they never read like the offer below.
  BilingualLabel(card, prefix + "StockTitle", {"TIENES", "YOU HAVE"}, UiLayout::Centered({0, 400}, {820, 60}),
                 {.size = 44, .color = ctx.palette.secondaryText})
      ->bold = true;
  float x = -290;
  for (const Stock& stock : stocks) {
    StockRow(ctx, card, prefix, stock, x);
    x += 290;
  }
  auto* actions = window->AddComponent<compras>();
  Ref<compras> shop = actions;
  ::Button* video = StyledButton(ctx, card, prefix + "VideoButton", UiLayout::Centered({0, -120}, {780, 170}),
                                 nullptr,
                                 {"MIRA UN VÍDEO: GANA 3 VIDAS Y 1 BOMBA", "WATCH A VIDEO: GET 3 LIVES AND 1 BOMB"},
                                 {ctx.art.buttonPrimary, 40});
  Ref<GameObject> videoObject = video->gameObject;
  video->onClick.AddListener([shop, videoObject] {
    if (!shop) return;
    shop->RewardDesbloquea(videoObject.Get());
    shop->RewardShop();
  });
  Text* noVideo = BilingualLabel(card, prefix + "NoVideo", {"Ahora no hay vídeo, inténtalo más tarde",
                                 "No video right now, try again later"}, UiLayout::Centered({0, -285}, {860, 80}),
                                 {.size = 40, .color = ctx.palette.ink});
  noVideo->raycastTarget = false;
  actions->avisoSinVideo = noVideo->gameObject->AddComponent<Aviso>();
  noVideo->gameObject->SetActive(false);
  Placeholder(ctx, window, back);
}
}  // namespace

void BuildShopWindows(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  Shop(ctx, gm->shop.Get(), ctx.BackOf("shop"));
  Shop(ctx, gm->shopInGame.Get(), ctx.BackOf("shopInGame"));
}
