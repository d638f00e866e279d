#include "quiz/GameManager.h"

#include <algorithm>
#include <unordered_set>

#include "config/RemoteConfigMain.h"
#include "config/StoredKeys.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/CorrectasEincorrectas.h"
#include "quiz/LinkButton.h"
#include "quiz/QuestionPrefab.h"
#include "quiz/QuestionTable.h"
#include "quiz/QuizAds.h"
#include "quiz/ShareButton.h"
#include "quiz/TextController.h"
#include "quiz/WheelHelper.h"
#include "quiz/WinManager.h"
#include "windows/AnimationManager.h"
#include "windows/AnimationSender.h"
#include "windows/SceneNames.h"
#include "windows/WindowMoves.h"

namespace {
}  // namespace

namespace {
constexpr int REFILL_LIVES_THRESHOLD = 2;  // ResetValues leaves a larger count alone
constexpr int RESET_LIVES = 3;
}  // namespace

namespace {
// The tracked screens: the window that is the screen, its edge flag, its value and its name. In
// the order screen tracking reads them: when several windows open in the same frame the later
// row wins, the game window last of all.
struct Screen {
  Ref<GameObject> GameManager::*window;
  int GameManager::*flag;
  GameManager::Pantalla value;
  const char* name;
};
std::span<const Screen> Screens() {
  using G = GameManager;
  using P = GameManager::Pantalla;
  static const Screen screens[] = {
      {&G::mainMenu, &G::estadoPantallaMain, P::MAIN, "MAIN"},
      {&G::exitWindow, &G::estadoPantallaSalir, P::SALIR, "SALIR"},
      {&G::moreGames, &G::estadoPantallaMoreGames, P::MORE_GAMES, "MORE_GAMES"},
      {&G::shop, &G::estadoPantallaShop, P::SHOP, "SHOP"},
      {&G::settings, &G::estadoPantallaSettings, P::SETTINGS, "SETTINGS"},
      {&G::winWindow, &G::estadoPantallaWin, P::WIN, "WIN"},
      {&G::settingsInGame, &G::estadoPantallaSettingsInGame, P::SETTING_IN_GAME, "SETTING_IN_GAME"},
      {&G::shopInGame, &G::estadoPantallaShopGame, P::SHOP_IN_GAME, "SHOP_IN_GAME"},
      {&G::winFinalWindow, &G::estadoPantallaWinFinal, P::WIN_FINAL, "WIN_FINAL"},
      {&G::disclaimer, &G::estadoPantallaDisclaimer, P::DISCLAIMER, "DISCLAIMER"},
      {&G::disclaimerFirstTime, &G::estadoPantallaDisclaimerFirst, P::DISCLAIMER_FIRST_TIME, "DISCLAIMER_FIRST_TIME"},
      {&G::resetearValores, &G::estadoPantallaResetear, P::RESETEAR_VALORES, "RESETEAR_VALORES"},
      {&G::update, &G::estadoPantallaUpdate, P::UPDATE, "UPDATE"},
      {&G::wheel, &G::estadoPantallaWheel, P::WHEEL_SPINER, "WHEEL_SPINER"},
      {&G::loseWindow, &G::estadoPantallaLose, P::LOSE, "LOSE"},
      {&G::partidaWindow, &G::estadoPantallaPartida, P::PARTIDA, "PARTIDA"},
  };
  return screens;
}
}  // namespace

bool GameManager::IsOpen(const Ref<GameObject>& window) { return AnimationSender::IsOpen(window.Get()); }

const char* GameManager::PantallaName(Pantalla p) {
  for (const Screen& screen : Screens())
    if (screen.value == p) return screen.name;
  return "UNKNOWN";
}

