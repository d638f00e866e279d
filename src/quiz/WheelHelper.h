#pragma once
// The gift wheel's prize icons and pointer. When the wheel lands, startAnim hides the pointer
// (its animator plays "Exit") and sends the prize icon of the winning segment flying to the
// wheel's centre; ResetScales puts every icon back in its segment before the gift window opens
// again. It does not spin the wheel or grant anything (FortuneWheel does).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class WheelHelper : public Component {
public:
  float timeToGoBack = 1.0f;          // not used
  Ref<GameObject> soccer;             // not used
  std::vector<Ref<GameObject>> hearts;  // one icon per segment, each with a HeartAnimations (scene)
  Ref<GameObject> center;             // where a won icon flies to (scene)
  Ref<GameObject> handle;             // the wheel's pointer, with an animator (scene)

  // The pointer plays "Exit" and hearts[price] flies to `center`. An index outside `hearts`
  // writes an error line and animates no icon.
  void startAnim(int price);
  // Stops every icon's flight; each snaps back to its segment on its next frame.
  void ResetScales();
};
