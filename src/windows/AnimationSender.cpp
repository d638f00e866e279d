#include "windows/AnimationSender.h"

#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "quiz/GameManager.h"
#include "windows/AnimationManager.h"
#include "windows/FortuneWheel.h"
#include "windows/WindowMoves.h"

namespace {
constexpr float MENU_MOVE_DELAY = 0.6f;

// The offline branch shared by the handlers that need the network.
void ReportOffline() {
  GameManager::instance->ActivarPantallaSinconexión();
  Debug::Log("Error. Check internet connection!");
}

// The handlers of the main menu need the network only when the game is set up that way.
bool NetworkMissing(bool required) { return required && !Application::IsOnline(); }
}  // namespace

bool AnimationSender::IsOpen(const GameObject* w) {
  const AnimationSender* sender = w ? w->GetComponent<AnimationSender>() : nullptr;
  return sender && sender->isOpen;
}

void AnimationSender::Start() {
  if (!captured_) Capture();
}

void AnimationSender::Capture() {
  gameObjects.clear();
  for (Animator* a : gameObject->GetComponentsInChildren<Animator>()) gameObjects.emplace_back(a);
  captured_ = true;
}

void AnimationSender::ReAsign() { Capture(); }

void AnimationSender::DontSound() { canSound = false; }

void AnimationSender::PlayAnimation(const std::string& key) {
  if (key == AnimationClips::EXIT) isOpen = false;
  if (key == AnimationClips::ENTRY) {
    isOpen = true;
    auto* own = GetComponent<AudioSource>();
    if (own && GameManager::instance && GameManager::instance->isSound && canSound) own->Play();
    canSound = true;
    if (auto* wheel = GetComponentInChildren<FortuneWheel>())
      if (wheel->startButton) wheel->startButton->SetActive(true);
  }
  if (!captured_) Capture();
  // The window's own animator carries it in; the staggered routine reaches it a step later.
  Animator* own = OwnAnimator();
  entering_ = key == AnimationClips::ENTRY && own;
  if (key == AnimationClips::ENTRY) heldUntilClosed_ = false;
  UpdateHold();
  if (AnimationManager::instance) AnimationManager::instance->StartAnimation(key, gameObjects, speed);
}

Animator* AnimationSender::OwnAnimator() const {
  auto* own = GetComponent<Animator>();
  // One the routine skips, or without an entry, never moves the window.
  if (!own || !own->HasState(AnimationClips::ENTRY) || gameObject->name == "NoAnimation") return nullptr;
  return own;
}

void AnimationSender::HoldUntilClosed() {
  heldUntilClosed_ = true;
  UpdateHold();
}

bool AnimationSender::Settled() const {
  if (!isOpen || entering_ || heldUntilClosed_) return false;
  Animator* own = OwnAnimator();
  return !(own && own->IsPlaying() && own->CurrentState() == AnimationClips::ENTRY);
}

void AnimationSender::UpdateHold() {
  if (!hold_) {
    // Made at the window's first move: a window never moved (a notice shown by activation)
    // is left alone.
    hold_ = GetComponent<CanvasGroup>();
    if (!hold_) hold_ = gameObject->AddComponent<CanvasGroup>();
  }
  if (Animator* own = OwnAnimator(); entering_ && (!own || own->CurrentState() == AnimationClips::ENTRY)) entering_ = false;
  if (hold_) hold_->interactable = Settled();
}

void AnimationSender::Update() {
  if (hold_) UpdateHold();
  if (isOpen && paraLaMusica && GameManager::instance) {
    if (GameManager::instance->musicSource) GameManager::instance->musicSource->Stop();
    paraLaMusica = false;
  }
}

void AnimationSender::PlayOnClick() {
  if (auto* animator = GetComponent<Animator>()) animator->Play(AnimationClips::ON_CLICK);
}

void AnimationSender::CloseAndOpen(GameObject* closing, GameObject* opening) {
  WindowMoves::Close(closing);
  PlayOnClick();
  WindowMoves::OpenAfter(opening, MENU_MOVE_DELAY);
}

void AnimationSender::CompruebaMoreGames() {
  GameManager* gm = GameManager::instance;
  if (NetworkMissing(gm->soloFuncionaConConexion)) return ReportOffline();
  CloseAndOpen(gm->mainMenu.Get(), gm->moreGames.Get());
}

void AnimationSender::CompruebaBotonTienda() {
  GameManager* gm = GameManager::instance;
  if (NetworkMissing(gm->soloFuncionaConConexion)) return ReportOffline();
  CloseAndOpen(gm->mainMenu.Get(), gm->shop.Get());
}

void AnimationSender::CompruebaBotonJugar() {
  GameManager* gm = GameManager::instance;
  if (NetworkMissing(gm->soloFuncionaConConexion)) return ReportOffline();
  PlayAnimation(AnimationClips::EXIT);
  PlayOnClick();
  gm->SeleccionarCategoria(0);
  gm->ChangeMusic(gm->musicaPartida);
}

void AnimationSender::CompruebaTiendaEnJuego() {
  GameManager* gm = GameManager::instance;
  if (NetworkMissing(true)) return ReportOffline();
  CloseAndOpen(gameObject, gm->shopInGame.Get());
}

void AnimationSender::CompruebaVerVideos() {
  if (NetworkMissing(true)) return;
  CloseAndOpen(gameObject, GameManager::instance->partidaWindow.Get());
}
