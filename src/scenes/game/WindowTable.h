#pragma once
// The game scene's windows, one row each, in draw order (the lowest first). A row is the whole
// description of a window: the name scripts, the dump and tests find it by, where the game
// manager holds it, its shell and titles, the back key's slot for it (or, for a window the key's
// fixed table does not know, where going back leads and with which music), and the builder that
// fills it. The scene builds the shells, runs the builders, hides every shell until its entry,
// wires the back key and lists the open windows in its dump, all from this table.
//
// Adding a window is its row in WindowTable.cpp (with its builder's one-line declaration beside
// the table there) and its builder file in this folder; no header changes. A builder finds its
// window with ctx.Window(name) and its way back with ctx.BackOf(name). Only a window that is
// also a tracked screen touches the game manager: its screen value, edge flag and field
// (GameManager.h) and its row in the screen list (GameManager.cpp); only one the back key's
// fixed table must know by its own slot adds that slot and route to BackManager.
#include <span>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class BackManager;
class GameManager;
struct GameSceneContext;

enum class WindowShell {
  PLAIN,   // a full-screen object that pops in as a whole; the builder lays out everything
  DIALOG,  // a dimmed backdrop that keeps taps off what lies below, a card ("card") and the title
  OWN,     // no shell: the builder makes the whole window, above the loading screen (a notice
           // switched on and off, never entered, so never hidden until an entry)
};

struct WindowRow {
  const char* name;
  Ref<GameObject> GameManager::*field = nullptr;  // where the game manager holds it; null: nowhere
  WindowShell shell = WindowShell::DIALOG;
  const char* titleEs = "";  // a dialog's title
  const char* titleEn = "";
  // The back key's fixed table knows the window by this field, and its route says where the key
  // leads (BackManager::Routes). A window it does not know names its way back here, and the key
  // gets a row for it; null: the key does nothing there.
  Ref<GameObject> BackManager::*backSlot = nullptr;
  const char* back = nullptr;
  bool backMusic = false;  // going back restores the menu music
  // Fills the window. Rows that share a builder run it once, at the first of them.
  void (*build)(GameSceneContext&) = nullptr;
};

class WindowTable {
public:
  static std::span<const WindowRow> Rows();
  // The row of that name, or nullptr.
  static const WindowRow* Find(std::string_view name);
  // Where the back key and the window's own way back lead from the row (its route in the back
  // key's table, else its `back`), or nullptr; and whether the menu music comes back with it.
  static const WindowRow* BackOf(const WindowRow& row);
  static bool BackRestoresMusic(const WindowRow& row);
};
