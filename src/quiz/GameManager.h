#pragma once
// The game scene's owner of the player's progress and of the quiz's shared state: the level
// index, lives, coins, the power-up stock, language and audio switches, the question list and a
// reference to every window. On creation it builds the level list from the question table (the
// remote one, else the stored copy) and configures the answer board and the win screen; before
// the first frame it restores the stored progress and applies the remote values; every frame it
// records the current screen, keeps the music in step with the windows, writes the lives back and
// sends the player to the out-of-lives window at 0 lives. Every other component reaches it
// through `instance` and reads or changes its fields directly; the windows (windows/) reach it as
// their WindowHost.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/CrossPromoEntry.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SharedText.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/Texture2D.h"
#include "quiz/LinkButton.h"
#include "quiz/Question.h"
#include "windows/WindowHost.h"

class AnimationManager;
class AudioSource;
class ButtonAnimation;
class Image;
class QuestionPrefab;
class Text;
class WinManager;

class GameManager : public Component, public WindowHost {
public:
  // The tracked screens, in the order of their values.
  enum class Pantalla : int32_t {
    MAIN = 0,
    SALIR = 1,
    MORE_GAMES = 2,
    SHOP = 3,
    SETTINGS = 4,
    PARTIDA = 5,
    WIN = 6,
    SETTING_IN_GAME = 7,
    LOSE = 8,
    SHOP_IN_GAME = 9,
    WIN_FINAL = 10,
    DISCLAIMER = 11,
    DISCLAIMER_FIRST_TIME = 12,
    RESETEAR_VALORES = 13,
    UPDATE = 14,
    WHEEL_SPINER = 15,
  };
  // "MAIN", "SALIR", ... for a screen value.
  static const char* PantallaName(Pantalla p);

  // The cross-promotion list parsed from the remote "cross_promotion" text.
  struct Item {
    std::vector<CrossPromoEntry> crossItems;
  };

  bool soloFuncionaConConexion = false;  // play, more games and shop need the network (scene, then remote)
  Ref<GameObject> botonEmblemixOriginal;  // link button shown or hidden by the remote configuration
  std::string urlBotonEmblemixOriginal = "https://store.example.com/store/apps/details?id=com.emblemix.game";
  AudioClipPtr musicaMenu;     // (scene)
  AudioClipPtr musicaPartida;  // (scene)
  int health = 3;              // lives
  int gold = 0;                // coins
  int recompensa = 10;         // coins for a correct answer
  int frecuenciaRegalo = 10;   // the gift window opens every this many levels
  Ref<GameObject> preguntasPrefab;  // carries the QuestionPrefab (scene)
  bool maxPreguntas = false;        // build only the first `numerosDePreguntas` rows
  int numerosDePreguntas = 0;       // the row limit; after the build, the rows built
  Ref<WinManager> controladorWin;   // the win screen, configured on creation
  std::vector<Ref<ButtonAnimation>> botonesRespuestas;  // scene; nothing reads it
  std::string urlGame;              // the share link, copied from the win screen's share buttons
  std::vector<Ref<GameObject>> objetosShareApp;  // the win screen's share buttons
  Ref<GameObject> objetoShareSocialScreen;       // the social/help screen's share button
  Ref<GameObject> padreShareSocialInGame;        // parent of the in-game share controls
  std::string textoAyudaSpain, textoAyudaEng;    // share texts of the social/help button (scene)

private:
  friend class GameScene;  // the scene fills the private scene values
  std::string TextSpainShareWinEmblemix, TextEngShareWinEmblemix;  // win-screen share texts (scene)
  std::string urlGameShareWinEmblemix;                             // link shared from the win screen
  std::shared_ptr<Texture2D> imageToShareEmblemix;                 // picture shared from the win screen

public:
  Ref<GameObject> padreObjetoImagenPregunta;  // holder of the logo: image, TextController, animator
  std::vector<Ref<GameObject>> iconosrespuestas;  // the answer pictures; activated on creation
  Ref<GameObject> objetoPregunta;             // scene; nothing reads it
  int preguntaActual = 0;                     // index of the current level in `questionsList`
  Pantalla pant = Pantalla::MAIN;             // the screen most recently opened
  // One edge flag per tracked screen: 1 while its window is seen open.
  int estadoPantallaMain = 0, estadoPantallaSalir = 0, estadoPantallaMoreGames = 0, estadoPantallaShop = 0,
      estadoPantallaSettings = 0, estadoPantallaPartida = 0, estadoPantallaWin = 0,
      estadoPantallaSettingsInGame = 0, estadoPantallaLose = 0, estadoPantallaShopGame = 0,
      estadoPantallaWinFinal = 0, estadoPantallaDisclaimer = 0, estadoPantallaDisclaimerFirst = 0,
      estadoPantallaResetear = 0, estadoPantallaUpdate = 0, estadoPantallaWheel = 0;
  int estadoPantallaSinConexion = 0;  // no tracked window; stays 0
  bool suenaOtraVez = false;
  bool desordenaLasRespuestas = false;  // set on creation: answers are always shuffled
  std::vector<Ref<GameObject>> textosRespuestas;  // answer texts; deactivated on creation
  Ref<GameObject> buttonsRespuestasPadre;         // the answer board (CorrectasEincorrectas, grid)

