#include "scenes/game/WindowTable.h"

#include "quiz/GameManager.h"
#include "scenes/game/GameSceneParts.h"
#include "windows/BackManager.h"

std::span<const WindowRow> WindowTable::Rows() {
  using G = GameManager;
  using B = BackManager;
  using enum WindowShell;
  static const WindowRow rows[] = {
      {.name = "partidaWindow", .field = &G::partidaWindow, .shell = PLAIN, .backSlot = &B::soccer,
       .build = [](GameSceneContext& ctx) {
         BuildGameWindow(ctx);
         BuildHud(ctx);
         BuildShareControls(ctx);
       }},
      {.name = "mainMenu", .field = &G::mainMenu, .shell = PLAIN, .backSlot = &B::mainMenu, .build = BuildMainMenu},
      {.name = "winWindow", .field = &G::winWindow, .titleEs = "¡CORRECTO!", .titleEn = "CORRECT!",
       .build = BuildWinWindow},
      {.name = "loseWindow", .field = &G::loseWindow, .titleEs = "SIN VIDAS", .titleEn = "OUT OF LIVES",
       .backSlot = &B::lose, .build = BuildLoseWindow},
      {.name = "wheel", .field = &G::wheel, .titleEs = "¡REGALO!", .titleEn = "A GIFT!", .build = BuildWheelWindow},
      {.name = "winFinalWindow", .field = &G::winFinalWindow, .titleEs = "¡LO LOGRASTE!", .titleEn = "YOU DID IT!",
       .backSlot = &B::winfinal, .build = BuildFinalWindow},
      {.name = "settings", .field = &G::settings, .titleEs = "AJUSTES", .titleEn = "SETTINGS",
       .backSlot = &B::settings, .build = BuildSettingsWindows},
      {.name = "settingsInGame", .field = &G::settingsInGame, .titleEs = "AJUSTES", .titleEn = "SETTINGS",
       .backSlot = &B::settingsInGame, .build = BuildSettingsWindows},
      {.name = "shop", .field = &G::shop, .titleEs = "TIENDA", .titleEn = "SHOP", .backSlot = &B::shoop,
       .build = BuildShopWindows},
      {.name = "shopInGame", .field = &G::shopInGame, .titleEs = "TIENDA", .titleEn = "SHOP",
       .backSlot = &B::shoopinGame, .build = BuildShopWindows},
      {.name = "moreGames", .field = &G::moreGames, .titleEs = "MÁS JUEGOS", .titleEn = "MORE GAMES",
       .backSlot = &B::moreGames,
       .build = [](GameSceneContext& ctx) {
         BuildMenuWindows(ctx);
         BuildMoreGamesWindow(ctx);
       }},
      {.name = "exitWindow", .field = &G::exitWindow, .titleEs = "¿SALIR?", .titleEn = "QUIT?",
       .backSlot = &B::exitWindow, .build = BuildExitWindow},
      {.name = "resetearValores", .field = &G::resetearValores, .titleEs = "¿EMPEZAR DE NUEVO?",
       .titleEn = "START AGAIN?", .backSlot = &B::resetValues, .build = BuildResetWindow},
      {.name = "disclaimer", .field = &G::disclaimer, .titleEs = "AVISO", .titleEn = "NOTICE",
       .backSlot = &B::disclaimer, .build = BuildDisclaimerWindows},
      // The first-run notice is left only by accepting it: the back key does nothing there.
      {.name = "disclaimerFirstTime", .field = &G::disclaimerFirstTime, .titleEs = "AVISO", .titleEn = "NOTICE",
       .build = BuildDisclaimerWindows},
      {.name = "update", .field = &G::update, .titleEs = "NUEVA VERSIÓN", .titleEn = "NEW VERSION",
       .backSlot = &B::actualizar, .build = BuildUpdateWindow},
      // On the rating prompt the back key presses its "later" button (BackNavigation.cpp).
      {.name = "rate", .titleEs = "VALÓRANOS", .titleEn = "RATE US", .backSlot = &B::rate, .build = BuildRateWindow},
      {.name = "mediaBoard", .shell = PLAIN, .back = "settings", .build = BuildMediaBoardWindow},
      // The video window goes back to whoever opened it: the back key presses its own button.
      {.name = "pantallaVideo", .titleEs = "VÍDEO", .titleEn = "VIDEO", .build = BuildVideoWindow},
      {.name = "sinConexion", .field = &G::sinConexion, .shell = OWN, .build = BuildNoConnectionNotice},
  };
  return rows;
}

const WindowRow* WindowTable::BackOf(const WindowRow& row) {
  if (!row.backSlot) return row.back ? Find(row.back) : nullptr;
  for (const BackManager::Route& route : BackManager::Routes())
    if (route.window == row.backSlot)
      for (const WindowRow& parent : Rows())
        if (parent.backSlot == route.parent) return &parent;
  return nullptr;
}

bool WindowTable::BackRestoresMusic(const WindowRow& row) {
  if (!row.backSlot) return row.backMusic;
  for (const BackManager::Route& route : BackManager::Routes())
    if (route.window == row.backSlot) return route.mainMusic;
  return false;
}

const WindowRow* WindowTable::Find(std::string_view name) {
  for (const WindowRow& row : Rows())
    if (name == row.name) return &row;
  return nullptr;
}
