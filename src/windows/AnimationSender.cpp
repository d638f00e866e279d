#include "windows/AnimationSender.h"

#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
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
  if (AnimationManager::instance) AnimationManager::instance->StartAnimation(key, gameObjects, speed);
}

void AnimationSender::Update() {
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
  if (AnimationManager::instance) AnimationManager::instance->SetUpTime(MENU_MOVE_DELAY);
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
