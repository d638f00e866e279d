#pragma once
// Offers the update while the game runs: when a newer published version arrives after start-up
// (a slow remote configuration answers late), the update window opens over the main menu, once
// per version, never in the middle of a level or under an overlay. The version known when the
// game scene starts was already offered by the start-up flow and is not offered again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class UpdateWatcher : public Component {
public:
  Ref<GameObject> window;  // the update window (scene)
  Ref<GameObject> menu;    // the main menu it opens over (scene)

  void Start() override;
  void Update() override;

private:
  std::string known_;  // the published version last seen
};
