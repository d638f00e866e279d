#pragma once
// What the browser build asks of the page it runs in (compiled for the browser only): whether the
// browser says it is online, and keeping the data folder, which lives in the browser's own storage
// (IndexedDB), written through after every change. The page mounts and loads that folder before
// the game starts (web/shell.html); this side only asks for writes and reads what came of them.

class Browser {
public:
  static constexpr const char* DATA_DIR = "/persist";  // the folder kept in the browser's storage

  // navigator.onLine: false when the browser knows it has no network.
  static bool IsOnline();
  // Copies the data folder into the browser's storage, soon and in the background; calls made
  // while one copy runs are folded into one more copy after it.
  static void PersistData();
  // False when the page could not open the browser's storage (private windows, storage turned
  // off): the game then plays on without keeping anything past the page.
  static bool StorageAvailable();
};
