/*
 * Shows and hides the parts of list buttons according to their position in the scroll view. Start
 * schedules EmpiezaYa, which lets Update collect the children a single time and turn the tests on.
 * From then on OptimizaScroll runs the test chosen by optimizaEl every frame, working through the
 * ModificadorBoton of each button. Children added after the collection are not tested.
 */
#include "mediaboard/ControlaVerBotonesScroll.h"

#include "mediaboard/MediaBoard.h"
#include "mediaboard/ModificadorBoton.h"

std::span<const InvokableMethod> ControlaVerBotonesScroll::InvokableMethods() const {
  // Invoke refers to the method by this text, so it must match the name used in Start.
  static const InvokableMethod table[] = {Bind("EmpiezaYa", &ControlaVerBotonesScroll::EmpiezaYa)};
  return table;
}

void ControlaVerBotonesScroll::Start() { Invoke("EmpiezaYa", tiempoEmpieza); }

void ControlaVerBotonesScroll::Update() {
  // Runs before the collection below, so the first test falls in the frame after the buttons are
  // collected.
  OptimizaScroll();
  if (estadoPillar == 0 && empezando) {
    GameObject* content = objetoContent ? objetoContent.Get() : gameObject;
    botonesEnPantalla = MediaBoard::Children(*content);
    empiezaOptimizar = true;
    estadoPillar = 1;
  }
}

void ControlaVerBotonesScroll::OptimizaScroll() {
  if (!empiezaOptimizar) return;
  switch (optimizaEl) {
    case ALTO: OptimizandoAlto(); break;
    case ANCHO: OptimizandoAncho(); break;
    case ALTO_Y_ANCHO: OptimizandoAltoAncho(); break;
  }
}

bool ControlaVerBotonesScroll::InVertical(const GameObject& b) const {
  float y = MediaBoard::WorldPosition(b).y;
  // A button exactly on a limit is inside: with limits 3 and -3, y = 3 passes and y = 3.1 does
  // not.
  return !(y > limiteSupScroll) && !(y < limiteInfScroll);
}

bool ControlaVerBotonesScroll::InHorizontal(const GameObject& b) const {
  float x = MediaBoard::WorldPosition(b).x;
  return !(x > limiteDerechoScroll) && !(x < limiteIzquierdoScroll);
}

// The single-band tests skip a button without a ModificadorBoton (or one already destroyed)
// instead of failing on it, as the combined test does.
void ControlaVerBotonesScroll::OptimizandoAlto() {
  // No state is consulted here: the parts are set from the current position on every pass.
  for (auto& button : botonesEnPantalla)
    if (button)
      if (auto* m = button->GetComponent<ModificadorBoton>()) m->SetParts(InVertical(*button));
}

void ControlaVerBotonesScroll::OptimizandoAncho() {
  for (auto& button : botonesEnPantalla)
    if (button)
      if (auto* m = button->GetComponent<ModificadorBoton>()) m->enPantallaAncho = InHorizontal(*button);
  for (auto& button : botonesEnPantalla) {
    auto* m = button ? button->GetComponent<ModificadorBoton>() : nullptr;
    if (!m) continue;
    // Acts only when position and state disagree. A button entering with state 0 is shown and goes
    // to 1, and while it stays neither branch matches. A button that begins outside with state 0
    // gets no call, so its parts must already be hidden.
    if (!m->enPantallaAncho && m->estadobotonAncho == 1) {
      m->SetParts(false);
      m->estadobotonAncho = 0;
    } else if (m->enPantallaAncho && m->estadobotonAncho == 0) {
      m->SetParts(true);
      m->estadobotonAncho = 1;
    }
  }
}

void ControlaVerBotonesScroll::OptimizandoAltoAncho() {
  for (auto& button : botonesEnPantalla) {
    auto* m = button ? button->GetComponent<ModificadorBoton>() : nullptr;
    if (!m) continue;
    m->enPantallaAncho = InHorizontal(*button);
    m->enPantallaAlto = InVertical(*button);
    if (m->enPantallaAncho && m->enPantallaAlto) {
      // The state serves as a request: 1 asks ActivaBoton to show the parts and 0 asks
      // DesactivaBoton to hide them. Both leave 3 behind, so it must be written before the call.
      m->estadobotonAncho = 1;
      ActivaBoton(button.Get());
    } else {
      m->estadobotonAncho = 0;
      DesactivaBoton(button.Get());
    }
  }
}

void ControlaVerBotonesScroll::ActivaBoton(GameObject* boton) {
  auto* m = boton ? boton->GetComponent<ModificadorBoton>() : nullptr;
  // Any state other than 1 is ignored, so calling this directly on a button already marked 3
  // changes nothing.
  if (!m || m->estadobotonAncho != 1) return;
  m->SetParts(true);
  m->estadobotonAncho = 3;
}

void ControlaVerBotonesScroll::DesactivaBoton(GameObject* boton) {
  auto* m = boton ? boton->GetComponent<ModificadorBoton>() : nullptr;
  if (!m || m->estadobotonAncho != 0) return;
  m->SetParts(false);
  m->estadobotonAncho = 3;
}