void GameManager::Awake() {
  if (sinConexion) sinConexion->SetActive(false);
  if (botonEmblemixOriginal) botonEmblemixOriginal->SetActive(false);
  if (!animationManager)
    if (GameObject* tagged = GameObject::FindWithTag(SceneNames::ANIMATION_MANAGER))
      animationManager = tagged->GetComponent<AnimationManager>();

  struct Recommended {
    const SpritePtr& icon;
    const std::string& caption;
    const std::string& url;
    Ref<Image>& image;
    Ref<Text>& label;
    Ref<LinkButton>& link;
  };
  for (const Recommended& r :
       {Recommended{iconoJuego1, textoJuego1, urlJuego1, imagenJuego1, objetoTextoJuego1, objetoAbrirApp1},
        Recommended{iconoJuego2, textoJuego2, urlJuego2, imagenJuego2, objetoTextoJuego2, objetoAbrirApp2},
        Recommended{iconoJuego3, textoJuego3, urlJuego3, imagenJuego3, objetoTextoJuego3, objetoAbrirApp3}}) {
    if (r.image) r.image->sprite = r.icon;
    if (r.label) r.label->text = r.caption;
    if (r.link) r.link->SetLink(r.url);
  }
  for (const Ref<GameObject>& button : objetosShareApp) {
    auto* share = button ? button->GetComponent<ShareButton>() : nullptr;
    if (!share) continue;
    urlGame = urlGameShareWinEmblemix;
    share->SetMessage(TextSpainShareWinEmblemix, TextEngShareWinEmblemix, urlGame);
    share->SetPicture(imageToShareEmblemix);
  }
  if (GameObject* social = objetoShareSocialScreen.Get())
    if (auto* share = social->GetComponent<ShareButton>()) share->SetMessage(textoAyudaSpain, textoAyudaEng, urlGame);

  EsteticaBotones();
  if (padreShareSocialInGame) padreShareSocialInGame->SetActive(true);
  if (padreObjetoImagenPregunta) padreObjetoImagenPregunta->SetActive(true);

  if (buttonsRespuestasPadre)
    if (auto* board = buttonsRespuestasPadre->GetComponent<CorrectasEincorrectas>()) board->desordenarRespuestas = true;
  desordenaLasRespuestas = true;
  for (const Ref<GameObject>& icon : iconosrespuestas)
    if (icon) icon->SetActive(true);
  for (const Ref<GameObject>& text : textosRespuestas)
    if (text) text->SetActive(false);
  if (padreObjetoImagenPregunta) {
    if (auto* image = padreObjetoImagenPregunta->GetComponent<Image>()) image->SetEnabled(true);
    if (auto* controller = padreObjetoImagenPregunta->GetComponent<TextController>()) controller->SetEnabled(true);
    if (auto* animator = padreObjetoImagenPregunta->GetComponent<Animator>()) animator->SetEnabled(true);
  }

  suenaOtraVez = false;
  if (controladorWin) {
    controladorWin->correctaEsIcono = false;
    controladorWin->correctaEsSolucion = true;
    controladorWin->quitarObjetoResplandor = true;
    controladorWin->quitarExplicacion = false;
  }

  SetUpQuestions();
  if (!instance) {
    instance = this;
    WindowHost::current = this;
  } else {
    Destroy(gameObject);
  }
  DontDestroyOnLoad(gameObject);
}

// The sum is made in 64 bits, so it cannot overflow before it is clamped. With a max of 999999,
// 999990 plus 20 gives 999999, and 5 plus -8 gives 0.
int GameManager::Saturate(int value, int64_t amount, int max) {
  return int(std::clamp<int64_t>(int64_t(value) + amount, 0, max));
}

void GameManager::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  WindowHost::current = nullptr;
  AudioSource::SetSwitches(true, true);
}

