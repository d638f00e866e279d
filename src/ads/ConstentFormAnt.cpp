/*
 * Takes the player through the consent form as a chain of callbacks. CargaContentForm updates the
 * consent information, a successful update loads the form if one is available, and a loaded form
 * is shown while consent is required. An error at any step is logged and ends the chain. The
 * service is looked up again at each step, and without one nothing happens.
 */
#include "ads/ConstentFormAnt.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace {
ConsentService* Consent() { return Engine::Current().services.Get<ConsentService>(); }
}  // namespace

ConsentRequestParameters ConstentFormAnt::RequestParameters() {
  ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.consentDebugSettings.debugGeography = DebugGeography::EEA;
  parameters.consentDebugSettings.testDeviceHashedIds = {TEST_DEVICE_ID};
  return parameters;
}

void ConstentFormAnt::Awake() {
  if (seCargaAutoEnAwake) CargaContentForm();
}

void ConstentFormAnt::CargaContentForm() {
  ConsentService* consent = Consent();
  if (!consent) return;
  consent->Update(RequestParameters(),
                  {this, [this](std::optional<ConsentError> error) { OnConsentInfoUpdated(std::move(error)); }});
}

void ConstentFormAnt::OnConsentInfoUpdated(std::optional<ConsentError> error) {
  if (error) {
    Debug::LogError(error->message);
    return;
  }
  ConsentService* consent = Consent();
  if (consent && consent->IsConsentFormAvailable()) LoadConsentForm();
}

void ConstentFormAnt::LoadConsentForm() {
  ConsentService* consent = Consent();
  if (!consent) return;
  consent->LoadConsentForm({this, [this](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
                              OnLoadConsentForm(std::move(form), std::move(error));
                            }});
}

void ConstentFormAnt::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, std::optional<ConsentError> error) {
  if (error) {
    Debug::LogError(error->message);
    return;
  }
  _consentForm = std::move(consentForm);
  ConsentService* consent = Consent();
  // The form is kept even when it is not shown; only the REQUIRED status puts it on screen.
  if (!_consentForm || !consent || consent->Status() != ConsentStatus::REQUIRED) return;
  _consentForm->Show({this, [this](std::optional<ConsentError> showError) { OnShowForm(std::move(showError)); }});
}

void ConstentFormAnt::OnShowForm(std::optional<ConsentError> error) {
  if (error) {
    Debug::LogError(error->message);
    return;
  }
  // A dismissed form is followed by a fresh load. If the status is still REQUIRED,
  // OnLoadConsentForm shows the form again; otherwise it is only held.
  LoadConsentForm();
}
