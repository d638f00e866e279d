#include "scenes/game/LanguageLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

void LanguageLabel::Refresh() {
  Text* label = GetComponent<Text>();
  if (!label) return;
  bool english_ = GameManager::instance && GameManager::IsEnglish(GameManager::instance->Lenguage);
  const std::string& wanted = english_ ? english : spanish;
  if (label->text != wanted) label->text = wanted;
}
