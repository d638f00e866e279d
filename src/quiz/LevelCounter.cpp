/*
 * Polls the manager's zero-based level index; without a Text or a manager nothing is written.
 */
#include "quiz/LevelCounter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "quiz/GameManager.h"

void LevelCounter::Start() { text = GetComponent<Text>(); }

void LevelCounter::Update() {
  if (text && GameManager::instance) text->text = "LEVEL " + std::to_string(GameManager::instance->preguntaActual + 1);
}
