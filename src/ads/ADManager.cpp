#include "ads/ADManager.h"

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "quiz/CorrectasEincorrectas.h"
#include "quiz/GameManager.h"

namespace {
AdvertisingService* Ads() { return Engine::Current().services.Get<AdvertisingService>(); }

std::string Paid(const char* what, const AdValue& value) {
  return std::string(what) + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".";
}
}  // namespace

std::span<const InvokableMethod> ADManager::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("Empieza", &ADManager::Empieza)};
  return table;
}

void ADManager::Awake() {
  if (!instance) instance = this;
  else Destroy(gameObject);
  DontDestroyOnLoad(gameObject);
  botonreward = nullptr;
  if (banner_id.empty() || interstitial_Ad_ID.empty() || rewardedAd_ID.empty()) {
    banner_id = PRODUCTION_BANNER;
    interstitial_Ad_ID = PRODUCTION_INTERSTITIAL;
    rewardedAd_ID = PRODUCTION_REWARDED;
  }
}

void ADManager::Start() { Invoke("Empieza", 1.0f); }

void ADManager::OnDestroy() {
  // Callbacks of ads still out hold a handle to this component and do nothing once it is gone.
  if (instance == this) instance = nullptr;
}

int32_t ADManager::SpacingFor(int32_t savedLevel, int32_t level10, int32_t level15, int32_t level20,
                              int32_t remaining) {
  if (savedLevel < 10) return level10;
  if (savedLevel < 15) return level15;
  if (savedLevel < 20) return level20;
  return remaining;
}

void ADManager::Empieza() {
  if (RemoteConfigMain* remote = RemoteConfigMain::instance) {
    frecuenciaAnuncios = remote->interstitialRemaining;
    if (remote->publicidadTest == 0 || remote->publicidadTest == 1) test = remote->publicidadTest == 1;
    if (remote->bannerTipo >= 0 && remote->bannerTipo <= 2) banner_tipo = TIPO_BANNER(remote->bannerTipo);
  }
  if (test) {
    banner_id = banner_id_Test;
    interstitial_Ad_ID = interstitial_Ad_Test;
    rewardedAd_ID = rewardedAd_Test;
  }
  AdvertisingService* ads = Ads();
  if (!ads) return;
  Ref<ADManager> self = this;
  ads->Initialize([self] {
    if (!self) return;
    self->LoadAdRewardVideo();
    self->LoadInterstitialAd();
    self->Display_Banner();
  });
}

void ADManager::ReiniciaAdmob() {
  // Tearing the ads down takes any on show with them.
  fullScreen_ = false;
  botonreward = nullptr;
  contadorAnuncios = 0;
  RemoveBanner();
  DestroyAdInsterstitial();
  DestroyAdRewardVideo();
  Invoke("Empieza", 1.0f);
}

void ADManager::ShowInterstitial() {
  if (!Ads()) return;  // no advertising on this platform: nothing to count or show
  int32_t n = frecuenciaAnuncios;
  if (RemoteConfigMain* remote = RemoteConfigMain::instance) {
    n = SpacingFor(PlayerPrefs::GetInt(StoredKey::LEVEL, 0), remote->interstitialLevel_10,
                   remote->interstitialLevel_15, remote->interstitialLevel_20, remote->interstitialRemaining);
    frecuenciaAnuncios = n;
  }
  contadorAnuncios += 1;
  if (contadorAnuncios < n) return;
  if (interstitial_Ad && interstitial_Ad->CanShowAd()) {
    Debug::Log("Showing interstitial ad.");
    fullScreen_ = true;
    interstitial_Ad->Show();
    contadorAnuncios = 0;
  } else {
    Debug::LogError("Interstitial ad is not ready yet.");
    contadorAnuncios -= 1;
  }
}

void ADManager::CounterInterstitial() {
  if (iInter < frecuenciaAnuncios) {
    iInter += 1;
  } else {
    ShowInterstitial();
    iInter = 1;
  }
}

// --- Banner -------------------------------------------------------------------------------------

void ADManager::Display_Banner() {
  if (!bannerView) CreateBannerView();
  if (!bannerView) return;
  Debug::Log("Loading banner ad.");
  bannerView->LoadAd(AdRequest{});
}

void ADManager::CreateBannerView() {
  Debug::Log("Creating banner view.");
  if (bannerView) RemoveBanner();
  AdvertisingService* ads = Ads();
  if (!ads) return;
  BannerPlacement placement = PlacementFor(banner_tipo);
  bannerView = ads->CreateBannerView(banner_id, placement.size, placement.position);
  ListenToBannerEvents();
  Debug::Log("Banner view created.");
}

