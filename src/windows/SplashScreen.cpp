/*
 * Waits in a routine, so frames keep running during the delay.
 */
#include "windows/SplashScreen.h"

#include "platform/core/Engine.h"

void SplashScreen::Start() { StartRoutine(LoadNextScene()); }

Routine SplashScreen::LoadNextScene() {
  co_await WaitForSeconds{tiempo};
  SceneManager::LoadScene(1);
}
