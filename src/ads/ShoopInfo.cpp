#include "ads/ShoopInfo.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"
#include "quiz/GameManager.h"

bool ShoopInfo::Watched(int& value) const {
  GameManager* gm = GameManager::instance;
  if (!gm || !(hearth || bomb || lupa)) return false;
  value = hearth ? gm->health : bomb ? gm->bombs : gm->lupa;
  return true;
}

void ShoopInfo::Write() {
  // Through a 64-bit integer: a float count may lie just above the 32-bit range.
  // Appended, not "+" + ...: GCC 12 warns falsely (-Wrestrict) about that form at -O2.
  if (text) text->text = std::string("+").append(std::to_string(std::llround(lateUpdate)));
}

void ShoopInfo::Start() {
  text = GetComponentInChildren<Text>();
  int value = 0;
  if (!Watched(value)) return;
  lateUpdate = float(value);
  Write();
}

void ShoopInfo::Update() {
  int value = 0;
  if (!Watched(value)) return;
  float target = float(value);
  // One unit a frame, whatever the frame time: the count is meant to be seen.
  if (lateUpdate < target) lateUpdate = std::min(lateUpdate + 1.0f, target);
  else if (lateUpdate > target) lateUpdate = std::max(lateUpdate - 1.0f, target);
  lateUpdate = std::round(lateUpdate);
  Write();
}
