/*
 * Decides once per component whether to ask for a rating, and carries the request out. Update
 * waits for the remote values, then CompruebaValorar counts the launch and may call MostrarReview.
 * That either starts the ReviewOperation coroutine or sets a pending flag, which Update retries
 * each frame until the main menu is open. Service callbacks only fill `reply_`; the coroutine
 * polls it.
 */
#include "social/AppReview.h"

#include <string>

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "quiz/GameManager.h"
#include "windows/AnimationManager.h"
#include "windows/WindowMoves.h"

namespace {
ReviewService* Review() { return Engine::Current().services.Get<ReviewService>(); }
}  // namespace

void AppReview::Awake() {
  if (!PlayerPrefs::HasKey(StoredKey::RATED)) {
    PlayerPrefs::SetInt(StoredKey::RATED, 0);
    PlayerPrefs::Save();
  }
  if (!PlayerPrefs::HasKey(StoredKey::TIMES_LAUNCHED)) {
    PlayerPrefs::SetInt(StoredKey::TIMES_LAUNCHED, 0);
    PlayerPrefs::Save();
  }
}

void AppReview::Start() { launchCount = PlayerPrefs::GetInt(StoredKey::TIMES_LAUNCHED, 0); }

void AppReview::Update() {
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  // Start has already loaded the stored count by the first Update, so the increment builds on the
  // saved value.
  if (remote && remote->updateValues && !comprobadoReview) {
    CompruebaValorar();
    comprobadoReview = true;
  }
  if (!pendingRateWindow_) return;
  // The prompt takes the main menu's place, never a level being played.
  GameManager* gm = GameManager::instance;
  AnimationManager* am = AnimationManager::instance;
  if (!gm || !am || !rateWindow || !GameManager::IsOpen(gm->mainMenu) || GameManager::IsOpen(rateWindow)) return;
  pendingRateWindow_ = false;
  WindowMoves::Move(gm->mainMenu, rateWindow);
}

void AppReview::CompruebaValorar() {
  ++launchCount;
  PlayerPrefs::SetInt(StoredKey::TIMES_LAUNCHED, launchCount);
  if (RemoteConfigMain::instance) minimoValorar = RemoteConfigMain::instance->minimoValorar;
  // The comparison is strict: with a threshold of 3, the third launch gives 3 < 3 and stays quiet,
  // and the fourth asks.
  if (minimoValorar < launchCount && PlayerPrefs::GetInt(StoredKey::RATED, 0) == 0) MostrarReview();
}

void AppReview::MostrarReview() {
  Debug::Log("MOSTRANDO REVIEW" + std::string(102, '-'));
  ReviewService* review = Review();
  if (review && review->IsAvailable()) StartRoutine(ReviewOperation());
  else if (rateWindow) pendingRateWindow_ = true;
}

Routine AppReview::ReviewOperation() {
  // The service is looked up after every wait: it may have been replaced or removed meanwhile.
  co_await WaitForSeconds{1.0f};
  ReviewService* review = Review();
  if (!review) co_return;
  // Emptied before each request, otherwise the wait below would end at once on the previous step's
  // answer.
  reply_.reset();
  review->RequestReviewFlow({this, [this](ReviewError error, ReviewTicket ticket) { reply_ = Reply{error, ticket}; }});
  while (!reply_) co_await NextFrame{};
  if (reply_->error != ReviewError::NONE) {
    Debug::LogError(ReviewErrorName(reply_->error));
    co_return;
  }
  m_ReviewInfo = reply_->ticket;
  review = Review();
  if (!review) co_return;
  reply_.reset();
  review->LaunchReviewFlow(m_ReviewInfo, {this, [this](ReviewError error) { reply_ = Reply{error, {}}; }});
  while (!reply_) co_await NextFrame{};
  m_ReviewInfo = {};
  if (reply_->error != ReviewError::NONE) {
    Debug::LogError(ReviewErrorName(reply_->error));
    co_return;
  }
  // Reached only when both steps answered without error; an early exit leaves the player unrated,
  // so a later launch can ask again.
  PlayerPrefs::SetInt(StoredKey::RATED, 1);
  launchCount = 0;
  PlayerPrefs::SetInt(StoredKey::TIMES_LAUNCHED, 0);
  PlayerPrefs::Save();
}
