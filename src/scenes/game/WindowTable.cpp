#include "scenes/game/WindowTable.h"

#include "quiz/GameManager.h"
#include "windows/BackManager.h"

// The builders the rows name, in row order, each defined in its own file of this folder:
// declared here beside the table, their only caller, so a new window adds its builder's line
// with its row and touches no header.
void BuildGameWindow(GameSceneContext& ctx);       // partidaWindow: logo, answers, power-ups
void BuildHud(GameSceneContext& ctx);              // partidaWindow: hearts and coin counter on `hud`
void BuildShareControls(GameSceneContext& ctx);    // partidaWindow: helpShareButton; after BuildGameWindow
void BuildMainMenu(GameSceneContext& ctx);         // mainMenu and its buttons
void BuildWinWindow(GameSceneContext& ctx);        // winWindow: nextButton, sponsorButton
void BuildLoseWindow(GameSceneContext& ctx);       // loseWindow: loseVideoButton, loseLinkButton
void BuildWheelWindow(GameSceneContext& ctx);      // wheel: spinButton, wheelContinueButton
void BuildFinalWindow(GameSceneContext& ctx);      // winFinalWindow: finalMenuButton, finalResetButton
void BuildSettingsWindows(GameSceneContext& ctx);  // settings, settingsInGame: language, music, sound, reset
void BuildShopWindows(GameSceneContext& ctx);      // shop, shopInGame: stock labels, video button, back
void BuildMenuWindows(GameSceneContext& ctx);      // moreGames: its message and way back
void BuildMoreGamesWindow(GameSceneContext& ctx);  // moreGames: the cross-promotion list; after BuildMenuWindows
void BuildExitWindow(GameSceneContext& ctx);       // exitWindow: exitConfirm, exitCancel
void BuildResetWindow(GameSceneContext& ctx);      // resetearValores: resetConfirm, resetCancel
void BuildDisclaimerWindows(GameSceneContext& ctx);  // disclaimer, disclaimerFirstTime
void BuildUpdateWindow(GameSceneContext& ctx);     // update: updateGame, updateBack
void BuildRateWindow(GameSceneContext& ctx);       // rate: stars, rateLater; the launch counter
void BuildMediaBoardWindow(GameSceneContext& ctx); // mediaBoard: the sound board, its video button, back
void BuildVideoWindow(GameSceneContext& ctx);      // pantallaVideo: the clip of a video entry, share, page, back
void BuildNoConnectionNotice(GameSceneContext& ctx);  // sinConexion (GameScene.cpp)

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
