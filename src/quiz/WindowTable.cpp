/*
 * Holds the fixed list that ties each window field of the game manager to its scene name and,
 * where tracked, to its screen value and flag. The fields are pointers to members, so a reader
 * combines a row with a live GameManager to reach the window or the flag.
 */
#include "quiz/WindowTable.h"

// The array is static, so the returned span stays valid after the call. Test flag before using
// screen: the sinConexion row has a null flag, and its MAIN value only fills the column, as
// mainMenu is the row that stands for that screen.
std::span<const WindowRow> WindowTable::Rows() {
  using G = GameManager;
  using P = GameManager::Pantalla;
  // The no-connection notice is switched on and off, never entered: it is neither tracked nor
  // hidden until an entry.
  static const WindowRow rows[] = {
      {&G::mainMenu, "mainMenu", &G::estadoPantallaMain, P::MAIN, "MAIN"},
      {&G::exitWindow, "exitWindow", &G::estadoPantallaSalir, P::SALIR, "SALIR"},
      {&G::sinConexion, "sinConexion", nullptr, P::MAIN, ""},
      {&G::moreGames, "moreGames", &G::estadoPantallaMoreGames, P::MORE_GAMES, "MORE_GAMES"},
      {&G::shop, "shop", &G::estadoPantallaShop, P::SHOP, "SHOP"},
      {&G::settings, "settings", &G::estadoPantallaSettings, P::SETTINGS, "SETTINGS"},
      {&G::winWindow, "winWindow", &G::estadoPantallaWin, P::WIN, "WIN"},
      {&G::settingsInGame, "settingsInGame", &G::estadoPantallaSettingsInGame, P::SETTING_IN_GAME, "SETTING_IN_GAME"},
      {&G::shopInGame, "shopInGame", &G::estadoPantallaShopGame, P::SHOP_IN_GAME, "SHOP_IN_GAME"},
      {&G::winFinalWindow, "winFinalWindow", &G::estadoPantallaWinFinal, P::WIN_FINAL, "WIN_FINAL"},
      {&G::disclaimer, "disclaimer", &G::estadoPantallaDisclaimer, P::DISCLAIMER, "DISCLAIMER"},
      {&G::disclaimerFirstTime, "disclaimerFirstTime", &G::estadoPantallaDisclaimerFirst, P::DISCLAIMER_FIRST_TIME,
       "DISCLAIMER_FIRST_TIME"},
      {&G::resetearValores, "resetearValores", &G::estadoPantallaResetear, P::RESETEAR_VALORES, "RESETEAR_VALORES"},
      {&G::update, "update", &G::estadoPantallaUpdate, P::UPDATE, "UPDATE"},
      {&G::wheel, "wheel", &G::estadoPantallaWheel, P::WHEEL_SPINER, "WHEEL_SPINER"},
      {&G::loseWindow, "loseWindow", &G::estadoPantallaLose, P::LOSE, "LOSE"},
      {&G::partidaWindow, "partidaWindow", &G::estadoPantallaPartida, P::PARTIDA, "PARTIDA"},
  };
  return rows;
}
