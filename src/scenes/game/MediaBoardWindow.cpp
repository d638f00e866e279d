// The media board as a window of the game ("mediaBoard", tag "PANT_CAT_VIDEOS"), opened from the
// menu's settings: the sound board, the sequencer and the media list of the `--scene mediaboard`
// demo, a video button that plays the studio's clip in the game's video window (with an
// interstitial at each opening of that window) and a way back to the settings. Its content is
// active only while it is open, so its sounds stop when the player leaves.
#include "mediaboard/OnClickVideoBoton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "quiz/GameManager.h"
#include "scenes/MediaBoardScene.h"
#include "scenes/game/GameSceneParts.h"
#include "social/MoreGames.h"
#include "windows/AnimationManager.h"
#include "windows/WindowContent.h"
#include "windows/WindowMoves.h"

void BuildMediaBoardWindow(GameSceneContext& ctx) {
  GameObject* window = ctx.mediaBoard;
  if (!window) return;
  window->tag = MoreGames::TAG_CAT_VIDEOS;
  // Laid out at the reference size and fitted to the window, which leaves the banner's band free.
  GameObject* content = UiBuilder::Node(window, "mediaBoardContent",
                                        UiLayout::Centered({0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}));
  auto* fit = window->AddComponent<WindowContent>();
  fit->contenido = content;
  fit->ajustaAltura = true;
  BuildMediaBoard(content, window);

  Ref<GameObject> self = window, settings = ctx.BackOf("mediaBoard");
  // The header's row, clear of the window's top edge.
  StyledButton(ctx, content, "mediaBoardClose", UiLayout::Centered({-400, 870}, {250, 110}),
               [self, settings] {
                 WindowMoves::Move(self, settings);
               },
               {"VOLVER", "BACK"}, {ctx.art.buttonSecondary, 40});

  ::Button* video = StyledButton(ctx, content, "mediaVideoButton", UiLayout::Centered({400, 870}, {250, 110}), nullptr,
                                 {"VÍDEO", "VIDEO"}, {ctx.art.buttonPrimary, 40});
  // On the window itself, which stays active: it must see the video window open while the board is closed.
  auto* opener = window->AddComponent<OnClickVideoBoton>();
  opener->botonVideo = video->gameObject;
  Ref<OnClickVideoBoton> openerRef = opener;
  std::shared_ptr<Ref<GameObject>> videoReturn = ctx.videoReturn;
  video->onClick.AddListener([openerRef, videoReturn, self] {
    if (!openerRef) return;
    *videoReturn = self;
    openerRef->SaleDePantalla(WindowMoves::DELAY);
    openerRef->EntraPantallaNueva();
  });
}
