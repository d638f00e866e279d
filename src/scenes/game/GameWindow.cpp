// The game window's content: the question card (logo, level, question), the answer board with its
// four cards "1".."4", the bomb and magnifier sets (use one owned, pay with coins, watch a video)
// and the in-game settings and shop buttons. The hearts and the coin counter are the HUD's.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/ButtonAnimation.h"
#include "quiz/CorrectasEincorrectas.h"
#include "quiz/GameManager.h"
#include "quiz/GoldManager.h"
#include "quiz/ManagerPowerUp.h"
#include "quiz/TextController.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

// Scene values of the game window, all in one place.
namespace {
// Two columns of the 300 x 300 cells with 15 spacing that GameManager::EsteticaBotones sets.
// Everything fits the height the tallest banner leaves free (1920 - 168): from the HUD's strip
// at the top down to the corner buttons, 21 reference pixels above the banner's band.
constexpr glm::vec2 BOARD_SIZE{615.0f, 615.0f};
constexpr glm::vec2 BOARD_POSITION{0.0f, -240.0f};
constexpr glm::vec2 QUESTION_POSITION{0.0f, 390.0f};
constexpr glm::vec2 QUESTION_SIZE{940.0f, 600.0f};
constexpr float POWER_UP_Y = -650.0f;
constexpr glm::vec2 POWER_UP_SIZE{450.0f, 150.0f};
constexpr float CORNER_BUTTON_Y = -800.0f;
constexpr glm::vec2 CORNER_BUTTON_SIZE{300.0f, 110.0f};
constexpr float BOARD_VOLUME = 0.9f;
// A window's move after a tap in the game window, as the menus' buttons wait.
constexpr float MENU_MOVE_DELAY = 0.6f;

Image* Sliced(Image* image) {
  if (image->sprite) image->type = ImageType::SLICED;
  return image;
}

// An icon that lets taps through to the button below it.
Image* Icon(GameObject* parent, const std::string& name, const SpritePtr& sprite, const UiLayout& layout) {
  Image* icon = UiBuilder::Panel(parent, name, layout, {1, 1, 1, 1}, sprite);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  return icon;
}

// One answer card: the back (the button's own image, seen once the card is flipped away), a
// border, a mask and the picture, which the board fills. The card is named by the board.
Button* AnswerCard(const GameSceneContext& ctx, CorrectasEincorrectas* board, int index) {
  Ref<CorrectasEincorrectas> judge = board;
  auto self = std::make_shared<Ref<GameObject>>();
  Button* button = UiBuilder::Button(board->gameObject, std::to_string(index + 1), UiLayout::Centered({}, {300, 300}),
                                     [judge, self] {
                                       if (judge && *self) judge->ButtonPresed(self->Get());
                                     },
                                     "", {1, 1, 1, 1}, ctx.art.panelDark);
  *self = button->gameObject;
  Sliced(button->GetComponent<Image>());
  // A flipped card stays solid: it is the card's back, not a faded button.
  button->colors.disabledColor = {0.85f, 0.85f, 0.9f, 1.0f};
  UiBuilder::Animate(button->gameObject);

  GameObject* card = button->gameObject;
  Image* border = Sliced(UiBuilder::Panel(card, "borde", UiLayout::Fill(), ctx.palette.gold, ctx.art.buttonPrimary));
  Image* mask = Sliced(UiBuilder::Panel(card, "mascara", UiLayout::Fill(14), ctx.palette.cream, ctx.art.panel));
  GameObject* holder = UiBuilder::Node(card, "respuesta", UiLayout::Fill(30));
  Image* picture = UiBuilder::Panel(holder, "icono", UiLayout::Fill(), {1, 1, 1, 1});
  picture->preserveAspect = true;
  Text* label = UiBuilder::Label(card, "texto", "", UiLayout::Fill(20), 40, TextAnchor::MIDDLE_CENTER, ctx.palette.ink);

  auto* flip = card->AddComponent<ButtonAnimation>();
  flip->boton = button;
  flip->icono = picture->gameObject;
  flip->text = label;
  flip->objetoborde = border->gameObject;
  flip->objetoMascara = mask->gameObject;

  board->iconosPosiblesRespuestas.push_back(holder);
  ctx.manager->iconosrespuestas.push_back(holder);
  ctx.manager->textosRespuestas.push_back(label->gameObject);
  ctx.manager->botonesRespuestas.push_back(flip);
  return button;
}

// A button of a power-up set: the power-up's icon on the left and its caption.
Button* SetButton(GameObject* set, const std::string& name, const SpritePtr& sprite,
                  const SpritePtr& icon, std::function<void()> onClick) {
  Button* button = UiBuilder::Button(set, name, UiLayout::Fill(), std::move(onClick), "", {1, 1, 1, 1}, sprite);
  Sliced(button->GetComponent<Image>());
  Icon(button->gameObject, name + "Icon", icon, UiLayout::Centered({-150, 0}, {110, 110}));
  return button;
}

// The three-state set of one power-up. Every button calls the same power-up: it uses stock or
// coins itself, or takes the video path when neither is there.
GameObject* PowerUpSet(const GameSceneContext& ctx, GameObject* parent, const std::string& name, bool bomb,
                       const SpritePtr& icon, std::function<void()> use, float x) {
  GameObject* set = UiBuilder::Node(parent, name, UiLayout::Centered({x, POWER_UP_Y}, POWER_UP_SIZE));
  UiBuilder::Animate(set);
  auto* manager = set->AddComponent<ManagerPowerUp>();
  manager->comprarUno = bomb;
  Color light = ctx.palette.cream;

  Button* pay = SetButton(set, name + "Pay", ctx.art.buttonPrimary, icon, use);
  Icon(pay->gameObject, name + "Coin", ctx.art.coin, UiLayout::Centered({-30, 0}, {70, 70}));
  manager->precio =
      UiBuilder::Label(pay->gameObject, name + "Price", "", UiLayout::Centered({100, 0}, {170, 100}), 56,
                       TextAnchor::MIDDLE_CENTER, light);
  manager->precio->bold = true;
  Outlined(manager->precio.Get(), ctx.palette);

  Button* video = SetButton(set, name + "Video", ctx.art.buttonDanger, icon, use);
  Outlined(BilingualLabel(video->gameObject, name + "VideoLabel", {"VÍDEO", "VIDEO"},
                          UiLayout::Centered({55, 0}, {290, 100}), {.size = 50, .color = light}),
           ctx.palette)
      ->bold = true;

  Button* owned = SetButton(set, name + "Use", ctx.art.buttonSecondary, icon, use);
  manager->cantidad = UiBuilder::Label(owned->gameObject, name + "Count", "",
                                       UiLayout::Centered({-28, 0}, {134, 100}), 60, TextAnchor::MIDDLE_CENTER, light);
  manager->cantidad->bold = true;
  Outlined(manager->cantidad.Get(), ctx.palette);
  Outlined(BilingualLabel(owned->gameObject, name + "UseLabel", {"USAR", "USE"},
                          UiLayout::Centered({126, 0}, {170, 100}),
                          {.size = 50, .color = light}),
           ctx.palette)
      ->bold = true;

  manager->botones = {pay->gameObject, video->gameObject, owned->gameObject};
  return set;
}

// The question card: the logo to name, the level label and the question in the player's language.
GameObject* QuestionCard(const GameSceneContext& ctx, GameObject* parent, CorrectasEincorrectas* board) {
  Image* card = Sliced(UiBuilder::Panel(parent, "padreObjetoImagenPregunta",
                                        UiLayout::Centered(QUESTION_POSITION, QUESTION_SIZE), ctx.palette.panel,
                                        ctx.art.panel));
  card->raycastTarget = false;
  UiBuilder::Animate(card->gameObject);
  auto* controller = card->gameObject->AddComponent<TextController>();
  controller->c = board;
  controller->nivel = UiBuilder::Label(card->gameObject, "nivel", "", UiLayout::TopStrip(80, 24), 52,
                                       TextAnchor::MIDDLE_CENTER, ctx.palette.ink);
  controller->nivel->bold = true;
  Image* logo = UiBuilder::Panel(card->gameObject, "camiseta", UiLayout::Centered({0, 15}, {340, 340}), {1, 1, 1, 1});
  logo->preserveAspect = true;
  logo->raycastTarget = false;
  controller->camiseta = logo->gameObject;
  controller->equipo = UiBuilder::Label(card->gameObject, "equipo", "", UiLayout::BottomStrip(110, 20), 42,
                                        TextAnchor::MIDDLE_CENTER, ctx.palette.ink);
  return card->gameObject;
}
// The coin pop plays on the HUD's coin counter: the first animator from the counter up to the HUD,
// never the game window's own (that would pop the whole window). Empty until the HUD is built.
Animator* CoinCounterAnimator(const GameSceneContext& ctx) {
  GoldManager* counter = ctx.hud ? ctx.hud->GetComponentInChildren<GoldManager>(true) : nullptr;
  for (GameObject* o = counter ? counter->gameObject : nullptr; o; o = o->GetParent()) {
    if (auto* animator = o->GetComponent<Animator>()) return animator;
    if (o == ctx.hud) break;
  }
  return nullptr;
}
}  // namespace

