#pragma once
// The win window's content and its next-level control. SetUp fills the window just before it
// opens, for the level just solved: the solved logo, the explanation in the player's language
// and, when the remote configuration asks for it, a sponsor. SiguientePregunta closes the window,
// opens the game window again (or the gift window every `frecuenciaPremio` levels; after the
// last level neither) and 0.3 s later advances the game manager to the next level.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/Question.h"

class WinManager : public Component {
public:
  // Picture mode switches (the game manager sets false, true, true, false on creation).
  bool correctaEsIcono = false;
  bool quitarObjetoResplandor = false;  // hide the glow decoration
  bool correctaEsSolucion = false;
  bool quitarExplicacion = false;       // hide the explanation panel
  Ref<GameObject> padreResplandor;      // the glow decoration (scene)
  Ref<GameObject> padreExplicacion;     // the explanation panel (scene)

  // Set by the scene.
  Ref<Text> nombre;               // not written
  Ref<Text> numero;               // receives the level's `correcta`
  Ref<Image> iconoVerdadero;      // the second picture
  Ref<Text> textoExplicacion;     // the explanation
  Ref<Text> equipo;               // not written
  Ref<GameObject> camiseta;       // the main picture (its Image)
  Ref<GameObject> soccer;         // the window the next-level control opens: the game window
  Ref<GameObject> wheel;          // the gift window, with a WheelHelper among its children

  int frecuenciaPremio = 10;  // the gift window opens every this many levels (0: never)
  int ChivatoPremio = 9;      // the remainder of the level index that opens it
  bool muestraPatrocinio = false;     // a sponsor is shown
  Ref<GameObject> botonPatrocinio;    // the sponsor button, with a LinkButton (scene)
  std::string urlPatrocinio;          // the sponsor link in use
  Ref<GameObject> iconoPatrocino;     // the sponsor icon (its Image) (scene)
  Ref<GameObject> objetoTextoTeRecomendamos;  // the caption above the sponsor (scene)
  Ref<GameObject> objetoTextoPatrocinio;      // the sponsor name (its Text) (scene)

  // Fills the window for GameManager::preguntaActual; does nothing past the last level.
  void SetUp();
  // The next-level control. Offline it only shows the no-connection window. Ignored while the
  // win window is not open (a second tap during its exit would skip a level).
  void SiguientePregunta();

protected:
  // Waits 0.3 s, then GameManager::NextPhase(). When the gift window opened, the spin is stored
  // as owed together with the new level index, so quitting before it is spun does not lose it.
  Routine nextPhase();

private:
  // Shows q's sponsor, or hides the sponsor controls when q is null or has no sponsor icon.
  void ShowSponsor(const Question* q);

  bool giftOpened_ = false;
  std::string carpetaRespuestasNiveles, carpetaImagenes, carpetaCorrectas;
};
