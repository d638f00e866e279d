#pragma once
// The flag image of the current language: `england` when GameManager::Lenguage is not 0, else
// `spain`. It checks every frame and changes the sprite only when the language changed.
#include "platform/core/Component.h"
#include "platform/resources/Sprite.h"

class Image;

class Flag : public Component {
public:
  SpritePtr spain;    // (scene)
  SpritePtr england;  // (scene)
  Ref<Image> image;   // (scene)
  int i = 0;          // the language shown

  // Shows the current language.
  void Start() override;
  // Shows it again when it changed.
  void Update() override;

private:
  void Change();
};
