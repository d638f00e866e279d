#include "social/Valoracion.h"

#include <charconv>

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "windows/BackManager.h"
#include "windows/WindowMoves.h"

std::span<const InvokableMethod> Valoracion::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("ActivaBackManager", &Valoracion::ActivaBackManager)};
  return table;
}

void Valoracion::Start() {
  if (texto) texto->SetActive(false);
  // Without a package from the scene, the page is this game's own, from the store settings.
  if (url.empty() && RemoteConfigMain::instance) {
    // Host and package are replaced together, so a url set in the scene keeps the scene's
    // storePage as well.
    storePage = RemoteConfigMain::instance->storeHost + "/store/apps/details?id=";
    url = RemoteConfigMain::instance->packageId;
  }
}

void Valoracion::Valorar(GameObject* go) {
  // One answer per opening of the prompt: a second press while it closes does nothing.
  if (!go || answered_) return;
  const std::string& name = go->name;
  int rating = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), rating);
  if (error != std::errc() || end != name.data() + name.size() || rating < 1) {
    Debug::LogError("A star button is named \"" + name + "\"; star buttons are named by their rating (1, 2, ...).");
    return;
  }
  answered_ = true;
  if (rating >= 4) StartRoutine(OpenUrl());
  for (size_t i = 0; i < stars.size() && i < size_t(rating); ++i)
    if (stars[i]) stars[i]->SetActive(false);
  PlayerPrefs::SetInt(StoredKey::RATED, 1);
  StartRoutine(Close(true));
}

void Valoracion::Later() {
  if (answered_) return;
  answered_ = true;
  // "Later" means as many launches again as the prompt waited for the first time.
  PlayerPrefs::SetInt(StoredKey::TIMES_LAUNCHED, 0);
  Invoke("ActivaBackManager", 1.5f);
  StartRoutine(Close(false));
}

void Valoracion::ActivaBackManager() {
  if (objetoBackManager)
    if (auto* back = objetoBackManager->GetComponent<BackManager>()) back->SetEnabled(true);
}

Routine Valoracion::OpenUrl() {
  co_await WaitForSeconds{0.2f};
  Application::OpenURL(StoreUrl());
}

Routine Valoracion::Close(bool c) {
  co_await WaitForSeconds{0.2f};
  if (c) {
    if (texto) texto->SetActive(true);
    if (textoDos) textoDos->SetActive(false);
    if (startsHolder) startsHolder->SetActive(false);
    co_await WaitForSeconds{0.6f};
  }
  WindowMoves::Close(rateWindows);
  answered_ = false;  // closed: the next opening may be answered again
  if (texto) texto->SetActive(false);
  WindowMoves::OpenAfter(soccerWindow);
}
