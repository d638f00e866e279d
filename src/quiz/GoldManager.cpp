/*
 * Polls the game manager's coin total every frame and lets a displayed number follow it, so code
 * that changes the coins need not notify the counter.
 */
#include "quiz/GoldManager.h"

#include <cmath>
#include <string>

#include "config/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

void GoldManager::Start() {
  gold = float(PlayerPrefs::GetInt(StoredKey::GOLD, 0));
  goldRetard = gold;
}

void GoldManager::Update() {
  GameManager* manager = GameManager::instance;
  if (!manager) return;
  gold = float(manager->gold);
  if (goldRetard != gold) {
    // A gap of one or less is closed exactly, so the count never overshoots: 10 to 12 shows 11,
    // then 12, then rests.
    goldRetard += std::fabs(gold - goldRetard) <= 1.0f ? gold - goldRetard : (gold > goldRetard ? 1.0f : -1.0f);
    if (auto* label = GetComponent<Text>()) label->text = std::to_string(std::lround(goldRetard));
    if (source && manager->isSound && !source->isPlaying()) source->PlayOneShot(clip);
  }
  goldRetard = std::round(goldRetard);
}

void GoldManager::Sound() {
  if (source && GameManager::instance && GameManager::instance->isSound && !source->isPlaying()) source->Play();
}
