// The main menu: the game's title, the play button and the shop, more-games and settings buttons,
// and one recommended game of the studio under them (a different one at each launch: Recomendado)
// whose icon, name and link are the first three games of the cross-promotion list.
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "config/RemoteConfigMain.h"
#include "platform/core/Json.h"
#include "platform/resources/Resources.h"
#include "quiz/GameManager.h"
#include "quiz/Tiempo.h"
#include "scenes/startup/StartupScene.h"
#include "social/AbrirApp.h"
#include "social/CrossPromoItem.h"
#include "social/Recomendado.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/Aviso.h"
#include "windows/InitCanvas.h"
#include "windows/WindowMoves.h"

namespace {
struct PromotedGames {
  std::vector<CrossPromoItem::Item> crossItems;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PromotedGames, crossItems)

// The games to recommend: the list the remote holder has now (its bundled default on a first
// launch), leaving out video entries.
std::vector<CrossPromoItem::Item> RecommendedGames() {
  std::string text = RemoteConfigMain::instance ? RemoteConfigMain::instance->moreGames : "";
  if (text.empty()) text = ReadBundledContent("crosspromo.json").value_or("");
  PromotedGames list;
  std::vector<CrossPromoItem::Item> games;
  if (!FromJson(text, list)) return games;
  for (const CrossPromoItem::Item& entry : list.crossItems)
    if (entry.videoCode.empty() && games.size() < 3) games.push_back(entry);
  return games;
}

void BuildRecommended(GameSceneContext& ctx, GameObject* menu) {
  GameManager* gm = ctx.manager;
  GameObject* holder = UiBuilder::Node(menu, "recommended", UiLayout::Centered({0, -700}, {760, 130}));
  auto* chooser = holder->AddComponent<Recomendado>();
  std::vector<CrossPromoItem::Item> games = RecommendedGames();
  struct Slot {
    SpritePtr& icon;
    std::string& caption;
    std::string& url;
    Ref<Image>& image;
    Ref<Text>& label;
    Ref<LinkButton>& link;
  };
  Slot slots[] = {{gm->iconoJuego1, gm->textoJuego1, gm->urlJuego1, gm->imagenJuego1, gm->objetoTextoJuego1, gm->objetoAbrirApp1},
                  {gm->iconoJuego2, gm->textoJuego2, gm->urlJuego2, gm->imagenJuego2, gm->objetoTextoJuego2, gm->objetoAbrirApp2},
                  {gm->iconoJuego3, gm->textoJuego3, gm->urlJuego3, gm->imagenJuego3, gm->objetoTextoJuego3, gm->objetoAbrirApp3}};
  for (size_t i = 0; i < 3; ++i) {
    Slot& slot = slots[i];
    slot.icon = ctx.art.logoStudio;
    if (!games.empty()) {  // a shorter list repeats its games
      const CrossPromoItem::Item& game = games[i % games.size()];
      slot.caption = game.game;
      slot.url = game.urlPlayStore;
      // The pack's own icon when the list names one; a server's address is not fetched here.
      if (game.urlIcon.find("://") == std::string::npos)
        if (SpritePtr icon = Resources::LoadSprite(game.urlIcon)) slot.icon = icon;
    }
    ::Button* button = UiBuilder::Button(holder, "recommendedGame" + std::to_string(i + 1), UiLayout::Fill(), nullptr, "",
                                         ctx.palette.cream, ctx.art.panel);
    if (ctx.art.panel) button->GetComponent<Image>()->type = ImageType::SLICED;
    Image* icon = UiBuilder::Panel(button->gameObject, "icon", UiLayout::Centered({-310, 0}, {100, 100}), {1, 1, 1, 1});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    slot.image = icon;
    BilingualLabel(button->gameObject, "recommendedTitle", {"TE RECOMENDAMOS", "WE RECOMMEND"},
                   UiLayout::Centered({60, 42}, {560, 34}),
                   {.size = 28, .alignment = TextAnchor::MIDDLE_LEFT, .color = ctx.palette.secondaryText})
        ->raycastTarget = false;
    // A served name may be long: it has two lines' room and shrinks into them.
    Text* name = UiBuilder::Label(button->gameObject, "name", "", UiLayout::Centered({60, -18}, {560, 80}), 46,
                                  TextAnchor::MIDDLE_LEFT, ctx.palette.ink);
    name->bold = true;
    name->raycastTarget = false;
    slot.label = name;
    auto* link = button->gameObject->AddComponent<AbrirApp>();
    slot.link = link;
    Ref<AbrirApp> linkRef = link;
    button->onClick.AddListener([linkRef] { if (linkRef) linkRef->AbrirUrl(); });
    UiBuilder::Animate(button->gameObject);
    chooser->juegoRedomendado[i] = button->gameObject;
    // The scene's own arrangement (shown after the third launch) is the first variant.
    if (i > 0) button->gameObject->SetActive(false);
  }
  if (games.empty()) holder->SetActive(false);
}
}  // namespace

