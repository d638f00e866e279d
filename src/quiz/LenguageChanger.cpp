/*
 * Keeps a label in the game's language by rewriting it when the language last shown differs from
 * the game's.
 */
#include "quiz/LenguageChanger.h"

#include "config/RemoteConfigMain.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

void LenguageChanger::Start() {
  text = GetComponent<Text>();
  ChangeLenguage();
}

void LenguageChanger::Update() {
  if (GameManager::instance && i != GameManager::instance->Lenguage) ChangeLenguage();
}

void LenguageChanger::ChangeLenguage() {
  if (GameManager::instance) i = GameManager::instance->Lenguage;
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  // Both remote texts are required together, so a label never pairs a remote text with its own.
  if (esDisclaimer && remote && !remote->TextDisclaimerSpain.empty() && !remote->TextDisclaimerEng.empty()) {
    spanish = remote->TextDisclaimerSpain;
    english = remote->TextDisclaimerEng;
  }
  if (text) text->text = GameManager::IsEnglish(i) ? english : spanish;
}
