#pragma once
// Runs the consent exchange with the consent service: update the consent information, load the
// form when one is available, show it while consent is required, and load it again after each
// dismissal (so it shows again as long as consent stays required). Every failure is an error
// line and ends the exchange; it grants or records nothing itself. Without a consent service
// nothing is asked.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/ConsentService.h"

class ConstentFormAnt : public Component {
public:
  // The hashed test device sent with every request.
  static constexpr const char* TEST_DEVICE_ID = "5E1A7C2D9B0F4E36A8C1D7B2F0E9A453";

  bool seCargaAutoEnAwake = false;  // start the exchange on creation (scene value)

  // On creation: CargaContentForm when seCargaAutoEnAwake.
  void Awake() override;

  // Starts the exchange (also bound to buttons).
  void CargaContentForm();
  void OnConsentInfoUpdated(std::optional<ConsentError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, std::optional<ConsentError> error);
  void OnShowForm(std::optional<ConsentError> error);

  // The request parameters of every update: not under age, debug geography EEA, one test device.
  static ConsentRequestParameters RequestParameters();

private:
  std::shared_ptr<ConsentForm> _consentForm;
};
