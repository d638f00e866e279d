// The gift window: a prize wheel of eight segments (lives, coins, a bomb, a magnifier) under a
// pointer, the spin button that the window's entry shows, the line that announces the prize and
// the continue button back to the game. The wheel's disc is drawn from one round sprite made
// here, cut into pie segments by the images' radial fill.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/FortuneWheel.h"
#include "quiz/GameManager.h"
#include "quiz/HeartAnimations.h"
#include "quiz/WheelHelper.h"
#include "scenes/game/GameSceneParts.h"

namespace {
constexpr float WHEEL_SIZE = 680.0f;
constexpr float ICON_RADIUS = 0.62f * WHEEL_SIZE / 2.0f;
constexpr float CAPTION_INSET = 80.0f;  // a caption's centre lies this much nearer the hub than its icon's

// The prizes, clockwise from the top. Coins are the common prize; lives and power-ups the rare ones.
const std::vector<FortuneWheel::Prize> PRIZES = {
    {FortuneWheel::PrizeKind::COINS, 20},      {FortuneWheel::PrizeKind::LIVES, 1},
    {FortuneWheel::PrizeKind::COINS, 50},      {FortuneWheel::PrizeKind::BOMBS, 1},
    {FortuneWheel::PrizeKind::COINS, 30},      {FortuneWheel::PrizeKind::MAGNIFIERS, 1},
    {FortuneWheel::PrizeKind::COINS, 100},     {FortuneWheel::PrizeKind::LIVES, 2},
};

// A white disc with a soft edge, tinted per segment. It is drawn while the scene is built, so
// one quarter is worked out and mirrored into the others (the distance only depends on the sizes
// of the offsets from the centre) and the pixels are handed over at once.
SpritePtr RoundSprite() {
  const int size = 256;
  const int half = size / 2;
  float radius = size / 2.0f;
  std::vector<uint8_t> rgba(size_t(size) * size * 4, 255);
  for (int y = 0; y < half; ++y)
    for (int x = 0; x < half; ++x) {
      float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
      float alpha = std::clamp(radius - 1.0f - d, 0.0f, 1.0f);
      auto a = uint8_t(std::lround(alpha * 255.0f));
      for (int py : {y, size - 1 - y})
        for (int px : {x, size - 1 - x}) rgba[(size_t(py) * size + size_t(px)) * 4 + 3] = a;
    }
  auto texture = std::make_shared<Texture2D>(size, size);
  texture->SetPixels(size, size, std::move(rgba));
  texture->Apply();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "wheel_disc";
  sprite->texture = texture;
  return sprite;
}

SpritePtr PrizeArt(const GameSceneContext& ctx, FortuneWheel::PrizeKind kind) {
  switch (kind) {
    case FortuneWheel::PrizeKind::LIVES: return ctx.art.heart;
    case FortuneWheel::PrizeKind::COINS: return ctx.art.coin;
    case FortuneWheel::PrizeKind::BOMBS: return ctx.art.bomb;
    case FortuneWheel::PrizeKind::MAGNIFIERS: return ctx.art.magnifier;
  }
  return nullptr;
}
}  // namespace

