#pragma once
// The exit dialog's two answers. Exit ends the application through the platform's quit, which
// saves the preferences and flushes the analytics at the end of the frame. Cancel does nothing
// of its own: the dialog's button closes the window through its other bindings.
#include "platform/core/Component.h"

class ExitWindow : public Component {
public:
  // Quits the application at the end of this frame.
  void Exit();
  // Nothing; kept so the cancel button has the same owner as the exit button.
  void Cancel() {}
};
