#pragma once
// Lets a button or an animation of the scene make one counted interstitial request.
#include "platform/core/Component.h"

class MuestraAnuncio : public Component {
public:
  // One counted interstitial request (nothing without the advertising manager).
  void MuestraUnAnuncio();
};
