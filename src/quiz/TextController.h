#pragma once
// Keeps the question card of the game window current while a level is on show: the logo picture,
// the "LEVEL n" label, the question text in the player's language and the coin label. It reads
// GameManager and the answer board every frame and never changes them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class CorrectasEincorrectas;

class TextController : public Component {
public:
  // Scene references. Only c, nivel, equipo (may be empty), gold and camiseta are used.
  Ref<CorrectasEincorrectas> c;
  Ref<Text> nombre, numero, equipo, nivel;
  std::vector<Ref<GameObject>> health;
  Ref<Text> gold;
  Ref<GameObject> goldHolder;

  bool correctAnswer = false;  // copy of the board's `correcta`

  Ref<GameObject> equipos;
  Ref<GameObject> camiseta;  // its image shows the logo
  Ref<GameObject> perderWindow;

  // Once play has started and while a level is on show: logo, level label, question, coins.
  void Update() override;

private:
  std::string shownLogo_;  // the logo path last loaded, so a level's picture is looked up once
};
