/*
 * Keeps a window's open flag and tap hold in step with animations that AnimationManager plays
 * later. PlayAnimation changes the state at once, sets the hold, then hands over the captured
 * animators; Update rechecks the hold each frame because nothing here is told when an entry ends.
 * Settled combines isOpen, entering_ and heldUntilClosed_ with the animator's state, and
 * UpdateHold copies the result to the CanvasGroup. The menu handlers test the network before they
 * close a window, so a refused press leaves it open.
 */
#include "windows/AnimationSender.h"

#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "windows/AnimationManager.h"
#include "windows/WindowEntryPart.h"
#include "windows/WindowHost.h"
#include "windows/WindowMoves.h"

namespace {
constexpr float MENU_MOVE_DELAY = 0.6f;

// The offline branch shared by the handlers that need the network.
void ReportOffline(WindowHost& host) {
  host.ShowOffline();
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
    if (own && WindowHost::current && WindowHost::current->SoundOn() && canSound) own->Play();
    // DontSound silences one entry only; the switch is back on even when nothing was played.
    canSound = true;
    if (auto* part = GetComponentInChildren<WindowEntryPart>()) part->OnWindowEntry();
  }
  // PlayAnimation can come before Start, and the manager would then get an empty list.
  if (!captured_) Capture();
  // The window's own animator carries it in; the staggered routine reaches it a step later.
  Animator* own = OwnAnimator();
  // Covers the gap until the routine reaches the window's own animator: with a step of 0.5 s its
  // state need not be the entry for at least that long, and Settled would already report true.
  entering_ = key == AnimationClips::ENTRY && own;
  if (key == AnimationClips::ENTRY) heldUntilClosed_ = false;
  // Done before the routine starts, so an exit blocks taps from this call on.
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
  // Both tests count: a finished entry has stopped playing, and OnClick playing on an open window
  // must not block its buttons.
  return !(own && own->IsPlaying() && own->CurrentState() == AnimationClips::ENTRY);
}

void AnimationSender::UpdateHold() {
  if (!hold_) {
    // Made at the window's first move: a window never moved (a notice shown by activation)
    // is left alone.
    hold_ = GetComponent<CanvasGroup>();
    if (!hold_) hold_ = gameObject->AddComponent<CanvasGroup>();
  }
  // The entry has arrived, or the animator that was to play it is gone; from here Settled watches
  // the clip itself.
  if (Animator* own = OwnAnimator(); entering_ && (!own || own->CurrentState() == AnimationClips::ENTRY)) entering_ = false;
  if (hold_) hold_->interactable = Settled();
}

void AnimationSender::Update() {
  if (hold_) UpdateHold();
  if (isOpen && paraLaMusica && WindowHost::current) {
    WindowHost::current->StopMusic();
    // One stop per request; BackManager raises the flag again while a category window is open.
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
  WindowHost* host = WindowHost::current;
  if (!host) return;
  if (NetworkMissing(host->MenuNeedsNetwork())) return ReportOffline(*host);
  CloseAndOpen(host->MenuWindow(WindowHost::Menu::MAIN), host->MenuWindow(WindowHost::Menu::MORE_GAMES));
}

void AnimationSender::CompruebaBotonTienda() {
  WindowHost* host = WindowHost::current;
  if (!host) return;
  if (NetworkMissing(host->MenuNeedsNetwork())) return ReportOffline(*host);
  CloseAndOpen(host->MenuWindow(WindowHost::Menu::MAIN), host->MenuWindow(WindowHost::Menu::SHOP));
}

void AnimationSender::CompruebaBotonJugar() {
  WindowHost* host = WindowHost::current;
  if (!host) return;
  if (NetworkMissing(host->MenuNeedsNetwork())) return ReportOffline(*host);
  // The exit runs from the last animator down, so with five animators the window's own, first in
  // the list, gets it after about 0.1 s; OnClick can show until then.
  PlayAnimation(AnimationClips::EXIT);
  PlayOnClick();
  host->Play();
}

void AnimationSender::CompruebaTiendaEnJuego() {
  WindowHost* host = WindowHost::current;
  if (!host) return;
  if (NetworkMissing(true)) return ReportOffline(*host);
  CloseAndOpen(gameObject, host->MenuWindow(WindowHost::Menu::SHOP_IN_GAME));
}

void AnimationSender::CompruebaVerVideos() {
  if (NetworkMissing(true)) return;
  if (WindowHost* host = WindowHost::current) CloseAndOpen(gameObject, host->MenuWindow(WindowHost::Menu::GAME));
}
