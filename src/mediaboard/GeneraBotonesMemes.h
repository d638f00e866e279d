#pragma once
// Shows the image-strip buttons of a list in a new random order every time the list is created,
// and again whenever barajarOrden is set or BarajarOrdenBotones is called.
#include <vector>

#include "platform/core/Component.h"

class GeneraBotonesMemes : public Component {
public:
  std::vector<Ref<GameObject>> botonesTiras;
  Ref<GameObject> prefabBotonTiras;  // held, not read
  int numeroDeBotones = 0;           // held, not read
  bool barajarOrden = false;
  Ref<GameObject> content;

  // Shuffles the buttons and shows them in that order.
  void BarajarOrdenBotones();

  void Awake() override;
  void Start() override;
  void Update() override;
};
