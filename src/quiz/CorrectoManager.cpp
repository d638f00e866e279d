#include "quiz/CorrectoManager.h"

#include "quiz/GameManager.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"

void CorrectoManager::Update() {
  auto* window = GetComponent<AnimationSender>();
  if (!window || !window->isOpen || !GameManager::instance || GameManager::instance->health < 1) return;
  window->PlayAnimation("Exit");
  if (!AnimationManager::instance) return;
  AnimationManager::instance->SetUpTime(0.4f);
  AnimationManager::instance->OpenWindow(gameWindow.Get());
}