void GameManager::Start() {
  if (PlayerPrefs::HasKey(StoredKey::LANGUAGE)) {
    Lenguage = PlayerPrefs::GetInt(StoredKey::LANGUAGE);
  } else {
    Lenguage = Application::systemLanguage() == SystemLanguage::SPANISH ? 0 : 1;
    PlayerPrefs::SetInt(StoredKey::LANGUAGE, Lenguage);
    PlayerPrefs::Save();
  }

  RemoteConfigMain* remote = RemoteConfigMain::instance;
  if (remote) {
    if (remote->soloFuncionaConConexion == 0) soloFuncionaConConexion = false;
    else if (remote->soloFuncionaConConexion == 1) soloFuncionaConConexion = true;
  }

  // The first remote stock is the player's starting stock; from then on the stored count wins.
  auto stock = [remote](const std::string& key, int32_t remoteValue) {
    if (remote && !PlayerPrefs::HasKey(key)) {
      int first = Saturate(remoteValue, 0, MAX_STOCK);
      PlayerPrefs::SetInt(key, first);
      return first;
    }
    return Saturate(PlayerPrefs::GetInt(key, 1), 0, MAX_STOCK);
  };
  bombs = stock(StoredKey::BOMBS, remote ? remote->bombs : 0);
  lupa = stock(StoredKey::LUPA, remote ? remote->lupa : 0);

  if (remote) {
    recompensa = Saturate(remote->winReward, 0, MAX_REWARD);
    frecuenciaRegalo = Saturate(remote->frecuenciaRegalo, 0, MAX_GIFT_FREQUENCY);
  }
  if (winWindow)
    if (auto* win = winWindow->GetComponentInChildren<WinManager>(true)) {
      win->frecuenciaPremio = frecuenciaRegalo;
      win->ChivatoPremio = frecuenciaRegalo - 1;
    }

  preguntaPartida = preguntaActual = PlayerPrefs::GetInt(StoredKey::LEVEL, 0);
  gold = Saturate(PlayerPrefs::GetInt(StoredKey::GOLD, 0), 0, MAX_COINS);
  if (PlayerPrefs::HasKey(StoredKey::HEALTH)) health = Saturate(PlayerPrefs::GetInt(StoredKey::HEALTH), 0, MAX_STOCK);

  QuestionPrefab* prefab = Prefab();
  if (prefab) questionsList = prefab->questions;
  order->reserve(order->size() + questionsList->size());
  for (const Question& q : *questionsList) order->emplace_back(q.ID);
  // The holder's own list was followed already (a second manager sees it and destroys itself).
  if (prefab && !(remote && remote->order == prefab->order) && Reorder()) Debug::Log("reorder");

  if (remote) {
    updateUrl = remote->urlActualizacion;
    urlBotonEmblemixOriginal = remote->urlLose;
    if (botonEmblemixOriginal) {
      if (auto* link = botonEmblemixOriginal->GetComponent<LinkButton>()) link->SetLink(urlBotonEmblemixOriginal);
      if (remote->botonLose == "0") botonEmblemixOriginal->SetActive(false);
      else if (remote->botonLose == "1") botonEmblemixOriginal->SetActive(true);
    }
  }
}

void GameManager::Update() {
  ComprobarPantalla();

  if (IsOpen(loseWindow) || IsOpen(winFinalWindow)) {
    if (musicSource) musicSource->mute = true;
  } else {
    if (musicSource) musicSource->mute = !isMusic;
    if (soundSource) soundSource->mute = !isSound;
  }
  // Every other sound of the game follows the same two switches.
  AudioSource::SetSwitches(isMusic, isSound);

  // Without a remote configuration there is no list to parse.
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  if (remote && item.crossItems.empty() && !remote->moreGames.empty() && configureOnce) SetUpMoreGames();

  if (winFinalWindow && !IsOpen(winFinalWindow))
    if (auto* music = winFinalWindow->GetComponent<AudioSource>()) music->Stop();

  if (health < 1 && IsOpen(partidaWindow)) {
    WindowMoves::Move(partidaWindow, loseWindow);
  }
  PlayerPrefs::SetInt(StoredKey::HEALTH, health);
  preguntaPartida = preguntaActual;
  FondoController();
  // A deferred value (the bundled table, from ChooseTable or the configuration's default) is
  // written from the second frame on, whenever it was set; a game closing in that frame need not
  // write it, the next launch takes the same table again.
  if (framesSeen_ < 2) ++framesSeen_;
  if (framesSeen_ == 2 && !Engine::Current().QuitRequested()) PlayerPrefs::WriteDeferred();

  if (getHealthTest) {
    HealthAnim();
    getHealthTest = false;
  }
}

