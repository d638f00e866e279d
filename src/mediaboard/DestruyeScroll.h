#pragma once
// Clears a live scroll list: sits on the object that receives the list and destroys every child
// of it once the main screen (pantallaPrincipal) is seen closed, and whenever InstaciaScroll
// asks, so that a list is rebuilt fresh at the next opening.
#include "platform/core/Component.h"

class DestruyeScroll : public Component {
public:
  Ref<GameObject> pantallaPrincipal;  // a window
  Ref<GameObject> objetoDestruir;     // the live copy (set by InstaciaScroll)
  int estadoPantalla = 0;             // 0 main screen seen open, 1 seen closed
  int numeroDeObjetos = 0;            // held, not read

  // Destroys every child of this object at once.
  void DestruirScroll();

  void Update() override;
};
