/*
 * Checks its own window and the life count each frame, then leaves closing and opening to
 * WindowMoves::Move.
 */
#include "quiz/CorrectoManager.h"

#include "quiz/GameManager.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

void CorrectoManager::Update() {
  auto* window = GetComponent<AnimationSender>();
  if (!window || !window->isOpen || !GameManager::instance || GameManager::instance->health < 1) return;
  WindowMoves::Move(gameObject, gameWindow);
}
