#pragma once
// Shows the player's lives (GameManager::health) in the game window: three hearts, each full or
// empty, while there are at most three lives, and a heart with a count ("x 5") above three.
// It only shows; lives are changed by the answer board, the refills and the gift wheel.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class HearthController : public Component {
public:
  // Set by the scene. For heart k, element 0 is the full heart and element 1 the empty one.
  std::vector<Ref<GameObject>> corazon1, corazon2, corazon3;
  Ref<GameObject> masdetres;    // the group shown for more than three lives
  Ref<GameObject> menosdetres;  // the three-hearts group
  Ref<Text> cantidadCorazones;  // the count label of `masdetres`

  void Update() override;

private:
  static void ShowHeart(const std::vector<Ref<GameObject>>& heart, bool full);
};
