#pragma once
// Tells the player when their progress is not being kept as it should: the stored data was
// damaged and set aside, it can be read but not written, or writes are failing. Watches the
// preferences store every frame and opens `window` with the message of each new such state
// (one object per state under `messages`, only that one active); closing it is the player's.
#include <map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferencesStore.h"

class StoreNotice : public Component {
public:
  Ref<GameObject> window;
  std::map<StoreHealth, Ref<GameObject>> messages;

  void Update() override;
  // Hides the notice (its button).
  void Close();

private:
  StoreHealth shown_ = StoreHealth::SAVED;
};
