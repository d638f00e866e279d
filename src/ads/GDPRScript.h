#pragma once
// The consent exchange of ConstentFormAnt, with the same request and callbacks, started
// unconditionally before the first frame instead of on a switch. A scene carries one of the two.
#include "ads/ConstentFormAnt.h"

class GDPRScript : public ConstentFormAnt {
public:
  // Starts the exchange.
  void Start() override { CargaContentForm(); }
};
