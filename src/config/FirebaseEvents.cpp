/*
 * Turns each report into a fixed event and parameter name and hands them to Send, which looks up
 * the analytics service of the current engine on every call, so a service set or removed later
 * takes effect at once.
 */
#include "config/FirebaseEvents.h"

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"

void FirebaseEvents::Awake() {
  if (!instance) instance = this;
  else Destroy(this);
  DontDestroyOnLoad(gameObject);
}

void FirebaseEvents::OnDestroy() {
  // A duplicate discarded by Awake ends up here too; the comparison keeps it from clearing the
  // pointer to the component that stays.
  if (instance == this) instance = nullptr;
}

void FirebaseEvents::Send(const std::string& event, const std::string& parameter, const std::string& value) {
  if (AnalyticsService* analytics = Engine::Current().services.Get<AnalyticsService>())
    analytics->LogEvent(event, {AnalyticsParameter{parameter, value}});
}

void FirebaseEvents::LevelStart(const std::string& lvl) {
  Send(AnalyticsNames::EVENT_LEVEL_START, AnalyticsNames::PARAMETER_LEVEL, lvl);
}

void FirebaseEvents::EventSpendVirtualCurrency(const std::string& itemName) {
  Send(AnalyticsNames::EVENT_SPEND_VIRTUAL_CURRENCY, AnalyticsNames::PARAMETER_ITEM_NAME, itemName);
}

void FirebaseEvents::OnShareEvent() { Send("game_shared", AnalyticsNames::PARAMETER_CREATIVE_NAME, "shared"); }

void FirebaseEvents::ShowCrosspromo(const std::string& name) {
  Send("crosspromo", AnalyticsNames::PARAMETER_ITEM_NAME, name);
}

void FirebaseEvents::ShareGame(const std::string& scene) {
  Send("Game_Shared", AnalyticsNames::PARAMETER_ITEM_NAME, scene);
}

void FirebaseEvents::AdView(const std::string& scene) { Send("ad_view", AnalyticsNames::PARAMETER_LEVEL_NAME, scene); }
