#pragma once
// Shows the parts of list buttons only while they are inside the visible band of a scroll view
// and hides them outside it, so a long list costs only what is on screen. After tiempoEmpieza
// seconds it collects the children of the content once, then tests them every frame against the
// vertical band, the horizontal band (acting only on entering and leaving) or both. Limits are
// world positions and inclusive. Every button is expected to carry a ModificadorBoton.
#include <vector>

#include "platform/core/Component.h"

class ModificadorBoton;

class ControlaVerBotonesScroll : public Component {
public:
  enum OPTIMIZA { ALTO = 0, ANCHO = 1, ALTO_Y_ANCHO = 2 };

  int estadoPillar = 0;  // 0 until the buttons have been collected
  int numeroDeJuegosReales = 0;  // held, not read
  Ref<GameObject> objetoContent;  // none: this object
  OPTIMIZA optimizaEl = ALTO;
  std::vector<Ref<GameObject>> botonesEnPantalla;
  float limiteIzquierdoScroll = 3.0f;
  float limiteDerechoScroll = -3.0f;
  float limiteSupScroll = 3.0f;
  float limiteInfScroll = -3.0f;
  bool empiezaOptimizar = false;
  float tiempoEmpieza = 0.0f;  // seconds before the buttons are collected
  bool empezando = false;

  // Runs the test of optimizaEl while empiezaOptimizar is set.
  void OptimizaScroll();
  // Every button: parts shown inside the vertical band, hidden outside.
  void OptimizandoAlto();
  // Every button: parts shown on entering the horizontal band, hidden on leaving it.
  void OptimizandoAncho();
  // Buttons with a ModificadorBoton: shown inside both bands, hidden otherwise (once per change).
  void OptimizandoAltoAncho();
  // Shows b's parts when its state is 1 and marks it handled (3).
  void ActivaBoton(GameObject* boton);
  // Hides b's parts when its state is 0 and marks it handled (3).
  void DesactivaBoton(GameObject* boton);
  // The start delay has passed.
  void EmpiezaYa() { empezando = true; }

  void Start() override;
  void Update() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  bool InVertical(const GameObject& b) const;
  bool InHorizontal(const GameObject& b) const;
};
