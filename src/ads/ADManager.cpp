/*
 * Runs the ads from start to reward. Empieza reads the remote configuration and starts the
 * service, whose callback loads the rewarded ad, the interstitial and the banner. Both full-screen
 * kinds share the same templates: LoadFullScreen drops the held ad and asks for another, and
 * HoldFullScreen keeps the answer and ties its closing or failure to show to a new load.
 * Interstitial requests are counted in contadorAnuncios against frecuenciaAnuncios, and an earned
 * reward can lower that count. A video request stores its kind in four flags, which ApplyGrant
 * reads once the reward arrives and then clears.
 */
#include "ads/ADManager.h"

#include <cctype>

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "quiz/CorrectasEincorrectas.h"
#include "quiz/GameManager.h"

namespace {
// Null when no advertising service is installed, so callers test the result before use.
AdvertisingService* Ads() { return Engine::Current().services.Get<AdvertisingService>(); }

std::string Paid(const std::string& what, const AdValue& value) {
  return what + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".";
}

std::string Lower(std::string text) {  // "Interstitial" -> "interstitial"
  if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// The service's two loads, picked by the kind of ad the callback takes.
void Load(AdvertisingService& ads, const std::string& unit, InterstitialLoadCallback done) {
  ads.LoadInterstitial(unit, AdRequest{}, std::move(done));
}
void Load(AdvertisingService& ads, const std::string& unit, RewardedLoadCallback done) {
  ads.LoadRewarded(unit, AdRequest{}, std::move(done));
}
}  // namespace

std::span<const InvokableMethod> ADManager::InvokableMethods() const {
  // Invoke finds the method by this string, so it must match the name used in Start and
  // ReiniciaAdmob. The table is static because the returned span only points into it.
  static const InvokableMethod table[] = {Bind("Empieza", &ADManager::Empieza)};
  return table;
}

void ADManager::Awake() {
  if (!instance) {
    instance = this;
    QuizAds::current = this;
  } else {
    Destroy(gameObject);
  }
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
  if (instance == this) {
    // Guarded by the test above, so the destruction of a duplicate leaves the live component
    // registered.
    instance = nullptr;
    QuizAds::current = nullptr;
  }
}

// The limits are exclusive: saved level 9 gives level10, 10 gives level15, 19 gives level20 and 20
// gives remaining.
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
    // The range check comes before the cast, so a remote 3 or -1 leaves the current layout in
    // place.
    if (remote->bannerTipo >= 0 && remote->bannerTipo <= 2) banner_tipo = TIPO_BANNER(remote->bannerTipo);
  }
  if (test) {
    banner_id = banner_id_Test;
    interstitial_Ad_ID = interstitial_Ad_Test;
    rewardedAd_ID = rewardedAd_Test;
  }
  AdvertisingService* ads = Ads();
  if (!ads) return;
  // The unit names must be settled before this call, since the loads in the callback read them.
  ads->Initialize({this, [this] {
                     LoadAdRewardVideo();
                     LoadInterstitialAd();
                     Display_Banner();
                   }});
}

void ADManager::ReiniciaAdmob() {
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
    // With no saved level the read gives 0, which picks the spacing below 10. The result is also
    // kept in frecuenciaAnuncios, because CounterInterstitial and OnRewardEarned compare against
    // that field.
    n = SpacingFor(PlayerPrefs::GetInt(StoredKey::LEVEL, 0), remote->interstitialLevel_10,
                   remote->interstitialLevel_15, remote->interstitialLevel_20, remote->interstitialRemaining);
    frecuenciaAnuncios = n;
  }
  // With n = 3 and a count of 0, two calls raise it to 1 and 2 and return; the third reaches 3 and
  // may show the ad, which sets it back to 0.
  contadorAnuncios += 1;
  if (contadorAnuncios < n) return;
  if (interstitial_Ad && interstitial_Ad->CanShowAd()) {
    Debug::Log("Showing interstitial ad.");
    interstitial_Ad->Show();
    contadorAnuncios = 0;
  } else {
    Debug::LogError("Interstitial ad is not ready yet.");
    // Takes back this request's step: with n = 3 the count returns from 3 to 2, so the next
    // request reaches 3 again.
    contadorAnuncios -= 1;
  }
}

void ADManager::CounterInterstitial() {
  // With frecuenciaAnuncios at 4, three calls raise iInter from 1 to 4 and the fourth goes to
  // ShowInterstitial. That request still has to pass contadorAnuncios there, so it may only be
  // counted.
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
    // Falls to the shared return below, which also gives a value outside the enum the small bottom
    // banner.
    case TIPO_BANNER::BANNER_PEQUEÑO_ABAJO: break;
    case TIPO_BANNER::BANNER_ADAPTATIVO_ABAJO: return {AdSize::AnchoredAdaptive(360), AdPosition::BOTTOM};
    case TIPO_BANNER::BANNER_PEQUEÑO_ARRIBA: return {AdSize::Banner(), AdPosition::TOP};
  }
  return {AdSize::Banner(), AdPosition::BOTTOM};
}

