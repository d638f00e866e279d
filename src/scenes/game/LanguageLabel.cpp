#include "scenes/game/LanguageLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

void LanguageLabel::Refresh() {
  Text* label = GetComponent<Text>();
  if (!label) return;
  bool english_ = GameManager::instance && GameManager::instance->Lenguage == 1;
  const std::string& wanted = english_ ? english : spanish;
  if (label->text != wanted) label->text = wanted;
}
