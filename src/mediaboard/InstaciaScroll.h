#pragma once
// Rebuilds a scroll list each time the window on its own object opens: the old copy under
// posicionScroll is cleared at once and a fresh copy of the template is made 0.3 s later, so
// the list always shows the current content and starts at its top.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

class InstaciaScroll : public Component {
public:
  Prefab prefabScroll;               // the template list
  Ref<GameObject> posicionScroll;    // receives the list; carries a DestruyeScroll
  Ref<GameObject> scrollTemporal;    // the live copy
  int estadoPantalla = 0;            // 0 window seen closed, 1 seen open

  // Clears the old list now and makes a new one after 0.3 s.
  void InstanciaScroll();
  // Makes a copy of the template under posicionScroll, at its position.
  void ApareceScroll();
  // Clears every child of posicionScroll.
  void DestruyeScroll();

  void Update() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;
};
