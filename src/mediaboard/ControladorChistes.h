#pragma once
// Links a jokes screen to its joke generator and list content, as the scene sets them. It holds
// values only.
#include "platform/core/Component.h"

class ControladorChistes : public Component {
public:
  Ref<GameObject> objetoGeneradorChistes;
  Ref<GameObject> objetoContent;
};
