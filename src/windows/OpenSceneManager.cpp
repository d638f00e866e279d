/*
 * Hands the scene name straight to SceneManager and keeps no state.
 */
#include "windows/OpenSceneManager.h"

#include "platform/core/Engine.h"

void OpenSceneManager::OpenScene(const std::string& name) { SceneManager::LoadScene(name); }
