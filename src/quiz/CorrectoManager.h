#pragma once
// Sits on the out-of-lives window and sends the player back to the game as soon as lives are
// available again (a rewarded video or any other refill): the window closes and `gameWindow`
// opens 0.4 s later, on the same level, which is not laid out again.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CorrectoManager : public Component {
public:
  Ref<GameObject> gameWindow;  // the window to return to (scene: the game window)

  // While the own window is open and GameManager::health is at least 1: close it, open gameWindow.
  void Update() override;
};
