#pragma once
// User consent: the service knows whether the user must still be asked, and provides the form
// that asks. It keeps the user's choice itself; the game only runs the exchange (update the
// information, load the form, show it while consent is required). Every callback reaches the game
// on the game loop, through the main-thread queue, never inside the call, and only while its owner
// lives.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sched/OwnedCall.h"

struct ConsentError {
  std::string message;
};

enum class DebugGeography { DISABLED, EEA, NOT_EEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::DISABLED;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

enum class ConsentStatus { UNKNOWN, NOT_REQUIRED, REQUIRED, OBTAINED };

class ConsentForm {
public:
  virtual ~ConsentForm() = default;
  // Shows the form; onDismissed runs once the user has answered (an error: it could not show).
  virtual void Show(OwnedCall<std::optional<ConsentError>> onDismissed) = 0;
};

class ConsentService {
public:
  virtual ~ConsentService() = default;
  // Brings the consent information up to date; done runs with an error or none.
  virtual void Update(const ConsentRequestParameters& parameters, OwnedCall<std::optional<ConsentError>> done) = 0;
  // After an update: whether a form can be loaded.
  virtual bool IsConsentFormAvailable() const = 0;
  virtual ConsentStatus Status() const = 0;
  // Loads the form; done gets the form or an error.
  virtual void LoadConsentForm(OwnedCall<std::shared_ptr<ConsentForm>, std::optional<ConsentError>> done) = 0;
};
