// The back key of the game scene: one BackManager given every window of the window table in the
// slot its fixed table knows it by; a window it does not know and whose row names a way back
// gets a row of its own. On the rate window the key presses its "later" button, which gives the
// key back afterwards, and on the video window its own way back. The scene has no category
// windows yet, so those entries stay empty and their rows never act.
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/WindowTable.h"
#include "social/Valoracion.h"
#include "windows/BackManager.h"

void BuildBackNavigation(GameSceneContext& ctx) {
  auto* back = GameObject::Create("backManager")->AddComponent<BackManager>();
  back->pantSinConexionInternet = ctx.manager->sinConexion;
  back->mainMusic = ctx.sounds.musicMenu;
  back->butoonRate = ctx.rateLater;
  if (ctx.videoWindow) back->otrasVentanas.push_back({ctx.videoWindow, nullptr, ctx.videoClose});
  for (const WindowRow& row : WindowTable::Rows()) {
    GameObject* window = ctx.Window(row.name);
    if (!window) continue;
    if (row.backSlot) back->*row.backSlot = window;
    else if (row.back) back->otrasVentanas.push_back({window, ctx.BackOf(row.name), nullptr, row.backMusic});
  }
  if (ctx.rateWindow)
    if (auto* rating = ctx.rateWindow->GetComponent<Valoracion>()) rating->objetoBackManager = back->gameObject;
}
