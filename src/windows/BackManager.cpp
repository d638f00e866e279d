#include "windows/BackManager.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "windows/AnimationSender.h"
#include "windows/WindowHost.h"
#include "windows/WindowMoves.h"

namespace {
bool IsOpen(const Ref<GameObject>& window) { return AnimationSender::IsOpen(window.Get()); }
// A window already on its way elsewhere (a level answered leaves for the win window) is not
// sent back as well, or both would open.
bool HeldUntilClosed(const Ref<GameObject>& window) {
  auto* sender = window ? window->GetComponent<AnimationSender>() : nullptr;
  return sender && sender->HeldUntilClosed();
}
}  // namespace

void BackManager::WindowToBack(GameObject* open, GameObject* close, const AudioClipPtr& a) {
  if (!Input::GetBackKeyDown()) return;
  WindowMoves::Move(close, open);
  if (a && WindowHost::current) WindowHost::current->ChangeMusic(a);
}

void BackManager::BotonVirtualValorar() {
  if (!Input::GetBackKeyDown()) return;
  if (butoonRate) butoonRate->onClick.Invoke();
  SetEnabled(false);
}

std::span<const BackManager::Route> BackManager::Routes() {
  using B = BackManager;
  using enum Turn;
  static const Route routes[] = {
      {&B::mainMenu, &B::exitWindow, false, BEFORE_RATE},
      {&B::soccer, &B::mainMenu, true, BEFORE_RATE},
      {&B::settings, &B::mainMenu, false, BEFORE_RATE},
      {&B::moreGames, &B::mainMenu, false, AFTER_RATE},
      {&B::winfinal, &B::mainMenu, true, AFTER_RATE},
      {&B::actualizar, &B::mainMenu, false, AFTER_CATEGORIES},
      {&B::shoop, &B::mainMenu, false, AFTER_CATEGORIES},
      {&B::exitWindow, &B::mainMenu, false, AFTER_CATEGORIES},
      {&B::disclaimer, &B::settings, false, AFTER_CATEGORIES},
      {&B::resetValues, &B::settings, false, AFTER_CATEGORIES},
      {&B::settingsInGame, &B::soccer, false, AFTER_CATEGORIES},
      {&B::shoopinGame, &B::soccer, false, AFTER_CATEGORIES},
  };
  return routes;
}

void BackManager::Update() {
  // While an overlay covers play the engine hands the back key to it and this table sees no press.
  const bool online = !(pantSinConexionInternet && pantSinConexionInternet->activeSelf());
  const AudioClipPtr none;
  auto walk = [&](Turn turn) {
    for (const Route& route : Routes()) {
      const Ref<GameObject>& window = this->*route.window;
      if (route.turn == turn && online && IsOpen(window) && !HeldUntilClosed(window))
        WindowToBack((this->*route.parent).Get(), window.Get(), route.mainMusic ? mainMusic : none);
    }
  };

  walk(Turn::BEFORE_RATE);
  if (online && IsOpen(rate)) BotonVirtualValorar();
  // The rating prompt may just have switched the table off; the rest of this frame is skipped.
  if (!IsEnabled()) return;
  walk(Turn::AFTER_RATE);
  // Category windows are not guarded, and they keep the game music stopped while open.
  for (const auto& category : PantallasCategorias) {
    if (!IsOpen(category)) continue;
    if (auto* sender = category->GetComponent<AnimationSender>()) sender->paraLaMusica = true;
    WindowToBack(mainMenu.Get(), category.Get(), mainMusic);
  }
  walk(Turn::AFTER_CATEGORIES);
  for (const Extra& extra : otrasVentanas) {
    if (!online || !IsOpen(extra.window)) continue;
    if (extra.boton) {
      if (Input::GetBackKeyDown()) extra.boton->onClick.Invoke();
    } else {
      WindowToBack(extra.parent.Get(), extra.window.Get(), extra.mainMusic ? mainMusic : none);
    }
  }
}
