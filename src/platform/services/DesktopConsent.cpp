/*
 * Asks the player for consent in a dialog and stores the answer. Update must come first;
 * LoadConsentForm then hands out a form whose buttons lead through Answer to Decide, which writes
 * the preferences. Results for the game are posted to the main-thread queue, whereas the decision
 * listener runs directly inside Decide.
 */
#include "platform/services/DesktopConsent.h"

#include "platform/core/CoversPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/sched/MainThreadQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OverlayLook.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace {
// Holds its owner by reference, so the owner must outlive it. Show calls shared_from_this, so the
// form must be owned by a shared_ptr.
class DesktopConsentForm : public ConsentForm, public std::enable_shared_from_this<DesktopConsentForm> {
public:
  explicit DesktopConsentForm(DesktopConsent& owner) : owner_(owner) {}
  void Show(OwnedCall<std::optional<ConsentError>> onDismissed) override {
    // A second Show while the dialog is up gets an error of its own; the first caller's callback
    // stays in place.
    if (overlay_) {
      owner_.queue().Post([onDismissed] { onDismissed(ConsentError{"The consent form is already on show."}); });
      return;
    }
    dismissed_ = std::move(onDismissed);
    // The buttons do not keep the form alive: whoever shows it must hold it until the answer, or a
    // press does nothing.
    std::weak_ptr<DesktopConsentForm> weak = shared_from_this();
    GameObject* canvas = UiBuilder::Canvas("consentForm", DesktopConsent::OVERLAY_SORTING_ORDER);
    DontDestroyOnLoad(canvas);
    // It covers play until answered; the back key is no answer, so it does nothing here.
    canvas->AddComponent<CoversPlay>();
    // The game's own dialog look, in the player's language only.
    const OverlayLook& look = OverlayLook::Current();
    GameObject* card = look.Dialog(canvas, "consent", {920, 1080}, look.Pick("TU PRIVACIDAD", "YOUR PRIVACY"));
    UiBuilder::Label(card, "consentText",
                     look.Pick("EMBLEMIX muestra anuncios de EMBLEMIX STUDIO y le envía estadísticas de juego anónimas. "
                               "¿Podemos usar tus datos para ambas cosas?",
                               "EMBLEMIX shows ads from EMBLEMIX STUDIO and sends it anonymous play statistics. "
                               "May we use your data for both?"),
                     UiLayout::Centered({0, 150}, {800, 460}), 48, TextAnchor::MIDDLE_CENTER, look.ink);
    look.DialogButton(card, "consentAccept", UiLayout::Centered({0, -200}, {700, 160}),
                      [weak] { if (auto s = weak.lock()) s->Answer(true); }, look.Pick("ACEPTAR", "ACCEPT"), true);
    look.DialogButton(card, "consentDecline", UiLayout::Centered({0, -390}, {700, 150}),
                      [weak] { if (auto s = weak.lock()) s->Answer(false); }, look.Pick("NO, GRACIAS", "NO, THANKS"),
                      false);
    overlay_ = canvas;
  }

private:
  void Answer(bool accepted) {
    // The decision is stored before the dismissal is posted, so the callback already sees the new
    // status.
    owner_.Decide(accepted);
    if (overlay_) ::Destroy(overlay_.Get());
    overlay_ = nullptr;
    // Moved out and cleared so that one answer reports one dismissal and the form can be shown
    // again.
    auto done = std::move(dismissed_);
    dismissed_ = nullptr;
    if (done) owner_.queue().Post([done] { done(std::nullopt); });
  }
  DesktopConsent& owner_;
  Ref<GameObject> overlay_;
  OwnedCall<std::optional<ConsentError>> dismissed_;
};
}  // namespace

// Nothing is requested here and the parameters are unused, so the result is never an error.
void DesktopConsent::Update(const ConsentRequestParameters&, OwnedCall<std::optional<ConsentError>> done) {
  updated_ = true;
  queue_.Post([done] { done(std::nullopt); });
}

ConsentStatus DesktopConsent::Status() const {
  if (!updated_) return ConsentStatus::UNKNOWN;
  // The key's presence is what counts: "declined" also gives OBTAINED, which means answered, not
  // agreed.
  return prefs_->HasKey(DECISION_KEY) ? ConsentStatus::OBTAINED : ConsentStatus::REQUIRED;
}

void DesktopConsent::LoadConsentForm(
    OwnedCall<std::shared_ptr<ConsentForm>, std::optional<ConsentError>> done) {
  if (!updated_) {
    queue_.Post([done] { done(nullptr, ConsentError{"Consent information was not updated."}); });
    return;
  }
  // Each call makes a new form; its dialog is built only in Show.
  auto form = std::make_shared<DesktopConsentForm>(*this);
  queue_.Post([done, form] { done(form, std::nullopt); });
}

void DesktopConsent::Decide(bool accepted) {
  // Stored and saved before the listener hears of it, so a listener that reads the preferences
  // finds the new answer.
  prefs_->SetString(DECISION_KEY, accepted ? "accepted" : "declined");
  prefs_->Save();
  if (onDecision_) onDecision_(accepted);
}
