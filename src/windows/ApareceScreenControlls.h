#pragma once
// A show-and-hide toggle for a controls panel: the first press shows it, a press while it shows
// hides it 3 s later.
#include <span>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ApareceScreenControlls : public Component {
public:
  Ref<GameObject> screenControlls;  // the controls panel (scene)

  // Shows the panel, or, when it already shows, hides it after 3 s.
  void ApareceSC();
  // Hides the panel (also reached by a delayed call by name).
  void DesapareceSC();

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;
};
