/*
 * Runs window animations, sounds and openings as separate coroutines, so no call here waits for
 * them. Start schedules EntraMenuPrincipal, which schedules Comienza; both are reached by name
 * through the InvokableMethods table. OpenNew calls the window's AnimationSender, which comes back
 * through StartAnimation with that window's animators. OpenWindow passes tiempo on at the call, so
 * SetUpTime must come before it, and later changes leave a pending opening alone.
 */
#include "windows/AnimationManager.h"

#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "windows/AnimationSender.h"
#include "windows/WindowHost.h"

namespace {
constexpr float EXIT_STEP = 0.02f;
constexpr float SOUND_DELAY = 0.1f;
constexpr float LOADED_AFTER_MENU = 1.0f;
}  // namespace

std::span<const InvokableMethod> AnimationManager::InvokableMethods() const {
  static const InvokableMethod table[] = {
      Bind("EntraMenuPrincipal", &AnimationManager::EntraMenuPrincipal),
      Bind("Comienza", &AnimationManager::Comienza),
  };
  return table;
}

void AnimationManager::Awake() {
  instance = this;
  if (pantallaCargando) pantallaCargando->SetActive(true);
  if (controlaValorar) controlaValorar->SetActive(false);
}

void AnimationManager::OnDestroy() {
  // A newer manager may already have taken over instance, and its pointer must survive.
  if (instance == this) instance = nullptr;
}

void AnimationManager::Start() {
  if (pantallaMenuPrincipal) pantallaMenuPrincipal->SetActive(false);
  if (pantallaCargando) pantallaCargando->SetActive(true);
  Invoke("EntraMenuPrincipal", tiempoEntraMenu);
}

void AnimationManager::EntraMenuPrincipal() {
  if (pantallaMenuPrincipal) {
    pantallaMenuPrincipal->SetActive(true);
    if (auto* sender = pantallaMenuPrincipal->GetComponent<AnimationSender>()) sender->PlayAnimation(AnimationClips::ENTRY);
  }
  asend.clear();
  // Runs after the menu is activated, so the menu's own sender can be found too.
  for (AnimationSender* sender : FindObjectsOfType<AnimationSender>()) asend.emplace_back(sender);
  if (pantallaCargando) pantallaCargando->SetActive(false);
  Invoke("Comienza", LOADED_AFTER_MENU);
}

void AnimationManager::Comienza() {
  if (pantallaCargando) pantallaCargando->SetActive(false);
  if (controlaValorar) controlaValorar->SetActive(true);
  terminadoDeCargar = true;
}

void AnimationManager::StartAnimation(const std::string& key, const std::vector<Ref<Animator>>& objects,
                                      float speed) {
  StartRoutine(PlayAnimation(key, objects, speed == 0.0f ? time : speed));
  StartRoutine(PlaySound());
}

void AnimationManager::SetUpTime(float _time) { tiempo = _time; }

void AnimationManager::OpenWindow(GameObject* g) { StartRoutine(OpenNew(tiempo, g)); }

// Key and list are copies, so a recapture of the window's list during a wait cannot disturb the
// loop. With three animators and a step of 0.5 they play at about 0.5, 1.0 and 1.5 s.
Routine AnimationManager::PlayAnimation(std::string key, std::vector<Ref<Animator>> g, float step) {
  auto playable = [](const Ref<Animator>& a) { return a && a->gameObject->name != "NoAnimation"; };
  if (key == AnimationClips::EXIT) {
    // Testing before the decrement keeps the unsigned index valid: three animators give 2, 1, 0
    // and an empty list gives none.
    for (size_t i = g.size(); i-- > 0;) {
      co_await WaitForSeconds{EXIT_STEP};
      if (playable(g[i])) g[i]->Play(AnimationClips::EXIT);
    }
  } else {
    for (size_t i = 0; i < g.size(); ++i) {
      co_await WaitForSeconds{step};
      if (playable(g[i])) g[i]->Play(key);
    }
  }
}

Routine AnimationManager::PlaySound() {
  co_await WaitForSeconds{SOUND_DELAY};
  if (WindowHost::current && WindowHost::current->SoundOn() && source) source->Play();
}

Routine AnimationManager::OpenNew(float t, Ref<GameObject> g) {
  co_await WaitForSeconds{t};
  // The window may have been destroyed during the wait.
  if (!g) co_return;
  g->SetActive(true);
  if (auto* sender = g->GetComponent<AnimationSender>()) sender->PlayAnimation(AnimationClips::ENTRY);
}
