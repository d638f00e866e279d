// The settings window of the menu and the in-game settings window: the language switch with its
// flag, the music and sound switches with their on/off icons, and a way back; the menu's settings
// also open the reset-progress confirmation, the disclaimer and the media board. Every move closes this window and
// opens the next 0.4 s later.
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "quiz/Flag.h"
#include "quiz/GameManager.h"
#include "quiz/MusicSoundInGame.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/WindowMoves.h"

namespace {
constexpr float IN_GAME_CARD_HEIGHT = 860.0f;  // title, language, audio, back

void Move(const Ref<GameObject>& from, const Ref<GameObject>& to) {
  WindowMoves::Move(from, to);
}

// An icon inside a button that neither animates nor catches taps of its own.
GameObject* Icon(GameObject* parent, const std::string& name, const UiLayout& layout, const SpritePtr& sprite,
                 Color color) {
  Image* icon = UiBuilder::Panel(parent, name, layout, color, sprite);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  return icon->gameObject;
}

// A switch button: MusicSoundInGame shows `on` or `off` after the game manager's switch.
void AudioSwitch(const GameSceneContext& ctx, GameObject* card, const std::string& name, glm::vec2 position,
                 bool sound) {
  Button* button = StyledButton(ctx, card, name, UiLayout::Centered(position, {360, 170}), nullptr, {"", ""},
                                {ctx.art.buttonSecondary});
  auto* indicator = button->gameObject->AddComponent<MusicSoundInGame>();
  indicator->isSound = sound;
  Color white{1, 1, 1, 1};
  indicator->on = Icon(button->gameObject, name + "On", UiLayout::Centered({-90, 0}, {120, 120}),
                       sound ? ctx.art.soundOn : ctx.art.musicOn, white);
  indicator->off = Icon(button->gameObject, name + "Off", UiLayout::Centered({-90, 0}, {120, 120}),
                        sound ? ctx.art.soundOff : ctx.art.musicOff, white);
  Outlined(BilingualLabel(button->gameObject, name + "Label", {sound ? "SONIDO" : "MÚSICA", sound ? "SOUND" : "MUSIC"},
                          UiLayout::Centered({60, 0}, {200, 120}), {.size = 44, .color = ctx.palette.cream}),
           ctx.palette)
      ->bold = true;
  Ref<MusicSoundInGame> toggle = indicator;
  button->onClick.AddListener([toggle] {
    if (toggle) toggle->ChangeState();
  });
}

void FillSettings(const GameSceneContext& ctx, const Ref<GameObject>& window, const Ref<GameObject>& parent,
                  bool menuSettings) {
  GameObject* card = window->FindChild("card");
  if (!card) card = window.Get();
  Ref<GameManager> gm = ctx.manager;
  // The in-game settings have only the language and audio rows: their card is cut to them.
  float languageY = 330, audioY = 120, closeY = -470;
  auto* cardRect = card->GetComponent<RectTransform>();
  if (!menuSettings && cardRect) {
    float shift = (cardRect->sizeDelta.y - IN_GAME_CARD_HEIGHT) / 2.0f;  // the rows keep their place under the title
    cardRect->sizeDelta.y = IN_GAME_CARD_HEIGHT;
    languageY -= shift;
    audioY -= shift;
    closeY = audioY - 230;
  }

  Button* language = StyledButton(ctx, card, "languageButton", UiLayout::Centered({0, languageY}, {700, 170}),
                                  [gm] {
                                    if (gm) gm->ChangeLenguage();
                                  },
                                  {"", ""}, {ctx.art.buttonPrimary});
  auto* flag = language->gameObject->AddComponent<Flag>();
  flag->spain = ctx.art.badgeEs;
  flag->england = ctx.art.badgeEn;
  flag->image = Icon(language->gameObject, "flag", UiLayout::Centered({-250, 0}, {130, 130}), ctx.art.badgeEs,
                     {1, 1, 1, 1})
                    ->GetComponent<Image>();
  Outlined(BilingualLabel(language->gameObject, "languageButtonLabel", {"IDIOMA: ESPAÑOL", "LANGUAGE: ENGLISH"},
                          UiLayout::Centered({65, 0}, {540, 120}), {.size = 44, .color = ctx.palette.cream}),
           ctx.palette)
      ->bold = true;

  AudioSwitch(ctx, card, "musicButton", {-200, audioY}, false);
  AudioSwitch(ctx, card, "soundButton", {200, audioY}, true);

  if (menuSettings) {
    Ref<GameObject> reset = gm->resetearValores;
    Ref<GameObject> disclaimer = gm->disclaimer;
    StyledButton(ctx, card, "resetButton", UiLayout::Centered({0, -90}, {700, 160}),
                 [window, reset] { Move(window, reset); }, {"EMPEZAR DE NUEVO", "START AGAIN"},
                 {ctx.art.buttonDanger, 50});
    StyledButton(ctx, card, "disclaimerButton", UiLayout::Centered({-180, -280}, {340, 150}),
                 [window, disclaimer] { Move(window, disclaimer); }, {"AVISO", "NOTICE"},
                 {ctx.art.buttonSecondary, 50});
    Ref<GameObject> board = ctx.mediaBoard;
    StyledButton(ctx, card, "mediaBoardButton", UiLayout::Centered({180, -280}, {340, 150}),
                 [window, board] { Move(window, board); }, {"BOTONERA", "SOUND BOARD"}, {ctx.art.buttonSecondary, 44});
  }
  StyledButton(ctx, card, "settingsClose", UiLayout::Centered({0, closeY}, {560, 160}),
               [window, parent] { Move(window, parent); }, {"VOLVER", "BACK"}, {ctx.art.buttonSecondary});
}
}  // namespace

void BuildSettingsWindows(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  FillSettings(ctx, gm->settings, ctx.BackOf("settings"), true);
  FillSettings(ctx, gm->settingsInGame, ctx.BackOf("settingsInGame"), false);
}
