#pragma once
// Puts a scroll content back where it stood when the screen was built, 0.1 s after the first
// frame (and whenever ActualizaScroll is called), so the list opens at its first entries.
// The position is local to the content's parent, both when taken and when applied.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

class PosicionScrollInicial : public Component {
public:
  int estadoScroll = 0;    // held, not read
  Ref<GameObject> content; // none: this object
  glm::vec3 posicionInical{0.0f};

  // Moves content to posicionInical.
  void ActualizaScroll();

  void Awake() override;
  void Start() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;
};