void GameManager::SetUpMoreGames() {
  if (!configureOnce) return;
  const std::string& text = RemoteConfigMain::instance->moreGames;
  // A text that failed stays failed; reading it again every frame would only repeat the error.
  if (text == unreadableMoreGames_) return;
  Item parsed;
  if (!CrossPromoEntry::ReadList(text, parsed.crossItems)) {
    unreadableMoreGames_ = text;
    return;
  }
  item = std::move(parsed);
  configureOnce = false;
}

void GameManager::SeleccionarCategoria(int i) {
  canEnd = false;
  int levels = 0;
  if (i == 0) {
    levels = int(questionsList->size());
    preguntaActual = preguntaPartida;
  }
  canStart = true;
  if (health <= 0) {
    WindowMoves::OpenAfter(loseWindow);
  } else if (preguntaActual < levels) {
    // A gift spin earned before the game closed is still owed: the wheel comes first, and its
    // continue button leads on to the level laid out behind it.
    if (wheel && PlayerPrefs::GetInt(StoredKey::SPIN_OWED, 0) == 1) {
      if (auto* helper = wheel->GetComponentInChildren<WheelHelper>(true)) helper->ResetScales();
      WindowMoves::OpenAfter(wheel);
    } else {
      WindowMoves::OpenAfter(partidaWindow);
    }
    if (CorrectasEincorrectas::instance) CorrectasEincorrectas::instance->ReMakeAnswer();
  } else {
    WindowMoves::OpenAfter(winFinalWindow);
  }
}

void GameManager::NextPhase() {
  next = false;
  preguntaActual += 1;
  PlayerPrefs::SetInt(StoredKey::LEVEL, preguntaActual);
  canEnd = true;
  if (preguntaActual >= int(questionsList->size())) {
    Debug::Log("fin");
    WindowMoves::OpenAfter(winFinalWindow);
    Debug::Log("2");
  } else {
    if (CorrectasEincorrectas::instance) CorrectasEincorrectas::instance->ReMakeAnswer();
  }
}

void GameManager::ResetValues() {
  PlayerPrefs::SetInt(StoredKey::LEVEL, 0);
  // Counts of 0, 1 or 2 become 3, while 4 stays 4, so a reset does not take lives from the player.
  if (health <= REFILL_LIVES_THRESHOLD) health = RESET_LIVES;
  preguntaActual = 0;
  PlayerPrefs::SetInt(StoredKey::HEALTH, health);
  PlayerPrefs::Save();
  // Both indexes have to be cleared: SeleccionarCategoria copies this one back into
  // preguntaActual, and an old value would resume the old level if play started before the next
  // Update.
  preguntaPartida = 0;
}

// Stores before looking at the sound switch, so a muted game still keeps the life. A sound that is
// still playing is left to finish, so quick refills do not restart it.
void GameManager::GainLife() {
  health = Saturate(health, 1, MAX_STOCK);
  StoreInventory();
  if (!isSound) return;
  if (auto* own = GetComponent<AudioSource>(); own && !own->isPlaying()) own->Play();
}

void GameManager::HealthAnim() {
  GainLife();
  StartRoutine(HeartSoundsAnim());
}

Routine GameManager::HeartSoundsAnim() {
  co_await WaitForSeconds{1.0f};
  GainLife();
  co_await WaitForSeconds{0.3f};
  GainLife();
  PlayerPrefs::SetInt(StoredKey::HEALTH, health);
}

Routine GameManager::RmakeAnswer() { co_await WaitForSeconds{0.2f}; }

void GameManager::ActivarPantallaSinconexión() {
  if (sinConexion) sinConexion->SetActive(true);
}

void GameManager::DesactivarPantallaSinConexión() {
  if (sinConexion) sinConexion->SetActive(false);
  if (Application::IsOnline() && QuizAds::current) QuizAds::current->Restart();
}

void GameManager::UpdateGame() {
  // Quitting is only for a page that opened; otherwise the game goes on.
  if (Application::OpenURL(updateUrl)) Application::Quit();
}

