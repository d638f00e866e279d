#pragma once
// An on/off switch: a tap flips isOn and calls onValueChanged with the new value. Its graphic
// (the check mark) is shown only while isOn. Setting isOn directly changes the state without
// calling the handlers; SetIsOn calls them when the value changes.
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Toggle : public Selectable {
public:
  bool isOn = true;
  Ref<Graphic> graphic;  // shown while on
  UiEvent<bool> onValueChanged;

  // Sets the state; the handlers run when it changed.
  void SetIsOn(bool value);

protected:
  void OnTap() override { SetIsOn(!isOn); }
};
