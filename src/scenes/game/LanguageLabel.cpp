/*
 * Copies one of two stored texts into the Text on the same object, chosen by the game manager's
 * current language.
 */
#include "scenes/game/LanguageLabel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

bool LanguageLabel::English() {
  // The instance check comes first, so Lenguage is not read through a null manager.
  return GameManager::instance && GameManager::IsEnglish(GameManager::instance->Lenguage);
}

void LanguageLabel::Refresh() {
  Text* label = GetComponent<Text>();
  if (!label) return;
  const std::string& wanted = English() ? english : spanish;
  if (label->text != wanted) label->text = wanted;
}

void LanguageLabel::RefreshAll() {
  for (LanguageLabel* label : FindObjectsOfType<LanguageLabel>()) label->Refresh();
}
