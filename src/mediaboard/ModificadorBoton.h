#pragma once
// Marks a list button whose costly parts (pictures, labels) are shown only while it is inside
// the visible band of its scroll view. ControlaVerBotonesScroll reads and writes its state.
#include <vector>

#include "platform/core/Component.h"

class ModificadorBoton : public Component {
public:
  std::vector<Ref<GameObject>> objetosActivar;  // parts shown only while in view
  bool enPantallaAncho = false;  // in the horizontal band
  bool enPantallaAlto = false;   // in the vertical band
  int estadobotonAncho = 0;      // 0 parts hidden, 1 parts shown, 3 handled in the combined mode
  int estadobotonAlto = 0;       // held, not read

  // Activates or deactivates every part.
  void SetParts(bool shown);
};