void ADManager::ListenToBannerEvents() {
  if (!bannerView) return;
  // The handler is stored in the view itself, so capturing a shared_ptr would keep the view alive
  // through a cycle. The weak one is locked when the event comes.
  std::weak_ptr<BannerView> view = bannerView;
  bannerView->onLoaded = {this, [view] {
                            auto v = view.lock();
                            Debug::Log("Banner view loaded an ad with response : " + (v ? v->ResponseInfo() : std::string()));
                          }};
  bannerView->onLoadFailed = {this, [](const AdError& e) {
                                Debug::LogError("Banner view failed to load an ad with error : " + e.message);
                              }};
  LogEvents(bannerView->events, "Banner view");
  bannerView->events.onFullScreenClosed = {this, [] { Debug::Log("Banner view full screen content closed."); }};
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

// --- Full-screen ads ----------------------------------------------------------------------------

void ADManager::LoadInterstitialAd() {
  LoadFullScreen(interstitial_Ad, nullptr, interstitial_Ad_ID, "Interstitial", &ADManager::LoadInterstitialAd);
}
void ADManager::DestroyAdInsterstitial() { DropFullScreen(interstitial_Ad, "Interstitial"); }
void ADManager::LoadAdRewardVideo() {
  LoadFullScreen(rewardedAd, &rewardedLoading_, rewardedAd_ID, "Rewarded", &ADManager::LoadAdRewardVideo);
}
void ADManager::DestroyAdRewardVideo() { DropFullScreen(rewardedAd, "Rewarded"); }

template <class Ad>
void ADManager::LoadFullScreen(std::shared_ptr<Ad>& held, bool* loading, const std::string& unit,
                               const std::string& kind, void (ADManager::*reload)()) {
  DropFullScreen(held, kind);
  Debug::Log("Loading " + Lower(kind) + " ad.");
  AdvertisingService* ads = Ads();
  if (!ads) return;
  // Set only once the service is known to exist, as otherwise no callback would clear it, and
  // before Load, so that a callback run at once still ends with false.
  if (loading) *loading = true;
  // held and loading are fields of this component, so they are there whenever the owned call runs.
  Load(*ads, unit, {this, [this, &held, loading, kind, reload](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
                      if (loading) *loading = false;
                      HoldFullScreen(held, std::move(ad), error, kind, reload);
                    }});
}

template <class Ad>
void ADManager::HoldFullScreen(std::shared_ptr<Ad>& held, std::shared_ptr<Ad> ad, const std::optional<AdError>& error,
                               const std::string& kind, void (ADManager::*reload)()) {
  std::string label = kind + " ad";
  // Both failures return before held is assigned and schedule no retry; the slot LoadFullScreen
  // emptied stays empty.
  if (error) {
    Debug::LogError(label + " failed to load an ad with error : " + error->message);
    return;
  }
  if (!ad) {
    Debug::LogError("Unexpected error: " + kind + " load event fired with null ad and null error.");
    return;
  }
  Debug::Log(label + " loaded with response : " + ad->ResponseInfo());
  held = ad;
  LogEvents(ad->events, label);
  // The log comes before the reload, which drops the held ad and may free this handler's captures
  // with it. Nothing that reads them may follow the reload.
  ad->events.onFullScreenClosed = {this, [this, label, reload] {
                                     Debug::Log(label + " full screen content closed.");
                                     (this->*reload)();
                                   }};
  ad->events.onFullScreenFailed = {this, [this, label, reload](const AdError& e) {
                                     Debug::LogError(label + " failed to open full screen content with error : " +
                                                     e.message);
                                     (this->*reload)();
                                   }};
}

template <class Ad>
void ADManager::DropFullScreen(std::shared_ptr<Ad>& held, const std::string& kind) {
  if (!held) return;
  Debug::Log("Destroying " + Lower(kind) + " ad.");
  held->Destroy();
  held = nullptr;
}

void ADManager::LogEvents(AdEvents& events, const std::string& label) {
  events.onPaid = {this, [label](const AdValue& v) { Debug::Log(Paid(label, v)); }};
  events.onImpression = {this, [label] { Debug::Log(label + " recorded an impression."); }};
  events.onClicked = {this, [label] { Debug::Log(label + " was clicked."); }};
  events.onFullScreenOpened = {this, [label] { Debug::Log(label + " full screen content opened."); }};
}

void ADManager::LogResponseInfo() {
  if (interstitial_Ad) Debug::Log(interstitial_Ad->ResponseInfo());
}

// --- Rewarded -----------------------------------------------------------------------------------

void ADManager::LoadRewardedIfMissing() {
  // LoadFullScreen empties the slot as soon as it asks, so a null rewardedAd alone could also mean
  // a load on its way. The flag tells the two apart and prevents a second request.
  if (!rewardedAd && !rewardedLoading_) LoadAdRewardVideo();
}

void ADManager::AskForReward(bool _shoop, bool _inGame, bool _comprarUno, bool _quitarTodos) {
  if (!Ads()) return;
  // The reward callback carries no kind, so the flags must be set before the video is shown. All
  // four are overwritten, so a request that found no ad ready leaves nothing behind for the next
  // one.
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
  rewardedAd->Show({this, [this](const AdReward&) { OnRewardEarned(); }});
}

// With a spacing of 4 and a count of 3, the count falls to 1, so the interstitial due on the next
// request comes on the third one instead. Any other count is left alone.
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
    // The board is tested before LevelInPlay is called, and a true result also guarantees that
    // board is not null where the power-ups use it below.
    runPowerUps = runPowerUps && board && board->LevelInPlay();
    // The chain pays one kind at most: if several flags were set, the first in this order would
    // win.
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
    // Stored after the branch, so the saved amounts include the grant and whatever a power-up
    // changed in them.
    gm->StoreInventory();
  }
  shoop = inGame = comprarUno = quitarTodos = false;
  LoadAdRewardVideo();
}

void ADManager::RecompensaDeVideo() { ApplyGrant(true); }

void ADManager::HandleRewardBasedVideoRewarded(Object*, const AdReward&) { ApplyGrant(false); }

void ADManager::HandleRewardBasedVideoClosed(Object*) { LoadAdRewardVideo(); }
