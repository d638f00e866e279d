#pragma once
// Remembers the vertical position of a scroll content and puts it back, so a list reopens where
// the player left it. Both operations act only while activarUltimaPos is set.
#include "platform/core/Component.h"

class UltimaPosicionScrollVertical : public Component {
public:
  Ref<GameObject> contentScroll;
  float ultimaPosY = 0.0f;
  bool activarUltimaPos = false;

  // Remembers the content's current world y.
  void UltimaPosicionY();
  // Moves the content back to the remembered world y, keeping x and z.
  void ActualizaUltimaPos();

  void Start() override;
};
