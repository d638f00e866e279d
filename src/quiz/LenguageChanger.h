#pragma once
// A text label that follows the game's language live: it shows `english` when
// GameManager::Lenguage is not 0, else `spanish`, and checks every frame, so a toggle in the
// settings reaches it in the next frame. A disclaimer label takes both texts from the remote
// configuration when it exists and both remote texts are non-empty, else keeps its own.
#include <string>

#include "platform/core/Component.h"

class Text;

class LenguageChanger : public Component {
public:
  std::string spanish;  // (scene, may span lines)
  std::string english;  // (scene, may span lines)
  int i = 0;            // the language shown
  Ref<Text> text;       // the label on this object, taken before the first frame
  bool esDisclaimer = false;  // the texts come from the remote disclaimer texts (scene)

  // Takes the label and shows the current language.
  void Start() override;
  // Shows the language again when the game's language changed.
  void Update() override;
  // Shows the game's current language (Spanish without a game manager).
  void ChangeLenguage();
};
