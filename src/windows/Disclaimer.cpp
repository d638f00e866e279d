#include "windows/Disclaimer.h"

#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"

void Disclaimer::Awake() {
  if (PlayerPrefs::HasKey(KEY)) return;
  PlayerPrefs::SetInt(KEY, 0);
  PlayerPrefs::Save();
}

void Disclaimer::Acept() { PlayerPrefs::SetInt(KEY, 1); }

void Disclaimer::Cancel() { Application::Quit(); }
