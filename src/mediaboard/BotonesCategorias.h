#pragma once
// Counts the active sound buttons (BotonFxDirect) of a category list when it is created and
// keeps that many empty slots for them.
#include <vector>

#include "platform/core/Component.h"

class BotonesCategorias : public Component {
public:
  int numeroDeBotones = 0;
  std::vector<Ref<GameObject>> botones;
  Ref<GameObject> objetoContent;

  void Awake() override;
};
