#include "windows/StoreNotice.h"

#include "platform/core/Engine.h"

void StoreNotice::Update() {
  PreferencesStore* store = Engine::Current().services.Get<PreferencesStore>();
  StoreHealth health = store ? store->Health() : StoreHealth::SAVED;
  if (health == shown_) return;
  // Back to saving needs no word; a later failure is news again.
  shown_ = health;
  if (health == StoreHealth::SAVED || !window) return;
  for (auto& [state, message] : messages)
    if (message) message->SetActive(state == health);
  window->SetActive(true);
}

void StoreNotice::Close() {
  if (window) window->SetActive(false);
}