void BuildWheelWindow(GameSceneContext& ctx) {
  GameObject* card = ctx.wheelCard;
  auto* wheel = card->AddComponent<FortuneWheel>();
  wheel->prizes = PRIZES;
  wheel->spinSeconds = 3.0f;
  wheel->extraTurns = 4;
  wheel->gameWindow = ctx.partidaWindow;
  wheel->source = ctx.soundSource;
  wheel->spinClip = ctx.sounds.click;
  wheel->prizeClip = ctx.sounds.reward;

  BilingualLabel(card, "wheelHint", {"Gira la ruleta y llévate un premio", "Spin the wheel and take a prize"},
                 UiLayout::Centered({0, 425}, {820, 50}), {.size = 40, .color = ctx.palette.ink});

  GameObject* root = UiBuilder::Node(card, "wheelRoot", UiLayout::Centered({0, -15}, {WHEEL_SIZE, WHEEL_SIZE}));
  auto* helper = root->AddComponent<WheelHelper>();
  wheel->helper = helper;
  SpritePtr round = RoundSprite();
  UiBuilder::Panel(root, "wheelRim", UiLayout::Fill(-16), ctx.palette.ink, round)->raycastTarget = false;

  GameObject* disc = UiBuilder::Node(root, "wheelDisc", UiLayout::Fill());
  wheel->disc = disc;
  const Color colours[] = {ctx.palette.primary, ctx.palette.sky, ctx.palette.leaf, ctx.palette.danger};
  float step = 360.0f / float(PRIZES.size());
  for (size_t i = 0; i < PRIZES.size(); ++i) {
    Image* segment = UiBuilder::Panel(disc, "wheelSegment" + std::to_string(i), UiLayout::Fill(),
                                      colours[i % std::size(colours)], round);
    segment->raycastTarget = false;
    segment->fillMethod = FillMethod::RADIAL_360;
    segment->fillOrigin = Image::ORIGIN_360_TOP;
    segment->fillClockwise = true;
    segment->fillAmount = 1.0f / float(PRIZES.size());
    // The pie runs clockwise from the top; turn it so that segment i is centred i steps clockwise.
    segment->gameObject->transform.localEulerAngles.z = step / 2.0f - float(i) * step;
  }
  UiBuilder::Panel(disc, "wheelHub", UiLayout::Centered({0, 0}, {140, 140}), ctx.palette.cream, round)->raycastTarget =
      false;
  for (size_t i = 0; i < PRIZES.size(); ++i) {
    float angle = glm::radians(float(i) * step);
    glm::vec2 at{ICON_RADIUS * std::sin(angle), ICON_RADIUS * std::cos(angle)};
    Image* icon = UiBuilder::Panel(disc, "wheelPrize" + std::to_string(i), UiLayout::Centered(at, {104, 104}),
                                   {1, 1, 1, 1}, PrizeArt(ctx, PRIZES[i].kind));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    icon->gameObject->transform.localEulerAngles.z = -float(i) * step;  // upright along its segment
    icon->gameObject->AddComponent<HeartAnimations>();
    helper->hearts.emplace_back(icon->gameObject);
  }
  // The captions sit on the disc, not on the icons: the won icon flies to the hub alone and its
  // caption stays on its segment. Drawn after every icon, so no flying icon covers one.
  for (size_t i = 0; i < PRIZES.size(); ++i) {
    float angle = glm::radians(float(i) * step);
    glm::vec2 at = (ICON_RADIUS - CAPTION_INSET) * glm::vec2{std::sin(angle), std::cos(angle)};
    Text* caption = UiBuilder::Label(disc, "wheelPrize" + std::to_string(i) + "Label", FortuneWheel::Caption(PRIZES[i]),
                                     UiLayout::Centered(at, {150, 56}), 42, TextAnchor::MIDDLE_CENTER, ctx.palette.cream);
    caption->bold = true;
    Outlined(caption, ctx.palette);
    caption->gameObject->transform.localEulerAngles.z = -float(i) * step;
  }
  helper->center = UiBuilder::Node(disc, "wheelCenter", UiLayout::Centered({0, 0}, {10, 10}));

  // The pointer stays while the prize is shown; what leaves when the wheel stops ("Exit" on the
  // helper's handle) is the glow around it that marks the wheel as still to spin.
  glm::vec2 top{0, WHEEL_SIZE / 2.0f + 6.0f};
  Color glowColour = ctx.palette.gold;
  glowColour.a = 0.6f;
  Image* glow = UiBuilder::Panel(root, "wheelPointerGlow", UiLayout::Centered(top, {130, 130}), glowColour, round);
  glow->raycastTarget = false;
  UiBuilder::Animate(glow->gameObject);
  helper->handle = glow->gameObject;
  Image* pointer = UiBuilder::Panel(root, "wheelPointer", UiLayout::Centered(top, {70, 70}), ctx.palette.danger);
  pointer->raycastTarget = false;
  pointer->gameObject->transform.localEulerAngles.z = 45.0f;

  Text* result = UiBuilder::Label(card, "wheelResult", "", UiLayout::Centered({0, -410}, {820, 60}), 50,
                                  TextAnchor::MIDDLE_CENTER, ctx.palette.ink);
  result->bold = true;
  wheel->resultLabel = result;

  Ref<FortuneWheel> wheelRef = wheel;
  ::Button* spin = StyledButton(ctx, card, "spinButton", UiLayout::Centered({0, -520}, {520, 140}),
                                [wheelRef] { if (wheelRef) wheelRef->Spin(); }, {"¡GIRAR!", "SPIN!"},
                                {ctx.art.buttonPrimary});
  spin->gameObject->SetActive(false);  // the window's entry shows it
  wheel->startButton = spin->gameObject;
  ::Button* back = StyledButton(ctx, card, "wheelContinueButton", UiLayout::Centered({0, -520}, {520, 140}),
                                [wheelRef] { if (wheelRef) wheelRef->Continue(); }, {"CONTINUAR", "CONTINUE"},
                                {ctx.art.buttonSecondary});
  back->gameObject->SetActive(false);  // shown once the prize is won
  wheel->continueButton = back->gameObject;
}
