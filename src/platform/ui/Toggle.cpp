/*
 * Stores a toggle's new state before its handlers run, so they can read it from isOn.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool value) {
  if (isOn == value) return;
  isOn = value;
  onValueChanged.Invoke(value);
}
