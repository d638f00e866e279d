// The back key of the game scene: one BackManager with every window of the table. On the rate
// window the key presses its "later" button, which gives the key back afterwards. The scene has
// no category windows yet, so those entries stay empty and their rows never act.
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "social/Valoracion.h"
#include "windows/BackManager.h"

void BuildBackNavigation(GameSceneContext& ctx) {
  GameManager* gm = ctx.manager;
  auto* back = GameObject::Create("backManager")->AddComponent<BackManager>();
  back->pantSinConexionInternet = gm->sinConexion;
  back->mainMenu = gm->mainMenu;
  back->actualizar = gm->update;
  back->soccer = gm->partidaWindow;
  back->settings = gm->settings;
  back->moreGames = gm->moreGames;
  back->shoop = gm->shop;
  back->exitWindow = gm->exitWindow;
  back->lose = gm->loseWindow;
  back->disclaimer = gm->disclaimer;
  back->resetValues = gm->resetearValores;
  back->settingsInGame = gm->settingsInGame;
  back->shoopinGame = gm->shopInGame;
  back->winfinal = gm->winFinalWindow;
  back->mainMusic = ctx.sounds.musicMenu;
  back->rate = ctx.rateWindow;
  back->butoonRate = ctx.rateLater;
  if (ctx.videoWindow) back->otrasVentanas.push_back({ctx.videoWindow, nullptr, ctx.videoClose});
  if (ctx.mediaBoard) back->otrasVentanas.push_back({ctx.mediaBoard, gm->settings, nullptr});
  if (ctx.rateWindow)
    if (auto* rating = ctx.rateWindow->GetComponent<Valoracion>()) rating->objetoBackManager = back->gameObject;
}