void GameManager::ChangeMusic(const AudioClipPtr& clip) {
  if (!musicSource) return;
  musicSource->clip = clip;
  musicSource->Play();
}

GameObject* GameManager::MenuWindow(Menu which) const {
  switch (which) {
    case Menu::MAIN: return mainMenu.Get();
    case Menu::MORE_GAMES: return moreGames.Get();
    case Menu::SHOP: return shop.Get();
    case Menu::SHOP_IN_GAME: return shopInGame.Get();
    case Menu::GAME: return partidaWindow.Get();
  }
  return nullptr;
}

void GameManager::Play() {
  SeleccionarCategoria(0);
  ChangeMusic(musicaPartida);
}

void GameManager::PararMusica() {
  if (musicSource) musicSource->Stop();
}

// When both windows are open, or neither is, the music is left as it is. That covers the gap in a
// move, when one window has closed and the next has not opened yet.
void GameManager::CompruebaMusica() {
  bool menu = IsOpen(mainMenu);
  bool game = IsOpen(partidaWindow);
  if (!menu && game) PararMusica();
  else if (menu && !game) ChangeMusic(musicaMenu);
}

void GameManager::ChangeLenguage() {
  // Any value other than 0 counts as English, so a stored 7 switches to 0, Spanish, just as 1
  // does.
  Lenguage = Lenguage == 0 ? 1 : 0;
  PlayerPrefs::SetInt(StoredKey::LANGUAGE, Lenguage);
  PlayerPrefs::Save();
}

void GameManager::StoreInventory() const {
  PlayerPrefs::SetInt(StoredKey::GOLD, gold);
  PlayerPrefs::SetInt(StoredKey::HEALTH, health);
  PlayerPrefs::SetInt(StoredKey::BOMBS, bombs);
  PlayerPrefs::SetInt(StoredKey::LUPA, lupa);
}

void GameManager::EsteticaBotones() {
  GridLayoutGroup* grid = buttonsRespuestasPadre ? buttonsRespuestasPadre->GetComponent<GridLayoutGroup>() : nullptr;
  if (!grid) return;
  grid->cellSize = {300.0f, 300.0f};
  grid->spacing = {15.0f, 15.0f};
  grid->startCorner = GridLayoutGroup::Corner::UPPER_LEFT;
  grid->startAxis = GridLayoutGroup::Axis::HORIZONTAL;
  grid->childAlignment = TextAnchor::MIDDLE_CENTER;
  // The column count follows from the width of the board: two cells side by side take 300 + 15 +
  // 300 = 615 units.
  grid->constraint = GridLayoutGroup::Constraint::FLEXIBLE;
}

// With neither window open, wanted stays null and the last background remains, for example behind
// the shop. The menu takes precedence if both are open, and the comparison avoids assigning the
// same sprite again each frame.
void GameManager::FondoController() {
  if (!fondo) return;
  const SpritePtr* wanted = nullptr;
  if (IsOpen(mainMenu)) wanted = &mainMenuSprite;
  else if (IsOpen(partidaWindow)) wanted = &partidaSprite;
  if (wanted && fondo->sprite != *wanted) fondo->sprite = *wanted;
}

void GameManager::ComprobarPantalla() {
  if (!animationManager || !animationManager->terminadoDeCargar) return;
  for (const Screen& screen : Screens()) {
    const Ref<GameObject>& window = this->*screen.window;
    int& flag = this->*screen.flag;
    bool open = IsOpen(window);
    if (open && flag == 0) {
      pant = screen.value;
      flag = 1;
    } else if (!open && flag == 1) {
      flag = 0;
      if (screen.window == &GameManager::moreGames)
        Debug::Log("Pantalla " + (window ? window->name : std::string()) + " Esta cerrada");
    }
  }
}

QuestionPrefab* GameManager::Prefab() const {
  QuestionPrefab* prefab = preguntasPrefab ? preguntasPrefab->GetComponent<QuestionPrefab>() : nullptr;
  if (!prefab) Debug::LogError("GameManager: preguntasPrefab carries no QuestionPrefab");
  return prefab;
}

