#pragma once
// Shows the level being played, "LEVEL " and the level's number counted from 1, on the Text of
// its own object (taken before the first frame), refreshed every frame from the game manager.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class LevelCounter : public Component {
public:
  void Start() override;
  void Update() override;

private:
  Ref<Text> text;
};
