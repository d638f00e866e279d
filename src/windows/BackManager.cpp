#include "windows/BackManager.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "quiz/GameManager.h"
#include "windows/AnimationSender.h"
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
  if (a && GameManager::instance) GameManager::instance->ChangeMusic(a);
}

void BackManager::BotonVirtualValorar() {
  if (!Input::GetBackKeyDown()) return;
  if (butoonRate) butoonRate->onClick.Invoke();
  SetEnabled(false);
}

void BackManager::Update() {
  // While an overlay covers play the engine hands the back key to it and this table sees no press.
  const bool online = !(pantSinConexionInternet && pantSinConexionInternet->activeSelf());
  struct Row {
    const Ref<GameObject>& window;
    const Ref<GameObject>& parent;
    const AudioClipPtr* music;
  };
  const AudioClipPtr none;
  const Row before[] = {{mainMenu, exitWindow, nullptr}, {soccer, mainMenu, &mainMusic},
                        {settings, mainMenu, nullptr}};
  const Row after[] = {{moreGames, mainMenu, nullptr},  {winfinal, mainMenu, &mainMusic}};
  const Row last[] = {{actualizar, mainMenu, nullptr},    {shoop, mainMenu, nullptr},
                      {exitWindow, mainMenu, nullptr},    {disclaimer, settings, nullptr},
                      {resetValues, settings, nullptr},   {settingsInGame, soccer, nullptr},
                      {shoopinGame, soccer, nullptr}};
  auto walk = [&](const auto& rows) {
    for (const Row& row : rows)
      if (online && IsOpen(row.window) && !HeldUntilClosed(row.window))
        WindowToBack(row.parent.Get(), row.window.Get(), row.music ? *row.music : none);
  };

  walk(before);
  if (online && IsOpen(rate)) BotonVirtualValorar();
  // The rating prompt may just have switched the table off; the rest of this frame is skipped.
  if (!IsEnabled()) return;
  walk(after);
  // Category windows are not guarded, and they keep the game music stopped while open.
  for (const auto& category : PantallasCategorias) {
    if (!IsOpen(category)) continue;
    if (auto* sender = category->GetComponent<AnimationSender>()) sender->paraLaMusica = true;
    WindowToBack(mainMenu.Get(), category.Get(), mainMusic);
  }
  walk(last);
  for (const Extra& extra : otrasVentanas) {
    if (!online || !IsOpen(extra.window)) continue;
    if (extra.boton) {
      if (Input::GetBackKeyDown()) extra.boton->onClick.Invoke();
    } else {
      WindowToBack(extra.parent.Get(), extra.window.Get(), extra.mainMusic ? mainMusic : none);
    }
  }
}
