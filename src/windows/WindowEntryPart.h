#pragma once
// A part of a window's content that gets ready each time its window comes in: a window's "Entry"
// tells the first one on the window or its active descendants (the gift wheel shows its start
// button, so the player can spin once the window is in).
#include "platform/core/Component.h"

class WindowEntryPart : public Component {
public:
  virtual void OnWindowEntry() = 0;
};
