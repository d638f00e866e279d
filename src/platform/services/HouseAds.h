#pragma once
// The desktop advertising: house ads for the studio's other games (the cross-promotion list of
// the content pack, drawn with the generated studio logo), shown as overlays on a canvas above
// every other. An interstitial is a full-screen card that catches every tap until its `adClose`
// button is tapped; a rewarded video is the same card with a short countdown, after which
// `adClose` earns the reward and closes it; the back key acts as `adClose` while it shows; a banner is a strip at the bottom or the top that
// catches no taps. Loads fail when the network is unreachable or the pack lists no game. Every
// callback and event goes through the main-thread queue.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdvertisingService.h"

class MainThreadQueue;

class HouseAds : public AdvertisingService {
public:
  static constexpr int OVERLAY_SORTING_ORDER = 1000;
  static constexpr float REWARD_COUNTDOWN_SECONDS = 3.0f;

  // games: the promoted games' names; empty, every load fails with "No fill".
  HouseAds(MainThreadQueue& queue, std::vector<std::string> games);
  // The game names of <assetsDir>/content/crosspromo.json ("crossItems"[i]."game"), or none.
  static std::vector<std::string> GamesFromContent(const std::string& assetsDir);

  void Initialize(OwnedCall<> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoadCallback callback) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoadCallback callback) override;

  // "" when a load may fill now, else why it fails.
  std::string FillProblem() const;
  // The next promoted game, in turn.
  std::string NextGame();
  MainThreadQueue& queue() { return queue_; }

private:
  MainThreadQueue& queue_;
  std::vector<std::string> games_;
  size_t next_ = 0;
};
