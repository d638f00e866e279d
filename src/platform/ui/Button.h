#pragma once
// A button: a tap on it (or on any graphic below it that catches taps) runs its onClick handlers
// when it is interactable. Code can run them too with onClick.Invoke().
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Button : public Selectable {
public:
  UiEvent<> onClick;

protected:
  void OnTap() override { onClick.Invoke(); }
};
