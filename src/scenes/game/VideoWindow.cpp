// The video window of the more-games list ("pantallaVideo", tag "PANTALLA_VIDEO"): the studio's
// clip on a screen, a share button that shares a capture of it with the studio's video page, a
// button to that page and a way back to the list. The page's address sits on a hidden list entry
// ("videoChannel"), from which the share button takes it before its first frame; the page
// button takes it from the share button and first closes the window. The way back leads to the
// window that opened it (the list, or the media board).
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "social/AbrirApp.h"
#include "social/ConfBotonCompartir.h"
#include "social/MoreGames.h"
#include "social/ShareScript.h"
#include "social/VideoPlayer.h"
#include "windows/WindowMoves.h"

namespace {
constexpr const char* CHANNEL_URL = "https://www.example.com/emblemix-studio/videos";
}

void BuildVideoWindow(GameSceneContext& ctx) {
  GameObject* window = ctx.videoWindow;
  GameObject* card = window ? window->FindChild("card") : nullptr;
  if (!card) return;
  window->tag = MoreGames::TAG_VIDEO_WINDOW;

  Image* frame = UiBuilder::Panel(card, "videoFrame", UiLayout::Centered({0, 170}, {840, 480}), ctx.palette.ink);
  frame->raycastTarget = false;
  UiBuilder::Animate(frame->gameObject);
  Image* screen = UiBuilder::Panel(frame->gameObject, "videoScreen", UiLayout::Fill(12), {1, 1, 1, 1});
  screen->raycastTarget = false;
  screen->gameObject->tag = MoreGames::TAG_PLAYER;
  auto* player = screen->gameObject->AddComponent<VideoPlayer>();
  player->pantalla = screen;
  player->sonido = screen->gameObject->AddComponent<AudioSource>();
  player->codigo = "studio_reel";  // until a list entry names its own clip

  GameObject* channel = UiBuilder::Node(card, "videoChannel", UiLayout::Centered({0, 0}, {10, 10}));
  channel->AddComponent<MoreGames>()->Init("EMBLEMIX STUDIO", CHANNEL_URL, nullptr);
  channel->SetActive(false);

  ::Button* share = StyledButton(ctx, card, "videoShareButton", UiLayout::Centered({-210, -150}, {380, 150}), nullptr,
                                 {"COMPARTIR", "SHARE"}, {ctx.art.buttonSecondary, 50});
  auto* shareScript = share->gameObject->AddComponent<ShareScript>();
  shareScript->rt = std::make_shared<RenderTexture>(ShareScript::CAPTURE_SIZE, ShareScript::CAPTURE_SIZE);
  shareScript->spanish = "Mira el vídeo de EMBLEMIX STUDIO: ";
  shareScript->english = "Watch the EMBLEMIX STUDIO video: ";
  share->gameObject->AddComponent<ConfBotonCompartir>()->botonMoreVideos = channel;
  Ref<ShareScript> shareRef = shareScript;
  share->onClick.AddListener([shareRef] { if (shareRef) shareRef->Test(); });

  Ref<GameObject> self = window, list = ctx.manager->moreGames;
  std::shared_ptr<Ref<GameObject>> origin = ctx.videoReturn;
  *origin = list;
  ::Button* close = StyledButton(ctx, card, "videoClose", UiLayout::Centered({0, -450}, {560, 170}),
                                 [self, list, origin] {
                                   WindowMoves::Move(self, *origin ? *origin : list);
                                 },
                                 {"VOLVER", "BACK"}, {ctx.art.buttonSecondary});
  ctx.videoClose = close;

  ::Button* page = StyledButton(ctx, card, "videoChannelButton", UiLayout::Centered({210, -150}, {380, 150}), nullptr,
                                {"MÁS VÍDEOS", "MORE VIDEOS"}, {ctx.art.buttonPrimary, 46});
  auto* link = page->gameObject->AddComponent<AbrirApp>();
  link->botonCompartir = share->gameObject;
  link->botonExitPantallaVideo = close->gameObject;
  Ref<AbrirApp> linkRef = link;
  page->onClick.AddListener([linkRef] { if (linkRef) linkRef->AbrirUrl(); });
}
