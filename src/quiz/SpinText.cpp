/*
 * Rebuilds the label from GameManager each frame, so a language or level change needs no
 * notification.
 */
#include "quiz/SpinText.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

void SpinText::Update() {
  GameManager* game = GameManager::instance;
  auto* label = GetComponent<Text>();
  if (!game || !label) return;
  // Any language that IsEnglish rejects gets the Spanish lead.
  std::string lead = !GameManager::IsEnglish(game->Lenguage) ? "Has llegado al nivel \n" : "You have reach level  \n";
  label->text = lead + std::to_string(game->preguntaActual);
}
