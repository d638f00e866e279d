#pragma once
// Puts the current game icon on a share icon each time the game window opens (once per opening,
// not while it stays open), so a share from the game window shows the emblem being played.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ShareText : public Component {
public:
  Ref<GameObject> iconoJuego;   // its Image shows the game icon (scene)
  Ref<GameObject> iconoShare;   // its Image is the share icon (scene)
  Ref<GameObject> objetoManeger;  // the scene object named "Manager", found before the first frame
  int estadoPantallaPartida = 0;  // 1 once the open game window was seen

  void Start() override;
  void Update() override;
};
