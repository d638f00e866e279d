#pragma once
// A sample of a click handler: before the first frame it makes yourButton write
// "You have clicked the button!" on every click.
#include "platform/core/Component.h"

class Button;

class ClickExample : public Component {
public:
  Ref<Button> yourButton;

  void Start() override;
};
