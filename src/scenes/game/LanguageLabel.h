#pragma once
// A label of the game scene that carries its Spanish and English text and shows the one of the
// player's language (GameManager::Lenguage), following a change in the next frame. Without a game
// manager it shows the Spanish text.
#include <string>

#include "platform/core/Component.h"

class LanguageLabel : public Component {
public:
  std::string spanish;
  std::string english;

  // Shows the text of the current language now.
  void Refresh();
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
};