void GameManager::SetUpQuestions() {
  GeneraContenido("IMAGENES EMBLEMIX/", "CORRECTAS EMBLEMIX/", "RESPUESTAS EMBLEMIX/");
  // From here the prefab and the manager share one list object, so the levels Start takes from the
  // prefab are the ones just built.
  if (QuestionPrefab* prefab = Prefab()) prefab->questions = questionsList;
}

namespace {
size_t LevelsIn(const std::string& table, size_t atMost = SIZE_MAX) {
  return QuestionTable::CountLevels(table, QuestionTable::LEVEL_FIELDS, atMost);
}

// An order text's IDs; empty pieces name no level.
std::vector<std::string> OrderIds(const std::string& text) {
  std::vector<std::string> ids;
  for (std::string& piece : RemoteConfigMain::CutOrder(text))
    if (!piece.empty()) ids.push_back(std::move(piece));
  return ids;
}

// An order is followed only when it lists more than five levels; a shorter one is a mistake.
constexpr size_t MIN_ORDER_ENTRIES = 6;
}  // namespace

SharedText GameManager::ChooseTable(const SharedText* remoteTable) const {
  // A table may be megabytes: the texts are shared (the store, the configuration and the levels
  // hold one buffer), never copied; the same buffer is known equal without reading it.
  SharedText stored = PlayerPrefs::GetText(StoredKey::QUESTION_TABLE);
  const SharedText* chosen = &stored;
  if (!preguntasIncluidas.empty() && LevelsIn(stored, 1) == 0) chosen = &preguntasIncluidas;
  if (remoteTable && !remoteTable->empty() && *remoteTable != *chosen) {
    // A served table is taken when it builds levels, at least half as many as the one in use;
    // it is counted only as far as that: a refused one is counted whole.
    size_t inUse = LevelsIn(*chosen), needed = std::max<size_t>(1, (inUse + 1) / 2);
    size_t served = LevelsIn(*remoteTable, needed);
    if (served >= needed) {
      chosen = remoteTable;
    } else {
      Debug::LogError("The question table from the server was refused: it makes " + std::to_string(served) +
                      " levels, the table in use " + std::to_string(inUse) + "; the table in use stays");
    }
  } else if (remoteTable && chosen->empty()) {
    chosen = remoteTable;  // nothing anywhere: the empty served text, as it came
  }
  if (*chosen != stored || (remoteTable && !PlayerPrefs::HasKey(StoredKey::QUESTION_TABLE))) {
    // The bundled table is written once the first frame is out (Update): writing megabytes costs
    // more than building the levels, and every key written next to it before the other keys of a
    // first launch exist reads it back whole. Killed before that, the next launch finds nothing
    // stored and takes the same bundled table again; a served table is written at once.
    if (*chosen == preguntasIncluidas) PlayerPrefs::SetTextDeferred(StoredKey::QUESTION_TABLE, *chosen);
    else PlayerPrefs::SetText(StoredKey::QUESTION_TABLE, *chosen);
  }
  return *chosen;
}

void GameManager::GeneraContenido(const std::string& carpetaImagenes, const std::string& carpetaCorrectas,
                                  const std::string& carpetaRespuestasNiveles) {
  if (preguntasPrefab)
    if (auto* prefab = preguntasPrefab->GetComponent<QuestionPrefab>()) prefab->questions->clear();
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  // The levels' texts point into the one copy of the table text in use; their pictures load when
  // shown.
  auto source = std::make_shared<QuestionSource>(QuestionSource{
      ChooseTable(remote ? &remote->preguntasEmblemix : nullptr), carpetaImagenes, carpetaCorrectas,
      carpetaRespuestasNiveles});
  table_ = source;
  preguntasEmblemix = source->text;
  std::vector<std::string_view> rows = QuestionTable::SplitRows(source->text);
  int rowCount = int(rows.size());
  int count = rowCount;
  if (maxPreguntas) {
    count = numerosDePreguntas;
    if (rowCount < numerosDePreguntas) {
      count = rowCount;
      maxPreguntas = false;
    }
  }

  questionsList->reserve(questionsList->size() + size_t(std::max(count, 0)));
  int built = 0;
  std::array<std::string_view, QuestionTable::LEVEL_FIELDS> fields;
  for (int i = 0; i < count; ++i) {
    std::string problem = QuestionTable::CutRow(rows[size_t(i)], fields);
    if (!problem.empty()) {
      Debug::LogError("Question table row " + std::to_string(i + 1) + " skipped: " + problem);
      continue;
    }
    Question& q = QuestionTable::AddLevel(*questionsList, fields, size_t(i), source);
    q.textoExplica = {fields[7], fields[7]};  // one text for both languages, held once
    q.patrocinio = fields[8];
    q.urlPatrocinio = fields[9];
    ++built;
  }
  // Equal to the count for a well-formed table; a skipped row is not a level.
  totalPreguntas = numerosDePreguntas = count < 1 ? count : built;
}

