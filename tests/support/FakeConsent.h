#pragma once
// A consent service for tests: the test sets the status, whether a form is available and which
// step fails; callbacks go through the queue it is given. A shown form stays up until the test
// dismisses it (and may change the status first), covering play meanwhile. It counts updates,
// loads and shows.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/OverlayStack.h"
#include "platform/services/ConsentService.h"

class MainThreadQueue;

class FakeConsent : public ConsentService {
public:
  explicit FakeConsent(MainThreadQueue& queue) : queue_(queue) {}

  void Update(const ConsentRequestParameters& parameters, OwnedCall<std::optional<ConsentError>> done) override;
  bool IsConsentFormAvailable() const override { return available; }
  ConsentStatus Status() const override { return status; }
  void LoadConsentForm(OwnedCall<std::shared_ptr<ConsentForm>, std::optional<ConsentError>> done) override;

  // The form on show is dismissed (its callback runs on the next drain).
  void Dismiss();
  bool FormShowing() const { return static_cast<bool>(pendingShow_); }

  ConsentStatus status = ConsentStatus::REQUIRED;
  bool available = true;
  std::optional<std::string> updateError, loadError, showError;
  int updates = 0, loads = 0, shows = 0;
  ConsentRequestParameters lastParameters;

private:
  friend class FakeConsentForm;
  MainThreadQueue& queue_;
  OwnedCall<std::optional<ConsentError>> pendingShow_;
  OverlayStack::Cover cover_;
};
