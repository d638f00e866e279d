#pragma once
// The game's windows, one row each: the game manager's field, the name the scene gives the window
// (scripts, the dump and tests find it by that name) and, for a tracked screen, its value, its
// name and its edge flag. Screen tracking, the screens' names, the scene's dump and its
// hide-until-entry set-up all read this table, so adding a window is one row here and its
// builder in the scene. Rows stand in the order screen tracking reads them: when several windows
// open in the same frame the later row wins, the game window last of all.
#include <span>

#include "quiz/GameManager.h"

struct WindowRow {
  Ref<GameObject> GameManager::*field;
  const char* name;
  int GameManager::*flag;         // the screen's edge flag; null: not a tracked screen
  GameManager::Pantalla screen;   // read only where flag is set
  const char* screenName;         // "MAIN", "SALIR", ...
};

class WindowTable {
public:
  static std::span<const WindowRow> Rows();
};