// The player's sequence of levels is the stored order ("nuevoOrden"), applied at every launch,
// so a saved level index always points at the same level. When a different order arrives (from
// the server, or the bundled one while the server sends none), the levels the player has
// already played keep their places in front, in the sequence they were played, and the new
// order arranges only the levels after them: no solved level comes back and none is skipped.
// The level index stays where it is unless a new table left out played levels; it then moves
// back to the number of played levels still there. The merged sequence is stored, so the next launch follows it.
bool GameManager::Reorder() {
  RemoteConfigMain* remote = RemoteConfigMain::instance;
  QuestionPrefab* prefab = Prefab();
  if (!prefab) return false;
  std::vector<std::string> target;
  if (remote) target = remote->order->empty() ? OrderIds(remote->holderOrder) : *remote->order;
  std::vector<std::string> stored = OrderIds(PlayerPrefs::GetString(StoredKey::QUESTION_ORDER, ""));
  bool follow = target.size() >= MIN_ORDER_ENTRIES, keep = stored.size() >= MIN_ORDER_ENTRIES;
  if (!follow && !keep) return false;

  const std::vector<Question>& table = *prefab->questions;
  const size_t index = size_t(std::max(preguntaActual, 0));
  std::vector<Question> played;
  if (keep) {
    // The played levels are the first entries of the stored sequence, whatever the table holds
    // now; those a new table left out are gone, and nothing unplayed takes their places.
    std::vector<std::string> playedIds(stored.begin(), stored.begin() + std::min(index, stored.size()));
    played = QuestionTable::Reordered(table, playedIds);
  } else {
    played.assign(table.begin(), table.begin() + std::min(index, table.size()));
  }
  std::vector<Question> reordered = keep && !follow ? QuestionTable::Reordered(table, stored) : played;
  if (follow) {
    std::unordered_set<std::string> done;
    for (const Question& q : played) done.emplace(q.ID);
    std::vector<std::string> rest;
    for (const std::string& id : target)
      if (!done.contains(id)) rest.push_back(id);
    for (Question& q : QuestionTable::Reordered(table, rest)) reordered.push_back(std::move(q));
  }
  if (reordered.empty()) {
    Debug::LogError("The question order names no level of the table; the table's own order stays");
    return false;
  }

  newOrder = remote && follow ? remote->order : std::make_shared<std::vector<std::string>>(stored);
  nuevoOrden.clear();
  for (const Question& q : reordered) nuevoOrden += (nuevoOrden.empty() ? "" : " ") + q.ID;
  PlayerPrefs::SetString(StoredKey::QUESTION_ORDER, nuevoOrden);

  // Behind the index stand only the levels played that are still here.
  if (played.size() != index && preguntaActual > 0) {
    preguntaActual = preguntaPartida = int(played.size());
    PlayerPrefs::SetInt(StoredKey::LEVEL, preguntaActual);
  }

  prefab->order->clear();
  auto list = std::make_shared<std::vector<Question>>(std::move(reordered));
  prefab->questions = list;
  questionsList = list;
  for (const Question& q : *list) order->emplace_back(q.ID);
  prefab->order = order;
  return true;
}