  // The single live game manager (the first one created), or nullptr.
  static inline GameManager* instance = nullptr;

  // Coins, lives and stock stay within these whatever a served or stored value says, and served
  // rewards and frequencies within theirs: a sum never wraps into a negative count.
  static constexpr int MAX_COINS = 999'999'999;
  static constexpr int MAX_STOCK = 999'999;  // lives, bombs and magnifiers
  static constexpr int MAX_REWARD = 1'000'000;
  static constexpr int MAX_GIFT_FREQUENCY = 1'000'000;
  // value + amount, saturated to [0, max].
  static int Saturate(int value, int64_t amount, int max);

  // The windows (scene objects carrying an AnimationSender).
  Ref<GameObject> mainMenu, exitWindow, sinConexion, moreGames, shop, settings, partidaWindow, winWindow,
      settingsInGame, loseWindow, shopInGame, winFinalWindow, disclaimer, disclaimerFirstTime, resetearValores,
      update, wheel;
  bool justAskedUpdate = false;  // scene; nothing reads it
  bool canStart = false;         // the player started playing; the answer board waits for it
  int bombs = 0;                 // bombs owned
  int lupa = 0;                  // magnifiers owned
  Ref<AudioSource> musicSource;  // plays the music
  Ref<AudioSource> soundSource;  // plays other components' sound effects
  int comprarUnoPrecio = 80;     // coin price of one bomb
  int quitarTodos = 150;         // coin price of one magnifier
  int preguntaPartida = 0;       // the stored level index
  int Lenguage = 0;              // 0 Spanish, 1 English
  // The one rule every text follows: 0 is Spanish and any other value English (a stored value
  // out of range included). The slot of a two-language pair: 0 Spanish, 1 English.
  static bool IsEnglish(int lenguage) { return lenguage != 0; }
  static size_t LanguageSlot(int lenguage) { return IsEnglish(lenguage) ? 1 : 0; }

private:
  SpritePtr mainMenuSprite, partidaSprite;  // backgrounds of the menu and of the game (scene)
  Ref<Image> fondo;                         // the background image (scene)

public:
  bool getHealthTest = false;  // test switch: the next frame grants lives and clears it
  Item item;                   // the cross-promotion list
  bool isSound = true;         // sound effects on
  bool isMusic = true;         // music on
  std::string json;            // scene; nothing reads it

private:
  bool configureOnce = true;  // the cross-promotion list is parsed only while set

public:
  // IDs of the list, in list order (the list before a reorder, then the reordered one).
  std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();
  bool next = false;     // a correct answer was given; the level advance is pending
  bool canEnd = false;   // set by NextPhase; lets the answer board run the final-win branch
  float posYInicial = 0.0f;  // scene; nothing reads it
  Ref<GameObject> preguntas; // scene; nothing reads it

private:
  std::shared_ptr<std::vector<std::string>> newOrder = std::make_shared<std::vector<std::string>>();

public:
  Ref<AnimationManager> animationManager;  // looked up by tag "AnimationManager" when empty
  std::string updateUrl;                   // opened by UpdateGame
  // The three recommended games of the main menu: icon, caption, link and the UI that shows them.
  SpritePtr iconoJuego1;
  std::string textoJuego1, urlJuego1;
  Ref<Image> imagenJuego1;
  Ref<Text> objetoTextoJuego1;
  Ref<LinkButton> objetoAbrirApp1;
  SpritePtr iconoJuego2;
  std::string textoJuego2, urlJuego2;
  Ref<Image> imagenJuego2;
  Ref<Text> objetoTextoJuego2;
  Ref<LinkButton> objetoAbrirApp2;
  SpritePtr iconoJuego3;
  std::string textoJuego3, urlJuego3;
  Ref<Image> imagenJuego3;
  Ref<Text> objetoTextoJuego3;
  Ref<LinkButton> objetoAbrirApp3;

