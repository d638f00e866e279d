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

void ConstentFormAnt::OnDestroy() {
  if (showing_ == this) showing_ = nullptr;
}

void ConstentFormAnt::CargaContentForm() {
  ConsentService* consent = Consent();
  if (!consent) return;
  Ref<ConstentFormAnt> self = this;
  consent->Update(RequestParameters(), [self](std::optional<ConsentError> error) {
    if (self) self->OnConsentInfoUpdated(std::move(error));
  });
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
  Ref<ConstentFormAnt> self = this;
  consent->LoadConsentForm([self](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
    if (self) self->OnLoadConsentForm(std::move(form), std::move(error));
  });
}

void ConstentFormAnt::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, std::optional<ConsentError> error) {
  if (error) {
    Debug::LogError(error->message);
    return;
  }
  _consentForm = std::move(consentForm);
  ConsentService* consent = Consent();
  if (!_consentForm || !consent || consent->Status() != ConsentStatus::REQUIRED) return;
  Ref<ConstentFormAnt> self = this;
  showing_ = this;
  _consentForm->Show([self](std::optional<ConsentError> showError) {
    if (self) self->OnShowForm(std::move(showError));
  });
}

void ConstentFormAnt::OnShowForm(std::optional<ConsentError> error) {
  if (showing_ == this) showing_ = nullptr;
  if (error) {
    Debug::LogError(error->message);
    return;
  }
  LoadConsentForm();
}
