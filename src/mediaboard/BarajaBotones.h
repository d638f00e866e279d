#pragma once
// Shows the buttons of a list in a random order, but only after the first launch (the launch
// count "CountStart" is read, never written, and must be above 0). The shuffle runs before the
// first frame, or tiempoEmpiezaBarajar seconds later, and once more at the next frame.
#include <vector>

#include "platform/core/Component.h"

class BarajaBotones : public Component {
public:
  std::vector<Ref<GameObject>> botones;
  int numeroDeBotones = 0;  // held, not read
  bool barajarOrden = false;
  float tiempoEmpiezaBarajar = 0.0f;  // seconds
  Ref<GameObject> content;
  bool barajado = false;
  int countStart = 0;

  // Shuffles content's children and shows them in that order; nothing when countStart <= 0.
  void BarajarOrdenBotones();

  void Awake() override;
  void Start() override;
  void Update() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;
};
