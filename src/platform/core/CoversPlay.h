#pragma once
// Put on the root of an overlay that comes and goes by being shown and hidden (a notice, a dialog
// canvas): while its object is active it covers play through the OverlayStack, with itself as the
// only part that can still be tapped. Set the back action before the object first shows.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/OverlayStack.h"

class CoversPlay : public Component {
public:
  std::string overlayName;     // for logs and tests; empty: the object's name
  std::function<void()> onBack;  // what the back key does on it; empty: nothing

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  OverlayStack::Cover cover_;
};
