#pragma once
// Advertising: one banner view, interstitial ads and rewarded ads, each loaded for an ad unit with
// an ad request. Every callback and every ad event (loaded, failed, paid, impression, clicked,
// full-screen opened / closed / failed, reward earned) reaches the game on the game loop, through
// the engine's main-thread queue; none runs inside the call that caused it. Callbacks and handlers
// are owned calls: one left empty, or whose owner is gone, is simply not run. The service decides
// nothing about pacing or rewards: the game does.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sched/OwnedCall.h"

// An ad request; the game sends empty ones.
struct AdRequest {};

struct AdError {
  std::string message;
};

// Money an ad earned (micros of currencyCode).
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// Banner size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;
  // The standard small banner, 320 x 50.
  static AdSize Banner() { return {320, 50, false}; }
  // An anchored adaptive banner for the given width: height scales with it, 50 to 90.
  static AdSize AnchoredAdaptive(int width);
};

enum class AdPosition { TOP, BOTTOM };

// Reference pixels of the game's 1080-wide canvas per density-independent pixel: a phone's
// 360 dp span the canvas's width. A banner of h dp covers h times this much of the canvas.
inline constexpr float CANVAS_UNITS_PER_DP = 3.0f;

// Events shared by every ad; the service raises them, the game sets them.
struct AdEvents {
  OwnedCall<const AdValue&> onPaid;
  OwnedCall<> onImpression;
  OwnedCall<> onClicked;
  OwnedCall<> onFullScreenOpened;
  OwnedCall<> onFullScreenClosed;
  OwnedCall<const AdError&> onFullScreenFailed;
};

class BannerView {
public:
  virtual ~BannerView() = default;
  // Loads an ad into the view; onLoaded or onLoadFailed follows. A loaded banner shows at once.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Removes the view; no event follows.
  virtual void Destroy() = 0;
  // A description of the ad last loaded, or "" when none.
  virtual std::string ResponseInfo() const = 0;

  OwnedCall<> onLoaded;
  OwnedCall<const AdError&> onLoadFailed;
  AdEvents events;  // onFullScreenFailed is never raised for a banner
};

class InterstitialAd {
public:
  virtual ~InterstitialAd() = default;
  // True while the ad is loaded, not yet shown and not destroyed.
  virtual bool CanShowAd() const = 0;
  // Shows it full screen; opened and impression follow, closed when the player closes it.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;
  AdEvents events;
};

class RewardedAd {
public:
  virtual ~RewardedAd() = default;
  virtual bool CanShowAd() const = 0;
  // Shows it full screen; onEarned runs when the player has watched enough, before closed.
  virtual void Show(OwnedCall<const AdReward&> onEarned) = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;
  AdEvents events;
};

// A load callback gets the ad or an error (or, in a faulty service, neither).
using InterstitialLoadCallback = OwnedCall<std::shared_ptr<InterstitialAd>, std::optional<AdError>>;
using RewardedLoadCallback = OwnedCall<std::shared_ptr<RewardedAd>, std::optional<AdError>>;

class AdvertisingService {
public:
  virtual ~AdvertisingService() = default;
  // Starts the service; onComplete runs once it is ready (later calls complete again).
  virtual void Initialize(OwnedCall<> onComplete) = 0;
  // A banner view for the unit, not loaded yet.
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                InterstitialLoadCallback callback) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoadCallback callback) = 0;
};

inline AdSize AdSize::AnchoredAdaptive(int width) {
  int height = width * 50 / 320;
  if (height < 50) height = 50;
  if (height > 90) height = 90;
  return {width, height, true};
}
