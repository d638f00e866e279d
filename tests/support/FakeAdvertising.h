#pragma once
// An advertising service for tests. Loads are answered on the next drain of the queue it is given
// (the game loop's), with an ad or with the failure the test set; shown ads stay open until the
// test closes them, with or without earning the reward. It keeps a count of every load, shown ad
// and banner call, so tests can see what the game asked for. A shown ad covers play (it is on the
// overlay stack, with nothing of the scene tappable) until it closes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/OverlayStack.h"
#include "platform/services/AdvertisingService.h"

class MainThreadQueue;

class FakeAdvertising : public AdvertisingService {
public:
  struct Banner;
  struct Interstitial;
  struct Rewarded;

  explicit FakeAdvertising(MainThreadQueue& queue) : queue_(queue) {}

  void Initialize(OwnedCall<> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoadCallback callback) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoadCallback callback) override;

  // The next loads fail with this error text (nullopt: they fill again).
  void SetLoadFailure(std::optional<std::string> error) { failure_ = std::move(error); }

  // The ad on show now closes; a rewarded ad first earns its reward when earn is true.
  void CloseInterstitial();
  void CloseRewarded(bool earn);

  int initializeCount = 0;
  int interstitialLoads = 0;
  int rewardedLoads = 0;
  int interstitialsShown = 0;
  int rewardedShown = 0;
  std::vector<std::string> unitIds;  // every unit asked for, in order
  std::shared_ptr<Banner> banner;    // the banner view last created
  std::shared_ptr<Interstitial> shownInterstitial;
  std::shared_ptr<Rewarded> shownRewarded;
  OverlayStack::Cover cover;  // raised while an ad shows

  struct Banner : BannerView, std::enable_shared_from_this<Banner> {
    explicit Banner(MainThreadQueue& q) : queue(q) {}
    void LoadAd(const AdRequest&) override;
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
    std::string ResponseInfo() const override { return loaded ? "fake banner" : ""; }
    MainThreadQueue& queue;
    std::optional<std::string> failure;
    AdSize size;
    AdPosition position = AdPosition::BOTTOM;
    bool loaded = false, visible = false, destroyed = false;
    int loads = 0;
  };
  struct Interstitial : InterstitialAd, std::enable_shared_from_this<Interstitial> {
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show() override;
    void Destroy() override { destroyed = true; }
    std::string ResponseInfo() const override { return "fake interstitial"; }
    FakeAdvertising* owner = nullptr;
    bool shown = false, destroyed = false;
  };
  struct Rewarded : RewardedAd, std::enable_shared_from_this<Rewarded> {
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show(OwnedCall<const AdReward&> onEarned) override;
    void Destroy() override { destroyed = true; }
    std::string ResponseInfo() const override { return "fake rewarded"; }
    FakeAdvertising* owner = nullptr;
    OwnedCall<const AdReward&> earned;
    bool shown = false, destroyed = false;
  };

  MainThreadQueue& queue() { return queue_; }

private:
  MainThreadQueue& queue_;
  std::optional<std::string> failure_;
};
