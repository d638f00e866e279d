#pragma once
// Keeps a title label on the game's name, "EMBLEMIX", every frame (so no scene text can leave a
// stale title behind). The label is the Text on the same object, taken before the first frame.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class WinSelector : public Component {
public:
  void Start() override;
  void Update() override;

private:
  Ref<Text> text;
};
