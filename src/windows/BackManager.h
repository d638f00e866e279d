#pragma once
// The back key of the game scene. Every frame it walks a fixed table of windows; for each open
// window of the table a back-key press closes it and opens its parent 0.4 s later, switching the
// music where the table says so. While the no-connection notice is shown the rows marked guarded
// do nothing. On the rating prompt the key presses the prompt's button and turns the whole table
// off until the prompt enables this component again. One press moves each window one step only,
// because closing is seen at once and opening only 0.4 s later.
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Button;

class BackManager : public Component {
public:
  Ref<GameObject> pantSinConexionInternet;  // the no-connection notice; active suspends guarded rows
  Ref<GameObject> mainMenu, actualizar, soccer, settings, moreGames, shoop, exitWindow;
  Ref<GameObject> lose;  // out of lives: no row, so the back key does nothing there
  Ref<GameObject> disclaimer, resetValues, settingsInGame, shoopinGame, rate;
  Ref<Button> butoonRate;  // the rating prompt's button the back key presses
  Ref<GameObject> winfinal;
  AudioClipPtr mainMusic;  // the menu music restored when leaving the game and category windows
  std::vector<Ref<GameObject>> PantallasCategorias;  // category windows
  // Windows the table does not name, each with the window it goes back to (and whether the menu
  // music comes back with it), or with the button the key presses instead (a window that knows
  // where it came from); guarded rows, walked last (the video window, the media board).
  struct Extra {
    Ref<GameObject> window, parent;
    Ref<Button> boton;
    bool mainMusic = false;
  };
  std::vector<Extra> otrasVentanas;
  int estadoPararMusica = 0;  // not read

  // The fixed table, the one statement of where the key leads from each window it knows: the
  // window's field, its parent's field, whether the menu music comes back, and its turn in the
  // frame's walk. Scene builders read it too, so a window's own way back leads where the key does.
  enum class Turn { BEFORE_RATE, AFTER_RATE, AFTER_CATEGORIES };
  struct Route {
    Ref<GameObject> BackManager::*window;
    Ref<GameObject> BackManager::*parent;
    bool mainMusic;
    Turn turn;
  };
  static std::span<const Route> Routes();

  // Walks the table (see the class comment).
  void Update() override;
  // On a back-key press this frame: closes `close`, opens `open` after 0.4 s and, when `a` is
  // set, plays it as the music. Without a press it does nothing.
  void WindowToBack(GameObject* open, GameObject* close, const AudioClipPtr& a);
  // On a back-key press this frame: presses butoonRate and disables this component.
  void BotonVirtualValorar();
};
