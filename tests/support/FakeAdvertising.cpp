/*
 * Answers ad requests through the main-thread queue, so callers get their callbacks on a later
 * drain and not inside the call. Showing an ad raises the cover and stores the ad in the owner at
 * once, while its opened event is posted. The close calls run directly: they drop the cover, then
 * fire the ad's events before returning.
 */
#include "support/FakeAdvertising.h"

#include "platform/sched/MainThreadQueue.h"

void FakeAdvertising::Initialize(OwnedCall<> onComplete) {
  ++initializeCount;
  queue_.Post([onComplete] { if (onComplete) onComplete(); });
}

std::shared_ptr<BannerView> FakeAdvertising::CreateBannerView(const std::string& unitId, AdSize size,
                                                              AdPosition position) {
  unitIds.push_back(unitId);
  banner = std::make_shared<Banner>(queue_);
  banner->size = size;
  banner->position = position;
  // Copied at creation, so a later SetLoadFailure does not change this banner's loads.
  banner->failure = failure_;
  return banner;
}

void FakeAdvertising::Banner::LoadAd(const AdRequest&) {
  ++loads;
  // The captured shared pointer keeps the banner alive until the answer runs; destroyed is read
  // then, so a Destroy made meanwhile silences both callbacks.
  queue.Post([raw = shared_from_this(), fail = failure] {
    if (raw->destroyed) return;
    if (fail) {
      if (raw->onLoadFailed) raw->onLoadFailed(AdError{*fail});
      return;
    }
    raw->loaded = raw->visible = true;
    if (raw->onLoaded) raw->onLoaded();
  });
}

void FakeAdvertising::LoadInterstitial(const std::string& unitId, const AdRequest&, InterstitialLoadCallback callback) {
  ++interstitialLoads;
  unitIds.push_back(unitId);
  // The failure is fixed at request time, but this is a raw pointer: the fake must outlive the
  // queued answer.
  queue_.Post([this, callback, fail = failure_] {
    if (fail) {
      callback(nullptr, AdError{*fail});
      return;
    }
    auto ad = std::make_shared<Interstitial>();
    ad->owner = this;
    callback(ad, std::nullopt);
  });
}

void FakeAdvertising::LoadRewarded(const std::string& unitId, const AdRequest&, RewardedLoadCallback callback) {
  ++rewardedLoads;
  unitIds.push_back(unitId);
  queue_.Post([this, callback, fail = failure_] {
    if (fail) {
      callback(nullptr, AdError{*fail});
      return;
    }
    auto ad = std::make_shared<Rewarded>();
    ad->owner = this;
    callback(ad, std::nullopt);
  });
}

void FakeAdvertising::Interstitial::Show() {
  shown = true;
  ++owner->interstitialsShown;
  owner->cover = OverlayStack::Raise("interstitial");
  owner->shownInterstitial = shared_from_this();
  owner->queue().Post([self = shared_from_this()] {
    if (self->events.onFullScreenOpened) self->events.onFullScreenOpened();
  });
}

void FakeAdvertising::Rewarded::Show(OwnedCall<const AdReward&> onEarned) {
  shown = true;
  earned = std::move(onEarned);
  ++owner->rewardedShown;
  owner->cover = OverlayStack::Raise("rewarded");
  owner->shownRewarded = shared_from_this();
  owner->queue().Post([self = shared_from_this()] {
    if (self->events.onFullScreenOpened) self->events.onFullScreenOpened();
  });
}

void FakeAdvertising::CloseInterstitial() {
  // Emptying the field and releasing the cover before the event lets a handler show another ad
  // without losing its state. A second close finds null and does nothing.
  auto ad = std::move(shownInterstitial);
  if (ad) cover.Release();
  if (ad && ad->events.onFullScreenClosed) ad->events.onFullScreenClosed();
}

void FakeAdvertising::CloseRewarded(bool earn) {
  auto ad = std::move(shownRewarded);
  if (!ad) return;
  cover.Release();
  // The reward comes before the closed event, so a closed handler can already see it.
  if (earn && ad->earned) ad->earned(AdReward{"reward", 1});
  if (ad->events.onFullScreenClosed) ad->events.onFullScreenClosed();
}