void BuildGameWindow(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  GameObject* content = ctx.partidaCard ? ctx.partidaCard : ctx.partidaWindow;

  GameObject* boardObject = UiBuilder::Node(content, "buttonsRespuestasPadre", UiLayout::Centered(BOARD_POSITION, BOARD_SIZE));
  auto* board = boardObject->AddComponent<CorrectasEincorrectas>();
  boardObject->AddComponent<GridLayoutGroup>();
  auto* boardSound = boardObject->AddComponent<AudioSource>();
  boardSound->volume = BOARD_VOLUME;
  for (int k = 0; k < 4; ++k) AnswerCard(ctx, board, k);
  board->winWindown = ctx.winWindow;
  board->winFinal = ctx.winFinalWindow;
  board->winSound = ctx.sounds.right;
  board->wrongSound = ctx.sounds.wrong;
  board->quitarUno = ctx.sounds.bomb;
  board->quitarTodos = ctx.sounds.magnifier;
  board->oroHolder = CoinCounterAnimator(ctx);
  // The HUD may be built after this part; then the coin pop is wired once the whole scene stands,
  // before its first frame.
  if (!board->oroHolder) {
    Ref<CorrectasEincorrectas> wired = board;
    Ref<GameObject> hud = ctx.hud;
    Engine::Current().Queue().Post([wired, hud] {
      GameSceneContext built;
      built.hud = hud.Get();
      if (wired) wired->oroHolder = CoinCounterAnimator(built);
    });
  }
  gm->buttonsRespuestasPadre = boardObject;

  GameObject* question = QuestionCard(ctx, content, board);
  gm->padreObjetoImagenPregunta = question;
  gm->objetoPregunta = question;

  Ref<CorrectasEincorrectas> judge = board;
  board->comodinQuitar1 = PowerUpSet(
      ctx, content, "bomb", true, ctx.art.bomb, [judge] { if (judge) judge->DestroyRamdom(); }, -245.0f);
  board->comodinVerCorrecto = PowerUpSet(
      ctx, content, "lupa", false, ctx.art.magnifier, [judge] { if (judge) judge->DestroyAll(); }, 245.0f);

  Ref<AnimationSender> window = ctx.partidaWindow->GetComponent<AnimationSender>();
  Ref<GameObject> settingsInGame = gm->settingsInGame;
  StyledButton(ctx, content, "settingsInGameButton",
               UiLayout::Centered({-360, CORNER_BUTTON_Y}, CORNER_BUTTON_SIZE),
               [window, settingsInGame] {
                 if (!window) return;
                 WindowMoves::Close(window->gameObject);
                 window->PlayOnClick();
                 WindowMoves::OpenAfter(settingsInGame, MENU_MOVE_DELAY);
               },
               {"AJUSTES", "SETTINGS"}, {ctx.art.buttonSecondary, 44});
  StyledButton(ctx, content, "shopInGameButton", UiLayout::Centered({360, CORNER_BUTTON_Y}, CORNER_BUTTON_SIZE),
               [window] { if (window) window->CompruebaTiendaEnJuego(); }, {"TIENDA", "SHOP"},
               {ctx.art.buttonPrimary, 44});
}
