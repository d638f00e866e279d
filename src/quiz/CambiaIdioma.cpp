#include "quiz/CambiaIdioma.h"

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

int CambiaIdioma::SystemLenguage() { return Application::systemLanguage() == SystemLanguage::SPANISH ? 0 : 1; }

void CambiaIdioma::Awake() {
  if (PlayerPrefs::HasKey(StoredKey::LANGUAGE)) {
    Lenguage = PlayerPrefs::GetInt(StoredKey::LANGUAGE);
    return;
  }
  Lenguage = SystemLenguage();
  PlayerPrefs::SetInt(StoredKey::LANGUAGE, Lenguage);
  PlayerPrefs::Save();
}

void CambiaIdioma::Start() {
  text = GetComponent<Text>();
  ChangeLenguage();
}

void CambiaIdioma::ChangeLenguage() {
  i = Lenguage;
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  // An empty remote text would leave the player a blank dialog to accept; the scene's own texts
  // stand in unless the configuration sends both.
  if (esDisclaimer && remote && !remote->TextDisclaimerSpain.empty() && !remote->TextDisclaimerEng.empty()) {
    spanish = remote->TextDisclaimerSpain;
    english = remote->TextDisclaimerEng;
  }
  if (text) text->text = GameManager::IsEnglish(i) ? english : spanish;
}
