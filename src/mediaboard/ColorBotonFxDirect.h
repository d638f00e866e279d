#pragma once
// The colour a sound button of the board was given in the scene. It only holds the value; no
// component reads it.
#include "platform/core/Component.h"

class ColorBotonFxDirect : public Component {
public:
  enum COLOR_BOTON { AMARILLO = 0, AZUL = 1, NARANJA = 2, ROSA = 3, VERDE = 4, VIOLETA = 5 };
  COLOR_BOTON colorDelBoton = AMARILLO;
};
