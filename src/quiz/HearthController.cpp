/*
 * Polls the lives every frame and switches between two display groups, touching the single hearts
 * only while their group is shown.
 */
#include "quiz/HearthController.h"

#include <string>

#include "quiz/GameManager.h"

void HearthController::Update() {
  if (!GameManager::instance) return;
  int h = GameManager::instance->health;
  bool many = h > 3;
  if (menosdetres) menosdetres->SetActive(!many);
  if (masdetres) masdetres->SetActive(many);
  if (many) {
    if (cantidadCorazones) cantidadCorazones->text = "x " + std::to_string(h);
    return;
  }
  // With h = 2 the first two hearts are full and the third is empty.
  ShowHeart(corazon1, h >= 1);
  ShowHeart(corazon2, h >= 2);
  ShowHeart(corazon3, h >= 3);
}

void HearthController::ShowHeart(const std::vector<Ref<GameObject>>& heart, bool full) {
  if (heart.size() > 0 && heart[0]) heart[0]->SetActive(full);
  if (heart.size() > 1 && heart[1]) heart[1]->SetActive(!full);
}
