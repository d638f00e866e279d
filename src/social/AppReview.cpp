#include "social/AppReview.h"

#include <memory>
#include <string>

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "quiz/GameManager.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"

namespace {
constexpr float MENU_TO_RATE_DELAY = 0.4f;  // the usual pause between one window's exit and the next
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
  if (auto* menu = gm->mainMenu->GetComponent<AnimationSender>()) menu->PlayAnimation("Exit");
  am->SetUpTime(MENU_TO_RATE_DELAY);
  am->OpenWindow(rateWindow.Get());
}

void AppReview::CompruebaValorar() {
  ++launchCount;
  PlayerPrefs::SetInt(StoredKey::TIMES_LAUNCHED, launchCount);
  if (RemoteConfigMain::instance) minimoValorar = RemoteConfigMain::instance->minimoValorar;
  if (minimoValorar < launchCount && PlayerPrefs::GetInt(StoredKey::RATED, 0) == 0) MostrarReview();
}

void AppReview::MostrarReview() {
  Debug::Log("MOSTRANDO REVIEW" + std::string(102, '-'));
  auto* review = Engine::Current().services.Get<ReviewService>();
  if (review && review->IsAvailable()) StartRoutine(ReviewOperation());
  else if (rateWindow) pendingRateWindow_ = true;
}

Routine AppReview::ReviewOperation() {
  co_await WaitForSeconds{1.0f};
  auto* review = Engine::Current().services.Get<ReviewService>();
  if (!review) co_return;
  // Shared with the callbacks: a callback after this component is gone writes into it harmlessly.
  struct Outcome {
    bool done = false;
    ReviewError error = ReviewError::NONE;
    ReviewTicket ticket;
  };
  auto request = std::make_shared<Outcome>();
  review->RequestReviewFlow([request](ReviewError error, ReviewTicket ticket) {
    request->done = true;
    request->error = error;
    request->ticket = ticket;
  });
  while (!request->done) co_await NextFrame{};
  if (request->error != ReviewError::NONE) {
    Debug::LogError(ReviewErrorName(request->error));
    co_return;
  }
  m_ReviewInfo = request->ticket;
  auto launch = std::make_shared<Outcome>();
  review->LaunchReviewFlow(m_ReviewInfo, [launch](ReviewError error) {
    launch->done = true;
    launch->error = error;
  });
  while (!launch->done) co_await NextFrame{};
  m_ReviewInfo = {};
  if (launch->error != ReviewError::NONE) {
    Debug::LogError(ReviewErrorName(launch->error));
    co_return;
  }
  PlayerPrefs::SetInt(StoredKey::RATED, 1);
  launchCount = 0;
  PlayerPrefs::SetInt(StoredKey::TIMES_LAUNCHED, 0);
  PlayerPrefs::Save();
}
