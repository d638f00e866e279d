#pragma once
// Puts a scroll bar at its top (value 1) before the first frame, so a list opens at its start.
#include "platform/core/Component.h"

class Scrollbar;

class PositionScrooll : public Component {
public:
  Ref<Scrollbar> scrollVertcal;  // none: the one on this object

  void Awake() override;
  void Start() override;
};