ADManager::BannerPlacement ADManager::PlacementFor(TIPO_BANNER tipo) {
  switch (tipo) {
    case TIPO_BANNER::BANNER_PEQUEÑO_ABAJO: break;
    case TIPO_BANNER::BANNER_ADAPTATIVO_ABAJO: return {AdSize::AnchoredAdaptive(360), AdPosition::BOTTOM};
    case TIPO_BANNER::BANNER_PEQUEÑO_ARRIBA: return {AdSize::Banner(), AdPosition::TOP};
  }
  return {AdSize::Banner(), AdPosition::BOTTOM};
}

void ADManager::ListenToBannerEvents() {
  if (!bannerView) return;
  std::weak_ptr<BannerView> view = bannerView;
  bannerView->onLoaded = [view] {
    auto v = view.lock();
    Debug::Log("Banner view loaded an ad with response : " + (v ? v->ResponseInfo() : std::string()));
  };
  bannerView->onLoadFailed = [](const AdError& e) {
    Debug::LogError("Banner view failed to load an ad with error : " + e.message);
  };
  bannerView->events.onPaid = [](const AdValue& v) { Debug::Log(Paid("Banner view", v)); };
  bannerView->events.onImpression = [] { Debug::Log("Banner view recorded an impression."); };
  bannerView->events.onClicked = [] { Debug::Log("Banner view was clicked."); };
  bannerView->events.onFullScreenOpened = [] { Debug::Log("Banner view full screen content opened."); };
  bannerView->events.onFullScreenClosed = [] { Debug::Log("Banner view full screen content closed."); };
}

void ADManager::ShowAdBanner() {
  if (!bannerView) return;
  Debug::Log("Showing banner view.");
  bannerView->Show();
}

void ADManager::HideAdBanner() {
  if (!bannerView) return;
  Debug::Log("Hiding banner view.");
  bannerView->Hide();
}

void ADManager::RemoveBanner() {
  if (!bannerView) return;
  Debug::Log("Destroying banner view.");
  bannerView->Destroy();
  bannerView = nullptr;
}

// --- Interstitial -------------------------------------------------------------------------------

void ADManager::LoadInterstitialAd() {
  if (interstitial_Ad) DestroyAdInsterstitial();
  AdvertisingService* ads = Ads();
  Debug::Log("Loading interstitial ad.");
  if (!ads) return;
  Ref<ADManager> self = this;
  ads->LoadInterstitial(interstitial_Ad_ID, AdRequest{},
                        [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                          if (!self) return;
                          if (error) {
                            Debug::LogError("Interstitial ad failed to load an ad with error : " + error->message);
                            return;
                          }
                          if (!ad) {
                            Debug::LogError("Unexpected error: Interstitial load event fired with null ad and null error.");
                            return;
                          }
                          Debug::Log("Interstitial ad loaded with response : " + ad->ResponseInfo());
                          self->interstitial_Ad = ad;
                          self->RegisterEventHandlers(ad);
                        });
}

void ADManager::RegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad) {
  Ref<ADManager> self = this;
  ad->events.onPaid = [](const AdValue& v) { Debug::Log(Paid("Interstitial ad", v)); };
  ad->events.onImpression = [] { Debug::Log("Interstitial ad recorded an impression."); };
  ad->events.onClicked = [] { Debug::Log("Interstitial ad was clicked."); };
  ad->events.onFullScreenOpened = [] { Debug::Log("Interstitial ad full screen content opened."); };
  ad->events.onFullScreenClosed = [self] {
    Debug::Log("Interstitial ad full screen content closed.");
    if (!self) return;
    self->fullScreen_ = false;
    self->LoadInterstitialAd();
  };
  ad->events.onFullScreenFailed = [self](const AdError& e) {
    Debug::LogError("Interstitial ad failed to open full screen content with error : " + e.message);
    if (!self) return;
    self->fullScreen_ = false;
    self->LoadInterstitialAd();
  };
}

void ADManager::DestroyAdInsterstitial() {
  if (!interstitial_Ad) return;
  Debug::Log("Destroying interstitial ad.");
  interstitial_Ad->Destroy();
  interstitial_Ad = nullptr;
}

void ADManager::LogResponseInfo() {
  if (interstitial_Ad) Debug::Log(interstitial_Ad->ResponseInfo());
}

// --- Rewarded -----------------------------------------------------------------------------------

