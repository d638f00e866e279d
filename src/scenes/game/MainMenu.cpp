// The main menu: the game's title, the play button and the shop, more-games and settings buttons.
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/Aviso.h"
#include "windows/InitCanvas.h"
#include "windows/WindowMoves.h"

void BuildMainMenu(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  GameObject* menu = gm->mainMenu.Get();
  Ref<AnimationSender> sender = menu->GetComponent<AnimationSender>();

  Image* logo = UiBuilder::Panel(menu, "logo", UiLayout::Centered({0, 560}, {980, 368}), {1, 1, 1, 1}, ctx.art.logoGame);
  logo->preserveAspect = true;
  logo->raycastTarget = false;
  UiBuilder::Animate(logo->gameObject);
  BilingualLabel(menu, "subtitle", "¿Cuántos emblemas conoces?", "How many emblems do you know?",
                 UiLayout::Centered({0, 300}, {900, 90}), 50, TextAnchor::MIDDLE_CENTER, ctx.palette.cream);
  // After a time-out the menu says so for a few seconds (the level timer shows it).
  Text* timeUp = BilingualLabel(menu, "timeUpNotice", "¡Se acabó el tiempo! Tu nivel te espera.",
                                "Time's up! Your level is waiting for you.", UiLayout::Centered({0, 175}, {980, 80}), 42,
                                TextAnchor::MIDDLE_CENTER, ctx.palette.gold);
  timeUp->bold = true;
  timeUp->raycastTarget = false;
  timeUp->gameObject->AddComponent<Aviso>()->segundos = 4.0f;
  timeUp->gameObject->SetActive(false);

  // The buttons pop in shuffled and pop out when one is pressed (InitCanvas), so only it moves them.
  GameObject* buttons = UiBuilder::Node(menu, "buttonPanel", UiLayout::Fill());
  StyledButton(ctx, buttons, "playButton", UiLayout::Centered({0, 0}, {660, 210}),
               [sender] { if (sender) sender->CompruebaBotonJugar(); }, "JUGAR", "PLAY", ctx.art.buttonPrimary, 84);
  StyledButton(ctx, buttons, "shopButton", UiLayout::Centered({-225, -290}, {420, 170}),
               [sender] { if (sender) sender->CompruebaBotonTienda(); }, "TIENDA", "SHOP", ctx.art.buttonSecondary);
  StyledButton(ctx, buttons, "moreGamesButton", UiLayout::Centered({225, -290}, {420, 170}),
               [sender] { if (sender) sender->CompruebaMoreGames(); }, "MÁS JUEGOS", "MORE GAMES",
               ctx.art.buttonSecondary, 50);
  // Settings is a move within the menus and needs no network.
  Ref<GameObject> settings = gm->settings;
  StyledButton(ctx, buttons, "settingsButton", UiLayout::Centered({0, -520}, {420, 150}),
               [sender, settings] {
                 if (!sender) return;
                 WindowMoves::Close(sender->gameObject);
                 sender->PlayOnClick();
                 WindowMoves::OpenAfter(settings, 0.6f);
               },
               "AJUSTES", "SETTINGS", ctx.art.buttonSecondary, 50);

  auto* popIn = buttons->AddComponent<InitCanvas>();
  popIn->timeBetweenObjectOnExit = 4.0f;  // with this speed the last button is gone before the next window opens
  popIn->scaleVelocityOnExit = 10.0f;
  Ref<InitCanvas> pop = popIn;
  for (::Button* button : buttons->GetComponentsInChildren<::Button>()) {
    DestroyImmediate(button->GetComponent<Animator>());
    Ref<GameObject> pressed = button->gameObject;
    button->onClick.AddListener([pop, pressed] {
      if (pop && pressed) pop->StartAnimation(pressed.Get());
    });
  }

  Text* studio = UiBuilder::Label(menu, "studio", "EMBLEMIX STUDIO", UiLayout::BottomStrip(80, 40), 36,
                                  TextAnchor::MIDDLE_CENTER, ctx.palette.cream);
  studio->color.a = 0.6f;
}
