// The strip along the top of the game window: the lives on the left (three hearts, or a heart and
// a count above three), the level timer in the middle, the coins on the right with their clink.
// The level timer gives every level 60 seconds; running out sends the player to the menu without
// costing a life or the level, and the level starts again with the full time.
#include <string>

#include "config/StoredKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "quiz/GoldManager.h"
#include "quiz/HearthController.h"
#include "quiz/LevelTimerStarter.h"
#include "quiz/Tiempo.h"
#include "scenes/game/GameSceneParts.h"

namespace {
constexpr int LEVEL_SECONDS = 60;
constexpr float ICON = 96.0f;

// A layout anchored at the left (0), centre (0.5) or right (1) of the strip, middle height.
UiLayout Along(float anchorX, float x, glm::vec2 size, float y = 0.0f) {
  UiLayout l;
  l.anchorMin = l.anchorMax = {anchorX, 0.5f};
  l.position = {x, y};
  l.size = size;
  return l;
}

Image* Icon(GameObject* parent, const std::string& name, const UiLayout& layout, const SpritePtr& art, Color tint) {
  Image* image = UiBuilder::Panel(parent, name, layout, tint, art);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}
}  // namespace

void BuildHud(GameSceneContext& ctx) {
  GameObject* hud = ctx.hud;

  auto* hearts = hud->AddComponent<HearthController>();
  GameObject* three = UiBuilder::Node(hud, "hudHearts", Along(0.0f, 190.0f, {330, ICON}));
  Color empty{0.25f, 0.27f, 0.4f, 0.45f};
  std::vector<Ref<GameObject>>* slots[] = {&hearts->corazon1, &hearts->corazon2, &hearts->corazon3};
  for (int k = 0; k < 3; ++k) {
    UiLayout at = UiLayout::Centered({float(k - 1) * 108.0f, 0.0f}, {ICON, ICON});
    GameObject* full = Icon(three, "hudHeart" + std::to_string(k + 1), at, ctx.art.heart, {1, 1, 1, 1})->gameObject;
    GameObject* hollow = Icon(three, "hudHeart" + std::to_string(k + 1) + "Empty", at, ctx.art.heart, empty)->gameObject;
    *slots[k] = {full, hollow};
  }
  hearts->menosdetres = three;
  GameObject* many = UiBuilder::Node(hud, "hudHeartsMany", Along(0.0f, 190.0f, {330, ICON}));
  Icon(many, "hudHeartMany", UiLayout::Centered({-90, 0}, {ICON, ICON}), ctx.art.heart, {1, 1, 1, 1});
  Text* count = UiBuilder::Label(many, "hudHeartCount", "", UiLayout::Centered({40, 0}, {170, ICON}), 56,
                                 TextAnchor::MIDDLE_LEFT, ctx.palette.cream);
  count->bold = true;
  Outlined(count, ctx.palette);
  hearts->cantidadCorazones = count;
  hearts->masdetres = many;
  many->SetActive(false);

  Image* track = UiBuilder::Panel(hud, "hudTimer", Along(0.5f, 0.0f, {320, 44}), ctx.palette.night);
  track->raycastTarget = false;
  Image* bar = UiBuilder::Panel(track->gameObject, "hudTimerFill", UiLayout::Fill(4), ctx.palette.gold);
  bar->raycastTarget = false;
  bar->fillMethod = FillMethod::HORIZONTAL;
  bar->fillOrigin = Image::ORIGIN_LEFT;
  auto* timer = bar->gameObject->AddComponent<Tiempo>();
  timer->fill = bar;
  timer->timerValue = LEVEL_SECONDS;
  // Light digits outlined in ink read on the full bar and on the emptied track alike.
  timer->timerText = UiBuilder::Label(track->gameObject, "hudTimerSeconds", std::to_string(LEVEL_SECONDS),
                                      UiLayout::Fill(), 30, TextAnchor::MIDDLE_CENTER, ctx.palette.cream);
  timer->timerText->bold = true;
  Outlined(timer->timerText.Get(), ctx.palette, 3.0f);
  hud->AddComponent<LevelTimerStarter>()->timer = timer;

  // The coins pop ("WinGold") on their own animator when a right answer pays.
  GameObject* purse = UiBuilder::Node(hud, "hudCoins", Along(1.0f, -200.0f, {320, ICON}));
  UiBuilder::Animate(purse);
  Icon(purse, "hudCoin", UiLayout::Centered({-90, 0}, {ICON, ICON}), ctx.art.coin, {1, 1, 1, 1});
  Text* coins = UiBuilder::Label(purse, "goldCounter", std::to_string(PlayerPrefs::GetInt(StoredKey::GOLD, 0)),
                                 UiLayout::Centered({70, 0}, {200, ICON}), 56, TextAnchor::MIDDLE_LEFT,
                                 ctx.palette.cream);
  coins->bold = true;
  Outlined(coins, ctx.palette);
  auto* counter = coins->gameObject->AddComponent<GoldManager>();
  auto* clink = coins->gameObject->AddComponent<AudioSource>();
  clink->volume = 0.5f;
  counter->source = clink;
  counter->clip = ctx.sounds.coin;
}
