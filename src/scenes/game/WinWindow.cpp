// The win window: the solved logo with its explanation, the sponsor of the level when the remote
// configuration asks for one, the next-level control, the share button and the share panel
// whose logo it shares. The card (920 x 1240, title on top) comes from the scene shell.
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"
#include "quiz/LevelCounter.h"
#include "quiz/WinManager.h"
#include "quiz/shareWindow.h"
#include "scenes/game/GameSceneParts.h"
#include "social/AbrirApp.h"
#include "social/ShareScript.h"

void BuildWinWindow(GameSceneContext& ctx) {
  GameObject* card = ctx.winCard;
  GameManager* gm = ctx.manager;
  auto* win = card->AddComponent<WinManager>();
  gm->controladorWin = win;
  win->soccer = ctx.partidaWindow;  // the next level is laid out on the game window's board
  win->wheel = ctx.wheel;

  Color glowColor = ctx.palette.gold;
  glowColor.a = 0.35f;
  Image* glow = UiBuilder::Panel(card, "winGlow", UiLayout::Centered({0, 190}, {520, 520}), glowColor, ctx.art.star);
  glow->raycastTarget = false;
  win->padreResplandor = glow->gameObject;

  Image* logo = UiBuilder::Panel(card, "winLogo", UiLayout::Centered({0, 190}, {360, 360}), {1, 1, 1, 1});
  logo->preserveAspect = true;
  logo->raycastTarget = false;
  UiBuilder::Animate(logo->gameObject);
  win->camiseta = logo->gameObject;
  // The second picture: with the game's switches it is the solved logo again, so it stays hidden;
  // it matters only in the other picture modes (the correct answer's picture or the logo).
  Image* icon = UiBuilder::Panel(logo->gameObject, "winIcon", UiLayout::Centered({190, -140}, {120, 120}), {1, 1, 1, 1});
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  icon->gameObject->SetActive(false);
  win->iconoVerdadero = icon;
  Text* level = UiBuilder::Label(card, "winLevel", "", UiLayout::Centered({0, 395}, {600, 50}), 38,
                                 TextAnchor::MIDDLE_CENTER, ctx.palette.ink);
  level->gameObject->AddComponent<LevelCounter>();
  Text* number = UiBuilder::Label(card, "winNumber", "", UiLayout::Centered({0, 0}, {10, 10}));
  number->gameObject->SetActive(false);  // the answer's key, not for the player
  win->numero = number;

  Image* explanation = UiBuilder::Panel(card, "winExplanation", UiLayout::Centered({0, -170}, {840, 300}),
                                        ctx.palette.cream, ctx.art.panel);
  if (ctx.art.panel) explanation->type = ImageType::SLICED;
  explanation->raycastTarget = false;
  win->padreExplicacion = explanation->gameObject;
  win->textoExplicacion = UiBuilder::Label(explanation->gameObject, "winExplanationText", "", UiLayout::Fill(22), 32,
                                           TextAnchor::MIDDLE_CENTER, ctx.palette.ink);

  win->objetoTextoTeRecomendamos =
      BilingualLabel(card, "winRecommend", {"Te recomendamos", "We recommend"},
                     UiLayout::Centered({0, -352}, {820, 44}),
                     {.size = 32, .color = ctx.palette.ink})
          ->gameObject;
  ::Button* sponsor = UiBuilder::Button(card, "sponsorButton", UiLayout::Centered({0, -420}, {700, 90}), nullptr, "",
                                        ctx.palette.cream, ctx.art.panel);
  if (ctx.art.panel) sponsor->GetComponent<Image>()->type = ImageType::SLICED;
  auto* link = sponsor->gameObject->AddComponent<AbrirApp>();
  Ref<AbrirApp> linkRef = link;
  sponsor->onClick.AddListener([linkRef] { if (linkRef) linkRef->AbrirUrl(); });
  Image* sponsorIcon = UiBuilder::Panel(sponsor->gameObject, "sponsorIcon", UiLayout::Centered({-280, 0}, {74, 74}),
                                        {1, 1, 1, 1});
  sponsorIcon->preserveAspect = true;
  sponsorIcon->raycastTarget = false;
  win->iconoPatrocino = sponsorIcon->gameObject;
  win->objetoTextoPatrocinio = UiBuilder::Label(sponsor->gameObject, "sponsorName", "",
                                                UiLayout::Centered({50, 0}, {540, 80}), 40, TextAnchor::MIDDLE_LEFT,
                                                ctx.palette.ink)
                                   ->gameObject;
  win->botonPatrocinio = sponsor->gameObject;
  sponsor->gameObject->SetActive(false);  // until a win asks for a sponsor

  Ref<WinManager> winRef = win;
  StyledButton(ctx, card, "nextButton", UiLayout::Centered({0, -545}, {560, 130}),
               [winRef] { if (winRef) winRef->SiguientePregunta(); }, {"SIGUIENTE", "NEXT"}, {ctx.art.buttonPrimary});

  // The share button: the game manager gives it the texts, the link and the fallback picture; a
  // press shares the solved logo when the share panel shows one.
  GameObject* share = UiBuilder::Node(card, "winShareControls", UiLayout::Centered({360, 500}, {120, 120}));
  ::Button* shareButton = UiBuilder::Button(share, "winShareButton", UiLayout::Fill(), nullptr, "", {1, 1, 1, 1},
                                            ctx.art.share);
  shareButton->GetComponent<Image>()->preserveAspect = true;
  auto* shareScript = shareButton->gameObject->AddComponent<ShareScript>();
  gm->objetosShareApp = {shareButton->gameObject};

  // The share panel: what a share of the level shows (logo and question). Never drawn here.
  GameObject* panel = UiBuilder::Node(card, "sharePanel", UiLayout::Centered({0, 0}, {512, 512}));
  panel->transform.localScale = glm::vec3(0.0f);
  auto* sharePicture = panel->AddComponent<shareWindow>();
  Image* shareLogo = UiBuilder::Panel(panel, "shareLogo", UiLayout::Centered({0, 60}, {360, 360}), {1, 1, 1, 1});
  shareLogo->preserveAspect = true;
  sharePicture->camiseta = shareLogo->gameObject;
  sharePicture->nombre = UiBuilder::Label(panel, "shareQuestion", "", UiLayout::Centered({0, -200}, {500, 100}), 36,
                                          TextAnchor::MIDDLE_CENTER, ctx.palette.ink);

  Ref<ShareScript> shareRef = shareScript;
  Ref<Image> solvedLogo = shareLogo;
  shareButton->onClick.AddListener([shareRef, solvedLogo] {
    if (!shareRef) return;
    if (solvedLogo && solvedLogo->sprite && solvedLogo->sprite->texture) shareRef->imageToShare = solvedLogo->sprite->texture;
    shareRef->ShareNormal();
  });
}
