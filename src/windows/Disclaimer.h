#pragma once
// The disclaimer dialog's answers, kept under the preferences key "Disclaimer_01" (0 not
// accepted, 1 accepted). On creation it makes sure the key exists; accepting stores 1 (the
// store is saved at quit or by the next explicit save); declining quits the application. What
// happens on screen after an answer is bound by the scene.
#include "platform/core/Component.h"

class Disclaimer : public Component {
public:
  // Stores 0 under the key (and saves) when the store has no answer yet.
  void Awake() override;
  // Stores 1 under the key; no explicit save.
  void Acept();
  // Quits the application.
  void Cancel();
};