void ADManager::LoadAdRewardVideo() {
  if (rewardedAd) DestroyAdRewardVideo();
  AdvertisingService* ads = Ads();
  Debug::Log("Loading rewarded ad.");
  if (!ads) return;
  Ref<ADManager> self = this;
  rewardedLoading_ = true;
  ads->LoadRewarded(rewardedAd_ID, AdRequest{}, [self](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    if (!self) return;
    self->rewardedLoading_ = false;
    if (error) {
      Debug::LogError("Rewarded ad failed to load an ad with error : " + error->message);
      return;
    }
    if (!ad) {
      Debug::LogError("Unexpected error: Rewarded load event fired with null ad and null error.");
      return;
    }
    Debug::Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
    self->rewardedAd = ad;
    self->RewardedAdEvents(ad);
  });
}

void ADManager::RewardedAdEvents(const std::shared_ptr<RewardedAd>& ad) {
  Ref<ADManager> self = this;
  ad->events.onPaid = [](const AdValue& v) { Debug::Log(Paid("Rewarded ad", v)); };
  ad->events.onImpression = [] { Debug::Log("Rewarded ad recorded an impression."); };
  ad->events.onClicked = [] { Debug::Log("Rewarded ad was clicked."); };
  ad->events.onFullScreenOpened = [] { Debug::Log("Rewarded ad full screen content opened."); };
  ad->events.onFullScreenClosed = [self] {
    Debug::Log("Rewarded ad full screen content closed.");
    if (!self) return;
    self->fullScreen_ = false;
    self->LoadAdRewardVideo();
  };
  ad->events.onFullScreenFailed = [self](const AdError& e) {
    Debug::LogError("Rewarded ad failed to open full screen content with error : " + e.message);
    if (!self) return;
    self->fullScreen_ = false;
    self->LoadAdRewardVideo();
  };
}

void ADManager::DestroyAdRewardVideo() {
  if (!rewardedAd) return;
  Debug::Log("Destroying rewarded ad.");
  rewardedAd->Destroy();
  rewardedAd = nullptr;
}

void ADManager::LoadRewardedIfMissing() {
  if (!rewardedAd && !rewardedLoading_) LoadAdRewardVideo();
}

void ADManager::AskForReward(bool _shoop, bool _inGame, bool _comprarUno, bool _quitarTodos) {
  if (!Ads()) return;
  shoop = _shoop;
  inGame = _inGame;
  comprarUno = _comprarUno;
  quitarTodos = _quitarTodos;
  if (botonreward) Debug::Log("elboton se llama: " + botonreward->name);
  Display_Reward_Video(false, false, false, false);
}

void ADManager::Display_Reward_Video(bool, bool, bool, bool) {
  if (!rewardedAd || !rewardedAd->CanShowAd()) {
    Debug::LogError("Rewarded ad not ready");
    return;
  }
  Ref<ADManager> self = this;
  fullScreen_ = true;
  rewardedAd->Show([self](const AdReward&) {
    if (self) self->OnRewardEarned();
  });
}

void ADManager::OnRewardEarned() {
  Debug::LogError("Give reward to player !!");
  // The video stands in for the interstitial that was about to come.
  if (frecuenciaAnuncios == contadorAnuncios + 1) contadorAnuncios -= 2;
  RecompensaDeVideo();
  Debug::Log("ha recompensado");
}

void ADManager::ApplyGrant(bool runPowerUps) {
  GameManager* gm = GameManager::instance;
  if (gm && gm->soundSource && sonidoRecompensa) gm->soundSource->PlayOneShot(sonidoRecompensa);
  if (gm) {
    // The coins of a power-up video are the player's; they go on the power-up only while its
    // level can still be played (not after it timed out or was left meanwhile).
    CorrectasEincorrectas* board = CorrectasEincorrectas::instance;
    runPowerUps = runPowerUps && board && board->LevelInPlay();
    if (shoop) {
      gm->health = GameManager::Saturate(gm->health, 3, GameManager::MAX_STOCK);
      gm->bombs = GameManager::Saturate(gm->bombs, 1, GameManager::MAX_STOCK);
    } else if (inGame) {
      gm->HealthAnim();
    } else if (comprarUno) {
      gm->gold = GameManager::Saturate(gm->gold, 80, GameManager::MAX_COINS);
      if (runPowerUps) {
        board->DestroyRamdom();
        board->CompruebaComodines();
      }
    } else if (quitarTodos) {
      gm->gold = GameManager::Saturate(gm->gold, 150, GameManager::MAX_COINS);
      if (runPowerUps) board->DestroyAll();
    }
    gm->StoreInventory();
  }
  shoop = inGame = comprarUno = quitarTodos = false;
  LoadAdRewardVideo();
}

void ADManager::RecompensaDeVideo() { ApplyGrant(true); }

void ADManager::HandleRewardBasedVideoRewarded(Object*, const AdReward&) { ApplyGrant(false); }

void ADManager::HandleRewardBasedVideoClosed(Object*) { LoadAdRewardVideo(); }