  QuestionList questionsList = std::make_shared<std::vector<Question>>();
  int totalPreguntas = 0;         // rows built
  std::string_view preguntasEmblemix;  // the table text in use (the text the levels share)
  std::string nuevoOrden;         // the order text in use: the IDs of the list, as played
  // The table that ships with the game (scene): it stands in when neither the server nor the
  // store has a table that builds levels.
  SharedText preguntasIncluidas;

  // Configures the scene's UI, builds the question list, then registers the singleton (a later
  // manager destroys its object); the object survives scene loads.
  void Awake() override;
  // Restores language, stock, progress and lives, applies the remote values, records the list's
  // IDs and reorders on a fresh start.
  void Start() override;
  // Screen tracking, audio, cross-promotion, out of lives, lives written back, background; on the
  // second frame, the store's deferred writes.
  void Update() override;
  void OnDestroy() override;

  // Starts playing (i = 0 from the play button): opens the game window after 0.4 s and lays out
  // level preguntaPartida, or the out-of-lives window at 0 lives, or the final-win window when
  // every level is solved. Any other i plays no level.
  void SeleccionarCategoria(int i);
  // Advances to the next level (stored under "preguntaPartida") or, after the last, opens the
  // final-win window after 0.4 s.
  void NextPhase();
  // Starts the quiz again from level 1; lives back to 3 when at most 2; the store is saved.
  void ResetValues();
  // Three lives: +1 now, +1 after 1 s, +1 0.3 s later, each with the refill sound.
  void HealthAnim();
  // Shows / hides the no-connection notice (hiding restarts advertising when online).
  void ActivarPantallaSinconexión();
  void DesactivarPantallaSinConexión();
  // Opens updateUrl and quits.
  void UpdateGame();
  // Plays clip on musicSource; stops it; menu music when only the menu is open, silence when only
  // the game window is.
  void ChangeMusic(const AudioClipPtr& clip) override;
  void PararMusica();
  void CompruebaMusica();
  // Toggles the language, stores and saves it.
  void ChangeLenguage();
  // Writes coins, lives and the power-up stock to the store. Whatever changes one of them calls it
  // at once, so a relaunch (or a crash) never gives back what was spent or takes what was won.
  void StoreInventory() const;
  // Lays out the answer grid: 300 x 300 cells, 15 x 15 spacing, from the upper left, rows first.
  void EsteticaBotones();
  void ApareceCategorias() {}
  void DesapareceCategorias() {}
  // Registers each tracked window's opening once, as an edge, in `pant` (after loading).
  void ComprobarPantalla();

  // Chooses the table text (ChooseTable), and appends one level per row to `questionsList`, with
  // the three folder prefixes for logos, solved logos and answer pictures. Rows that cannot make
  // a level are skipped with an error line naming them.
  void GeneraContenido(const std::string& carpetaImagenes, const std::string& carpetaCorrectas,
                       const std::string& carpetaRespuestasNiveles);

  // Whether the window is open (its AnimationSender's isOpen). Moves between windows: WindowMoves.
  static bool IsOpen(const Ref<GameObject>& window);

private:
  // What the windows ask of the game (WindowHost).
  GameObject* MenuWindow(Menu which) const override;
  bool MenuNeedsNetwork() const override { return soloFuncionaConConexion; }
  void ShowOffline() override { ActivarPantallaSinconexión(); }
  void Play() override;
  bool SoundOn() const override { return isSound; }
  void StopMusic() override { PararMusica(); }

  void SetUpQuestions();
  // Puts the list into the order the player follows and stores it under "nuevoOrden" (see the
  // .cpp for what happens to progress when a new order arrives). False when there is no order
  // to follow and the list stays in table order.
  bool Reorder();
  // The table in use: the stored one (or the bundled one while the store has none that builds a
  // level), replaced by a served table only when that builds levels, at least half as many as
  // the one in use; a refused table writes an error line and changes nothing. The chosen text
  // is stored under "preguntasEmblemix" (the bundled one on the second frame, see the .cpp).
  SharedText ChooseTable(const SharedText* remoteTable) const;
  QuestionPrefab* Prefab() const;
  void SetUpMoreGames();
  void FondoController();
  // One life more, with the refill sound from the manager's own audio source when allowed.
  void GainLife();
  Routine HeartSoundsAnim();
  Routine RmakeAnswer();

  std::string unreadableMoreGames_;  // the last cross-promotion text that was not valid JSON
  std::shared_ptr<const QuestionSource> table_;  // holds preguntasEmblemix
  int framesSeen_ = 0;  // counts to 2: deferred values are written from then on
};

// The cross-promotion list reads from its JSON by field name (FromJson).
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameManager::Item, crossItems)
