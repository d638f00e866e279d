#include "ads/compras.h"

#include "ads/ADManager.h"
#include "config/StoredKeys.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "quiz/GameManager.h"

void compras::AskOnline(bool shop, bool lose) {
  if (Application::IsOnline()) {
    if (ADManager::instance) ADManager::instance->AskForReward(shop, lose, false, false);
    return;
  }
  if (GameManager::instance) GameManager::instance->ActivarPantallaSinconexión();
  Debug::Log("Error. Check internet connection!");
}

void compras::RewardShop() { AskOnline(true, false); }

void compras::RewardLose() { AskOnline(false, true); }

void compras::RewardDesbloquea(GameObject* botonDesbloquea) {
  if (ADManager::instance) ADManager::instance->botonreward = botonDesbloquea;
}

void compras::Recompensa() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->health += 3;
  gm->bombs += 1;
  PlayerPrefs::SetInt(StoredKey::BOMBS, gm->bombs);
}

void compras::VerAnuncioTest() {
  if (GameManager::instance) GameManager::instance->health += 3;
}
