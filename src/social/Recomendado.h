#pragma once
// Shows one of three recommended-game objects, a different one at each launch: the variant
// stored under "JuegoRecomendado" (0 on a first launch) is shown and the next one is stored when
// the game quits. A stored value outside 0..2 is reset to 0 and leaves the scene's arrangement.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Recomendado : public Component {
public:
  std::array<Ref<GameObject>, 3> juegoRedomendado;  // the three variants (scene)
  int valorJuego = 0;                               // the variant of this launch

  void Awake() override;                // reads the variant and shows it
  void Start() override;                // writes "el valor del juego es <n>"
  void OnApplicationQuit() override;    // stores valorJuego + 1
};
