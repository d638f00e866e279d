// The game window's share controls ("padreShareSocialInGame"): a help button that asks a friend
// about the emblem on show. It sends a capture of the screen through the messaging app when it is
// installed (on the desktop it never is, so the general share sheet opens), with the game's help
// text and link. Its small picture takes the emblem at each opening of the game window
// (ShareText). A press first fills the question card's help ribbon (ConfiguraScreenShoot), so the
// capture says what is asked.
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/LanguageLabel.h"
#include "social/ConfiguraScreenShoot.h"
#include "social/ShareScript.h"
#include "social/ShareText.h"

namespace {
// The help ribbon belongs to the level it was asked for: it goes away when the board moves on.
class HelpRibbon : public Component {
public:
  void OnEnable() override { level_ = GameManager::instance ? GameManager::instance->preguntaActual : -1; }
  void Update() override {
    if (GameManager::instance && GameManager::instance->preguntaActual != level_) gameObject->SetActive(false);
  }

private:
  int level_ = -1;
};
}  // namespace

void BuildShareControls(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  GameObject* content = ctx.partidaCard ? ctx.partidaCard : ctx.partidaWindow;
  GameObject* controls = UiBuilder::Node(content, "padreShareSocialInGame", UiLayout::Centered({0, -800}, {330, 110}));  // the corner buttons' row
  controls->SetActive(false);  // the game manager shows them on its creation
  gm->padreShareSocialInGame = controls;

  ::Button* help = StyledButton(ctx, controls, "helpShareButton", UiLayout::Fill(), nullptr, {"", ""},
                                {ctx.art.buttonSecondary});
  Image* emblem = UiBuilder::Panel(help->gameObject, "helpShareEmblem", UiLayout::Centered({-105, 0}, {86, 86}),
                                   {1, 1, 1, 1}, ctx.art.share);
  emblem->preserveAspect = true;
  emblem->raycastTarget = false;
  Outlined(BilingualLabel(help->gameObject, "helpShareLabel", {"AYUDA", "ASK"}, UiLayout::Centered({45, 0}, {200, 90}),
                          {.size = 44, .color = ctx.palette.cream}),
           ctx.palette)
      ->bold = true;
  auto* share = help->gameObject->AddComponent<ShareScript>();
  share->rt = std::make_shared<RenderTexture>(ShareScript::CAPTURE_SIZE, ShareScript::CAPTURE_SIZE);
  gm->objetoShareSocialScreen = help->gameObject;

  auto* icon = help->gameObject->AddComponent<ShareText>();
  icon->iconoShare = emblem->gameObject;
  if (gm->padreObjetoImagenPregunta)
    if (GameObject* logo = gm->padreObjetoImagenPregunta->FindChild("camiseta")) icon->iconoJuego = logo;

  // The help ribbon on the question card, empty until the first request.
  GameObject* card = gm->padreObjetoImagenPregunta.Get();
  GameObject* ribbon = UiBuilder::Node(card ? card : content, "helpRibbon", UiLayout::Centered({300, 230}, {300, 80}));
  Image* ribbonIcon = UiBuilder::Panel(ribbon, "helpRibbonIcon", UiLayout::Centered({-115, 0}, {64, 64}), {1, 1, 1, 1});
  ribbonIcon->preserveAspect = true;
  ribbonIcon->raycastTarget = false;
  Text* ribbonText = UiBuilder::Label(ribbon, "helpRibbonText", "", UiLayout::Centered({35, 0}, {230, 70}), 34,
                                      TextAnchor::MIDDLE_LEFT, ctx.palette.secondaryText);
  ribbonText->bold = true;
  // It speaks the player's language, now and after a switch.
  auto* words = ribbonText->gameObject->AddComponent<LanguageLabel>();
  words->spanish = "¡Ayúdame!";
  words->english = "Help me!";
  ribbon->AddComponent<HelpRibbon>();
  ribbon->SetActive(false);
  auto* panel = help->gameObject->AddComponent<ConfiguraScreenShoot>();
  panel->objetoImagen = ribbonIcon->gameObject;
  panel->objetoTexto = ribbonText;
  panel->spriteCompartir = ctx.art.share;

  Ref<ShareScript> shareRef = share;
  Ref<ConfiguraScreenShoot> panelRef = panel;
  Ref<GameObject> ribbonRef = ribbon;
  help->onClick.AddListener([shareRef, panelRef, ribbonRef] {
    if (panelRef) {
      panelRef->textoImagen = LanguageLabel::English() ? "Help me!" : "¡Ayúdame!";
      panelRef->ConfiguraPanelCompartir();
    }
    if (ribbonRef) ribbonRef->SetActive(true);
    if (shareRef) shareRef->WhatsappShare();
  });
}
