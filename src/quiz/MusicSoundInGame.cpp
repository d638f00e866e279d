/*
 * Both methods choose the flag by isSound, so a toggle shows on the indicator at its next Update.
 */
#include "quiz/MusicSoundInGame.h"

#include "quiz/GameManager.h"

void MusicSoundInGame::Update() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  bool value = isSound ? game->isSound : game->isMusic;
  if (on) on->SetActive(value);
  if (off) off->SetActive(!value);
}

void MusicSoundInGame::ChangeState() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  // A reference, so the inversion lands in GameManager, not a copy.
  bool& value = isSound ? game->isSound : game->isMusic;
  value = !value;
}
