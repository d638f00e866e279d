#pragma once
// The desktop consent: a dialog overlay on a canvas above the game with `consentAccept` and
// `consentDecline`; the decision ("accepted" or "declined") is kept in the preferences store under
// "consent_decision" and saved at once, so the form is required only until the user answered
// once, across launches. Nothing is asked until the information is updated.
#include <functional>
#include <memory>

#include "platform/services/ConsentService.h"

class MainThreadQueue;
class PreferencesStore;

class DesktopConsent : public ConsentService {
public:
  static constexpr const char* DECISION_KEY = "consent_decision";
  static constexpr int OVERLAY_SORTING_ORDER = 1100;

  // prefs: where the decision is kept.
  DesktopConsent(MainThreadQueue& queue, std::shared_ptr<PreferencesStore> prefs)
      : queue_(queue), prefs_(std::move(prefs)) {}

  void Update(const ConsentRequestParameters& parameters, OwnedCall<std::optional<ConsentError>> done) override;
  bool IsConsentFormAvailable() const override { return updated_; }
  ConsentStatus Status() const override;
  void LoadConsentForm(OwnedCall<std::shared_ptr<ConsentForm>, std::optional<ConsentError>> done) override;

  // Stores the user's answer (the form's buttons call it) and tells onDecision.
  void Decide(bool accepted);
  // Told each answer as it is given (the analytics' delivery listens).
  void OnDecision(std::function<void(bool accepted)> listener) { onDecision_ = std::move(listener); }
  MainThreadQueue& queue() { return queue_; }

private:
  MainThreadQueue& queue_;
  std::shared_ptr<PreferencesStore> prefs_;
  bool updated_ = false;
  std::function<void(bool)> onDecision_;
};
