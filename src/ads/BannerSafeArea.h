#pragma once
// Keeps the banner's strip free: the UI object it sits on fills its parent except for the band
// the advertising manager's banner takes, at the bottom or the top as its layout says. Placed on
// the node that holds every window, it keeps every control out from under the banner, also when
// a restart of the advertising moves the banner to the other edge. The band is kept whether or
// not a banner has loaded, so nothing jumps when one arrives; without an advertising manager
// there is no band.
#include "platform/core/Component.h"

class BannerSafeArea : public Component {
public:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

private:
  void Apply();
};
