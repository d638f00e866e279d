#pragma once
// The game's one advertising component. It starts the advertising service one second after its
// first frame, keeps one banner view, one interstitial and one rewarded ad loaded, paces
// interstitials by the saved level with the remote spacings, and pays rewarded videos by the kind
// the caller named (lives and a bomb, a life refill, the coins of a power-up). It lives for the
// whole run; without an advertising service installed every request only writes its log line.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "quiz/QuizAds.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdvertisingService.h"

enum class TIPO_BANNER : int32_t {
  BANNER_PEQUEÑO_ABAJO = 0,
  BANNER_ADAPTATIVO_ABAJO = 1,
  BANNER_PEQUEÑO_ARRIBA = 2,
};

class ADManager : public Component, public QuizAds {
public:
  // The single live component (the first one created), or nullptr. Callers test it first.
  static inline ADManager* instance = nullptr;

  // Built-in units of the studio's account.
  static constexpr const char* PRODUCTION_BANNER = "house-emblemix/banner/7301";
  static constexpr const char* PRODUCTION_INTERSTITIAL = "house-emblemix/interstitial/7302";
  static constexpr const char* PRODUCTION_REWARDED = "house-emblemix/rewarded/7303";

  std::string appId = "house-emblemix~app-7300";
  std::string banner_id = PRODUCTION_BANNER;
  std::string interstitial_Ad_ID = PRODUCTION_INTERSTITIAL;
  std::string rewardedAd_ID = PRODUCTION_REWARDED;
  TIPO_BANNER banner_tipo = TIPO_BANNER::BANNER_PEQUEÑO_ABAJO;
  std::string banner_id_Test = "house-test/banner/0001";
  std::string interstitial_Ad_Test = "house-test/interstitial/0002";
  std::string rewardedAd_Test = "house-test/rewarded/0003";
  int32_t frecuenciaAnuncios = 4;
  bool test = true;

private:
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial_Ad;
  std::shared_ptr<RewardedAd> rewardedAd;

public:
  Ref<GameObject> botonreward;  // the shop button that asked for the last video (its name is logged)
  AudioClipPtr sonidoRecompensa;
  int32_t contadorAnuncios = 0;  // counted requests since the last interstitial shown
  int32_t iInter = 1;            // call counter of CounterInterstitial
  bool shoop = false, inGame = false, comprarUno = false, quitarTodos = false;  // pending reward kind

  // Singleton: keeps the first, a later one destroys its object; both survive scene loads.
  // Empty unit settings fall back to the built-in units (all three).
  void Awake() override;
  // Schedules Empieza after 1 s.
  void Start() override;
  void OnDestroy() override;

  // Takes the spacing, test switch and banner layout from the remote configuration, picks the
  // test units when testing, then starts the service: rewarded, interstitial and banner load.
  void Empieza();
  // Tears every ad down, clears the counter and the button, and runs Empieza 1 s later.
  void ReiniciaAdmob();

  // The counted interstitial request: shows one on every n-th call (n from the saved level);
  // when none is ready the call costs nothing and the next one tries again.
  void ShowInterstitial();
  // The same request for buttons and screens.
  void NormalInterstitial() { ShowInterstitial(); }
  // A second counter: every frecuenciaAnuncios-th call reaches ShowInterstitial.
  void CounterInterstitial();

  void Display_Banner();
  void ShowAdBanner();
  void HideAdBanner();
  void RemoveBanner();

  void LoadInterstitialAd();
  void DestroyAdInsterstitial();
  void LogResponseInfo();

  // Records the reward kind (one flag set) and shows the video when one is loaded, else writes
  // "Rewarded ad not ready" and grants nothing.
  void AskForReward(bool _shoop, bool _inGame, bool _comprarUno, bool _quitarTodos);

  // The quiz's requests: ShowInterstitial, AskForReward for a power-up in play, ReiniciaAdmob.
  void LevelInterstitial() override { ShowInterstitial(); }
  void PowerUpVideo(bool bomb) override { AskForReward(false, false, bomb, !bomb); }
  void Restart() override { ReiniciaAdmob(); }
  // Shows the loaded rewarded ad; the arguments are not read.
  void Display_Reward_Video(bool _shoop, bool _inGame, bool _comprarUno, bool _quitarTodos);
  // The grant of the pending kind, coins, lives and stock stored, the kinds cleared, the next video loaded.
  void RecompensaDeVideo();
  void DestroyAdRewardVideo();
  // Loads a rewarded video when none is held or on its way (a failed load leaves the slot empty
  // until something asks again).
  void LoadRewardedIfMissing();
  // Handlers of an older event source; nothing subscribes them.
  void HandleRewardBasedVideoRewarded(Object* sender, const AdReward& args);
  void HandleRewardBasedVideoClosed(Object* sender);

  // The size and screen edge of a banner of the given layout.
  struct BannerPlacement {
    AdSize size;
    AdPosition position;
  };
  static BannerPlacement PlacementFor(TIPO_BANNER tipo);

  // The spacing for a saved level with the remote spacings (below 10, 15, 20, from 20 on).
  static int32_t SpacingFor(int32_t savedLevel, int32_t level10, int32_t level15, int32_t level20, int32_t remaining);

  // True when a rewarded video can be shown now (a service is installed and an ad is loaded).
  bool RewardReady() const { return rewardedAd && rewardedAd->CanShowAd(); }
  // Held ads, for tests and the dump.
  bool HasBanner() const { return bannerView != nullptr; }
  bool HasInterstitial() const { return interstitial_Ad != nullptr; }
  bool HasRewarded() const { return rewardedAd != nullptr; }

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  void CreateBannerView();
  void ListenToBannerEvents();
  void LoadAdRewardVideo();
  // Both full-screen kinds ("Interstitial", "Rewarded"): the held ad goes and a new one is asked
  // for (loading, when given, is set until the answer comes); once loaded it is held with handlers
  // that log under the kind, mark the full screen gone and load the next one (reload) after it
  // closed or failed to show.
  template <class Ad>
  void LoadFullScreen(std::shared_ptr<Ad>& held, bool* loading, const std::string& unit, const std::string& kind,
                      void (ADManager::*reload)());
  template <class Ad>
  void HoldFullScreen(std::shared_ptr<Ad>& held, std::shared_ptr<Ad> ad, const std::optional<AdError>& error,
                      const std::string& kind, void (ADManager::*reload)());
  template <class Ad>
  void DropFullScreen(std::shared_ptr<Ad>& held, const std::string& kind);
  // The handlers that only write an event down, under label ("Banner view", "Rewarded ad").
  void LogEvents(AdEvents& events, const std::string& label);
  void OnRewardEarned();
  void ApplyGrant(bool runPowerUps);
  bool rewardedLoading_ = false;
};
