/*
 * Polls stock and coins every frame, so the offered button follows each change, while the price is
 * read once at start.
 */
#include "quiz/ManagerPowerUp.h"

#include <string>

#include "quiz/GameManager.h"

void ManagerPowerUp::Start() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  price = comprarUno ? gm->comprarUnoPrecio : gm->quitarTodos;
  if (precio) precio->text = std::to_string(price);
}

void ManagerPowerUp::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  int owned = comprarUno ? gm->bombs : gm->lupa;
  if (cantidad) cantidad->text = std::to_string(owned);
  // Stock comes before coins: with none owned and a price of 50, 50 coins offer paying, 49 the
  // video.
  bool use = owned >= 1;
  bool pay = !use && gm->gold >= price;
  bool video = !use && !pay;
  if (botones[0]) botones[0]->SetActive(pay);
  if (botones[1]) botones[1]->SetActive(video);
  if (botones[2]) botones[2]->SetActive(use);
}
