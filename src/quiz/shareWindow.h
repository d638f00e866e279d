#pragma once
// The share panel's picture of the level being played: the logo to name and the question in the
// player's language, refreshed by the answer board at every new level. The live panel is
// `instance` (the last one created). It draws nothing itself; the share feature captures it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class shareWindow : public Component {
public:
  // The live panel (the last one created), or nullptr.
  static inline shareWindow* instance = nullptr;

  // Set by the scene; only `nombre` and `camiseta` are written.
  Ref<Text> nombre;          // the question text
  Ref<Text> equipo;
  Ref<GameObject> camiseta;  // the logo (its Image)
  Ref<GameObject> soccer;

  // Shows the current level's logo and question; does nothing past the last level. A language
  // other than 0 (Spanish) and 1 (English) leaves the question label as it was.
  void SetUp();
  // The answer board's hook at every layout: SetUp().
  void SiguientePregunta();

  void Awake() override;
  void OnDestroy() override;
};
