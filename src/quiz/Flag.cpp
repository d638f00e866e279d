/*
 * Start and Update share Change, which records the language before picking the sprite, so Update
 * stays idle until the next switch.
 */
#include "quiz/Flag.h"

#include "platform/ui/Image.h"
#include "quiz/GameManager.h"

void Flag::Start() { Change(); }

void Flag::Update() {
  if (GameManager::instance && i != GameManager::instance->Lenguage) Change();
}

void Flag::Change() {
  if (GameManager::instance) i = GameManager::instance->Lenguage;
  if (image) image->sprite = GameManager::IsEnglish(i) ? england : spain;
}
