#pragma once
// A label of the game scene that carries its Spanish and English text and shows the one of the
// player's language (GameManager::Lenguage). It shows it when it starts and whenever it is
// enabled; a LanguageFollower in the scene brings every live label along when the language
// changes, by the next frame. Without a game manager it shows the Spanish text.
#include <string>

#include "platform/core/Component.h"

class LanguageLabel : public Component {
public:
  std::string spanish;
  std::string english;

  // Shows the text of the current language now (also after spanish or english changed).
  void Refresh();
  // Refresh on every live label.
  static void RefreshAll();
  // Whether labels show English now.
  static bool English();
  void OnEnable() override { Refresh(); }
  void Start() override { Refresh(); }
};
