#pragma once
// Fills a share panel: its picture and its caption, from the scene's values, when the button
// bound to ConfiguraPanelCompartir is pressed.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Text.h"

class ConfiguraScreenShoot : public Component {
public:
  Ref<Text> objetoTexto;       // the caption (scene)
  std::string textoImagen;     // its text (scene)
  Ref<GameObject> objetoImagen;  // carries the panel's Image (scene)
  SpritePtr spriteCompartir;   // the picture (scene)

  // Sets the panel's sprite to spriteCompartir and its caption to textoImagen.
  void ConfiguraPanelCompartir();
};
