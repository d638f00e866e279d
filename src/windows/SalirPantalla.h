#pragma once
// Turns the back key into a press of one window's own exit button. It arms itself while its
// window is open and, on a back-key press while armed, invokes the click handlers of
// `botonSalir`'s button. With a second window set, it arms only while the first is open and the
// second closed, and it switches itself off for good when it sees both open at once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SalirPantalla : public Component {
public:
  Ref<GameObject> pantallaPrincipal;   // the window watched; empty: this object (before the first frame)
  Ref<GameObject> botonSalir;          // carries the button the back key presses
  int estadoPantalla = 0;              // 1 while armed
  Ref<GameObject> pantallaSecundaria;  // optional second window that disarms the first

  // Takes this object as the watched window when none was given.
  void Start() override;
  // Arms or disarms after the windows, then presses the button on a back-key press while armed.
  void Update() override;
};
