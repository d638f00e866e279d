/*
 * Compares the language with the last one shown; -1 forces a first refresh.
 */
#include "scenes/game/LanguageFollower.h"

#include "scenes/game/LanguageLabel.h"

void LanguageFollower::Update() {
  int now = LanguageLabel::English() ? 1 : 0;
  if (now == shown_) return;
  shown_ = now;
  LanguageLabel::RefreshAll();
}