void BuildMainMenu(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  GameObject* menu = gm->mainMenu.Get();
  Ref<AnimationSender> sender = menu->GetComponent<AnimationSender>();

  Image* logo = UiBuilder::Panel(menu, "logo", UiLayout::Centered({0, 560}, {980, 368}), {1, 1, 1, 1}, ctx.art.logoGame);
  logo->preserveAspect = true;
  logo->raycastTarget = false;
  UiBuilder::Animate(logo->gameObject);
  BilingualLabel(menu, "subtitle", {"¿Cuántos emblemas conoces?", "How many emblems do you know?"},
                 UiLayout::Centered({0, 300}, {900, 90}), {.size = 50, .color = ctx.palette.cream});
  // After a time-out the menu says so for a few seconds (the level timer shows it).
  Text* timeUp = BilingualLabel(menu, "timeUpNotice", {"¡Se acabó el tiempo! Tu nivel te espera.",
                                "Time's up! Your level is waiting for you."}, UiLayout::Centered({0, 175}, {980, 80}),
                                {.size = 42, .color = ctx.palette.gold});
  timeUp->bold = true;
  timeUp->raycastTarget = false;
  timeUp->gameObject->AddComponent<Aviso>()->segundos = 4.0f;
  timeUp->gameObject->SetActive(false);
  // The level timer on the game window's HUD (an earlier row of the window table) shows it.
  if (auto* timer = ctx.hud ? ctx.hud->GetComponentInChildren<Tiempo>(true) : nullptr)
    timer->aviso = timeUp->gameObject->GetComponent<Aviso>();

  // The buttons pop in shuffled and pop out when one is pressed (InitCanvas), so only it moves them.
  GameObject* buttons = UiBuilder::Node(menu, "buttonPanel", UiLayout::Fill());
  StyledButton(ctx, buttons, "playButton", UiLayout::Centered({0, 0}, {660, 210}),
               [sender] { if (sender) sender->CompruebaBotonJugar(); }, {"JUGAR", "PLAY"}, {ctx.art.buttonPrimary, 84});
  StyledButton(ctx, buttons, "shopButton", UiLayout::Centered({-225, -290}, {420, 170}),
               [sender] { if (sender) sender->CompruebaBotonTienda(); }, {"TIENDA", "SHOP"}, {ctx.art.buttonSecondary});
  StyledButton(ctx, buttons, "moreGamesButton", UiLayout::Centered({225, -290}, {420, 170}),
               [sender] { if (sender) sender->CompruebaMoreGames(); }, {"MÁS JUEGOS", "MORE GAMES"},
               {ctx.art.buttonSecondary, 50});
  // Settings is a move within the menus and needs no network.
  Ref<GameObject> settings = gm->settings;
  StyledButton(ctx, buttons, "settingsButton", UiLayout::Centered({0, -520}, {420, 150}),
               [sender, settings] {
                 if (!sender) return;
                 WindowMoves::Close(sender->gameObject);
                 sender->PlayOnClick();
                 WindowMoves::OpenAfter(settings, 0.6f);
               },
               {"AJUSTES", "SETTINGS"}, {ctx.art.buttonSecondary, 50});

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

  BuildRecommended(ctx, menu);

  Text* studio = UiBuilder::Label(menu, "studio", "EMBLEMIX STUDIO", UiLayout::BottomStrip(80, 40), 36,
                                  TextAnchor::MIDDLE_CENTER, ctx.palette.cream);
  studio->color.a = 0.85f;
}
