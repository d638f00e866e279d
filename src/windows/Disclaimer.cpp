/*
 * Records the player's answer; the stored 0 written on first creation never overwrites an existing
 * answer, whatever its value.
 */
#include "windows/Disclaimer.h"

#include "config/StoredKeys.h"
#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"

void Disclaimer::Awake() {
  if (PlayerPrefs::HasKey(StoredKey::DISCLAIMER)) return;
  PlayerPrefs::SetInt(StoredKey::DISCLAIMER, 0);
  PlayerPrefs::Save();
}

void Disclaimer::Acept() { PlayerPrefs::SetInt(StoredKey::DISCLAIMER, 1); }

void Disclaimer::Cancel() { Application::Quit(); }
