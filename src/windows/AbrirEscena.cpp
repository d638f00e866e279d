/*
 * Loads scene 1 from a routine, so the button's call returns at once.
 */
#include "windows/AbrirEscena.h"

#include "platform/core/Engine.h"

void AbrirEscena::AbreEscena() { StartRoutine(LoadNextScene()); }

Routine AbrirEscena::LoadNextScene() {
  co_await WaitForSeconds{tiempo};
  SceneManager::LoadScene(1);
}
