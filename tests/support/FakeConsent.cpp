/*
 * Answers go through the queue, so a callback runs on a drain and not inside the call that asked.
 * A loaded form works on its owner's state: a failing Show() posts the error, a good one parks the
 * callback and raises a cover until Dismiss() clears both.
 */
#include "support/FakeConsent.h"

#include "platform/sched/MainThreadQueue.h"

class FakeConsentForm : public ConsentForm {
public:
  explicit FakeConsentForm(FakeConsent& owner) : owner_(owner) {}
  void Show(OwnedCall<std::optional<ConsentError>> onDismissed) override {
    ++owner_.shows;
    if (owner_.showError) {
      std::string error = *owner_.showError;
      owner_.queue_.Post([onDismissed, error] { onDismissed(ConsentError{error}); });
      return;
    }
    owner_.pendingShow_ = std::move(onDismissed);
    owner_.cover_ = OverlayStack::Raise("consent form");
  }

private:
  FakeConsent& owner_;
};

void FakeConsent::Update(const ConsentRequestParameters& parameters, OwnedCall<std::optional<ConsentError>> done) {
  ++updates;
  lastParameters = parameters;
  // Copied now, so changing updateError before the drain does not alter this answer.
  auto error = updateError;
  queue_.Post([done, error] { done(error ? std::optional<ConsentError>(ConsentError{*error}) : std::nullopt); });
}

void FakeConsent::LoadConsentForm(OwnedCall<std::shared_ptr<ConsentForm>, std::optional<ConsentError>> done) {
  ++loads;
  if (loadError) {
    std::string error = *loadError;
    queue_.Post([done, error] { done(nullptr, ConsentError{error}); });
    return;
  }
  auto form = std::make_shared<FakeConsentForm>(*this);
  queue_.Post([done, form] { done(form, std::nullopt); });
}

void FakeConsent::Dismiss() {
  // Emptied before posting, so FormShowing() turns false at once and a second Dismiss() posts
  // nothing.
  auto done = std::move(pendingShow_);
  pendingShow_ = nullptr;
  cover_.Release();
  if (done) queue_.Post([done] { done(std::nullopt); });
}
