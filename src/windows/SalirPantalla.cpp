/*
 * Works out the armed state from the windows on every frame and only then reads the back key, so a
 * press acts on this frame's state.
 */
#include "windows/SalirPantalla.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "windows/AnimationSender.h"

void SalirPantalla::Start() {
  if (!pantallaPrincipal) pantallaPrincipal = gameObject;
}

void SalirPantalla::Update() {
  bool primary = AnimationSender::IsOpen(pantallaPrincipal.Get());
  if (pantallaSecundaria) {
    bool secondary = AnimationSender::IsOpen(pantallaSecundaria.Get());
    if (primary && !secondary) {
      estadoPantalla = 1;
    } else if (primary && secondary) {
      // Disabling does not leave this call, so the state is cleared as well; otherwise the key
      // check below could still press the button.
      SetEnabled(false);
      estadoPantalla = 0;
    } else if (!primary && !secondary) {
      estadoPantalla = 0;
    }
  } else if (primary && estadoPantalla == 0) {
    estadoPantalla = 1;
  } else if (!primary && estadoPantalla == 1) {
    estadoPantalla = 0;
  }
  if (Input::GetBackKeyDown() && estadoPantalla == 1 && botonSalir)
    if (auto* button = botonSalir->GetComponent<Button>()) button->onClick.Invoke();
}
