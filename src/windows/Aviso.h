#pragma once
// A short notice the player should not miss but need not dismiss ("Time's up!", "No video right
// now"): Mostrar shows its object for `segundos`, then it hides again by itself. Shown again
// meanwhile, it stays for the full time from then.
#include <span>

#include "platform/core/Component.h"

class Aviso : public Component {
public:
  float segundos = 3.0f;  // how long the notice stays (scene)

  // Shows the notice now and hides it after `segundos`.
  void Mostrar();
  // Hides it now.
  void Ocultar();

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;
};
