/*
 * Turns button taps into reward requests or direct grants. The video actions meet in AskOnline,
 * which passes the reward kind on as flags; the grant itself is made later by the advertising
 * manager. The direct grants change the GameManager's stock and store it at once.
 */
#include "ads/compras.h"

#include "ads/ADManager.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "quiz/GameManager.h"
#include "windows/Aviso.h"

void compras::AskOnline(bool shop, bool lose) {
  if (Application::IsOnline()) {
    if (ADManager::instance) ADManager::instance->AskForReward(shop, lose, false, false);
    return;
  }
  if (GameManager::instance) GameManager::instance->ActivarPantallaSinconexión();
  Debug::Log("Error. Check internet connection!");
}

void compras::RewardShop() {
  ADManager* ads = ADManager::instance;
  // Offline skips the notice, because AskOnline opens the no-connection window instead.
  if (Application::IsOnline() && !(ads && ads->RewardReady())) {
    // A dead button would leave the player guessing; a failed load is tried again.
    if (avisoSinVideo) avisoSinVideo->Mostrar();
    if (ads) ads->LoadRewardedIfMissing();
  }
  // Also runs after the notice: AskForReward then records the kind, and the manager tests again
  // whether a video can be shown.
  AskOnline(true, false);
}

void compras::RewardLose() { AskOnline(false, true); }

void compras::RewardDesbloquea(GameObject* botonDesbloquea) {
  // Must come before the video request, which reads the name.
  if (ADManager::instance) ADManager::instance->botonreward = botonDesbloquea;
}

void compras::Recompensa() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->health = GameManager::Saturate(gm->health, 3, GameManager::MAX_STOCK);
  gm->bombs = GameManager::Saturate(gm->bombs, 1, GameManager::MAX_STOCK);
  gm->StoreInventory();
}

void compras::VerAnuncioTest() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->health = GameManager::Saturate(gm->health, 3, GameManager::MAX_STOCK);
  gm->StoreInventory();
}
