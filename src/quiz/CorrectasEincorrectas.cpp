/*
 * Connects the answer cards with the game's progress. ReMakeAnswer has to come first: it gives the
 * button objects the names that taps and power-ups later compare with the question's right answer.
 * Rejecting a card only raises a flag on its ButtonAnimation, while lives, coins, stock and the
 * solved flag are changed on GameManager and stored from here. A right answer, tapped or given by
 * the magnifier, ends in GainGoldTime, which closes the board's window and opens the next one.
 */
#include "quiz/CorrectasEincorrectas.h"

#include "config/FirebaseEvents.h"
#include "platform/anim/AnimationClips.h"
#include "platform/app/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "quiz/ButtonAnimation.h"
#include "quiz/GameManager.h"
#include "quiz/QuizAds.h"
#include "quiz/GameplayClock.h"
#include "quiz/Question.h"
#include "quiz/WinManager.h"
#include "quiz/shareWindow.h"
#include "windows/AnimationSender.h"
#include "windows/SceneNames.h"
#include "windows/WindowMoves.h"

namespace {

ButtonAnimation* CardOf(const Button* b) { return b ? b->GetComponent<ButtonAnimation>() : nullptr; }

// Only the flag changes here. ButtonAnimation::Update switches the button off on a later call, so
// until then ButtonsInPlay still lists the card.
void Reject(Button* b) {
  if (ButtonAnimation* card = CardOf(b)) card->isPressed = true;
}
}  // namespace

std::span<const InvokableMethod> CorrectasEincorrectas::InvokableMethods() const {
  // Invoke finds ResetButton by its text, so the name here and the one in ButtonPresed must stay
  // the same. The table is static because the returned span only points at it.
  static const InvokableMethod table[] = {
      Bind("ResetButton", &CorrectasEincorrectas::ResetButton),
      Bind("PulsarCorrectoVirtual", &CorrectasEincorrectas::PulsarCorrectoVirtual),
  };
  return table;
}

void CorrectasEincorrectas::Awake() {
  instance = this;
  objetoManeger = GameObject::Find(SceneNames::MANAGER);
}

void CorrectasEincorrectas::OnDestroy() {
  // A newer board may already have put itself in instance; clearing it without the test would drop
  // that one.
  if (instance == this) instance = nullptr;
}

void CorrectasEincorrectas::Start() {
  buttons.clear();
  for (Button* b : GetComponentsInChildren<Button>()) buttons.push_back(b);
  source = GetComponent<AudioSource>();
}

void CorrectasEincorrectas::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // Play lays the level out itself; the board's own first layout is for a start that did not.
  if (!start && gm->canStart) {
    // Set even when the level is already laid out, so this branch runs only once per board.
    start = true;
    if (!laidOut_) ReMakeAnswer();
  }
  if (test) {
    test = false;
    ReMakeAnswer();
  }
  correcta = gm->next;
}

Question* CorrectasEincorrectas::CurrentQuestion() const {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->preguntaActual < 0 || gm->preguntaActual >= int(gm->questionsList->size())) return nullptr;
  // Points into the game manager's list, so callers fetch it afresh instead of keeping it.
  return &(*gm->questionsList)[size_t(gm->preguntaActual)];
}

// Asks the hierarchy on each call, whereas buttons keeps what Start found.
std::vector<Button*> CorrectasEincorrectas::ActiveButtons() const { return GetComponentsInChildren<Button>(); }

std::vector<Button*> CorrectasEincorrectas::ButtonsInPlay() const {
  std::vector<Button*> inPlay;
  for (Button* b : ActiveButtons())
    if (b->interactable) inPlay.push_back(b);
  return inPlay;
}

void CorrectasEincorrectas::PlayOnce(const AudioClipPtr& clip) {
  GameManager* gm = GameManager::instance;
  if (gm && gm->isSound && source && clip) source->PlayOneShot(clip);
}

void CorrectasEincorrectas::ReMakeAnswer() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  int levels = int(gm->questionsList->size());

  // With 10 levels this is reached at preguntaActual 10. CurrentQuestion is null there, so the
  // DestroyOnCorrect call in GainGoldTime flips nothing.
  if (gm->preguntaActual >= levels && gm->canEnd) {
    PlayOnce(winSound);
    StartRoutine(GainGoldTime(winFinal));
    return;
  }

  // A magnifier answer still waiting from the previous layout must not tap a card of the new one.
  answerPending_ = false;
  for (const Ref<Button>& b : buttons)
    if (ButtonAnimation* card = CardOf(b.Get())) card->isPressed = false;

  // Past the last level there is nothing to lay out, announce or count.
  Question* q = CurrentQuestion();
  if (!q) return;
  laidOut_ = true;
  if (FirebaseEvents::instance) FirebaseEvents::instance->LevelStart(std::to_string(gm->preguntaActual + 1));
  if (QuizAds::current) QuizAds::current->LevelInterstitial();

  carpetaRespuestasNiveles = "RESPUESTAS EMBLEMIX/";
  // Names and pictures start in matching order, "1" with the first suffix, so both have to be
  // reset before each shuffle. barajar then moves them in pairs and "1" stays with its picture.
  q->soluciones = {"1", "2", "3", "4"};
  q->correcta = "1";
  for (size_t k = 0; k < 4; ++k)
    iconos[k] = Resources::LoadSprite(carpetaRespuestasNiveles + "NIVEL " + q->nivel + ANSWER_SUFFIXES[k]);
  barajar(q->soluciones, iconos);

  // A card flipped away on the last level has its picture object switched off until its next
  // frame, so the picture is looked for among inactive children too: it must change now.
  size_t count = std::min(buttons.size(), q->soluciones.size());
  for (size_t k = 0; k < count; ++k) {
    if (k < iconosPosiblesRespuestas.size() && iconosPosiblesRespuestas[k])
      if (Image* picture = iconosPosiblesRespuestas[k]->GetComponentInChildren<Image>(true))
        picture->sprite = iconos[k];
    // The object's name is the key for judging: ButtonPresed and the power-ups compare it with
    // q->correcta.
    if (buttons[k]) buttons[k]->gameObject->name = std::string(q->soluciones[k]);
  }
  std::copy(q->soluciones.begin(), q->soluciones.end(), botonesTemp.begin());

  std::vector<Button*> active = ActiveButtons();
  // Searched only after the naming above. If no active button carries the right name it stays
  // null, and PulsarCorrectoVirtual then does nothing.
  botonCorrecto = nullptr;
  for (Button* b : active)
    if (b->gameObject->name == q->correcta) botonCorrecto = b;
  numeroBotonesEnPantalla = numeroBotonesEnPantallaTemp = int(active.size());

  if (comodinQuitar1) comodinQuitar1->SetActive(true);
  if (comodinVerCorrecto) comodinVerCorrecto->SetActive(true);
  puedeQuitarComodines = false;

  if (shareWindow::instance) shareWindow::instance->SiguientePregunta();
}

std::span<TableText> CorrectasEincorrectas::barajar(std::span<TableText> array,
                                                      std::span<SpritePtr> posiblesIconos) {
  if (!desordenarRespuestas) return array;
  size_t n = std::min(array.size(), posiblesIconos.size());
  // Each pass fixes the last open slot. Draws of 1, 0, 1, 0 turn 1 2 3 4 into 1 4 3 2, then 3 4 1
  // 2, and the last two swap a slot with itself, leaving the right answer third.
  while (n > 0) {
    size_t r = size_t(Random::Range(0, int(n)));
    size_t m = n - 1;
    std::swap(array[m], array[r]);
    std::swap(posiblesIconos[m], posiblesIconos[r]);
    n = m;
  }
  return array;
}

void CorrectasEincorrectas::ButtonPresed(GameObject* go) {
  GameManager* gm = GameManager::instance;
  Question* q = CurrentQuestion();
  // A non-null q also proves gm non-null, so q must be tested before gm is used. A waiting
  // magnifier answer does not block taps here; if the player taps the right card first, gm->next
  // turns the later automatic tap away.
  if (!go || !q || !PresAgain || gm->next || gm->health <= 0 || !WindowOpen()) return;
  PresAgain = false;

  if (go->name == q->correcta) {
    PlayOnce(winSound);
    if (Animator* animator = go->GetComponent<Animator>()) animator->Play(AnimationClips::ON_CLICK);
    if (oroHolder) oroHolder->Play(AnimationClips::WIN_GOLD);
    gm->next = true;
    HoldWindow();
    gm->gold = GameManager::Saturate(gm->gold, gm->recompensa, GameManager::MAX_COINS);
    // The coins are stored before the routine starts, so the reward does not hang on the half
    // second of waiting.
    gm->StoreInventory();
    StartRoutine(GainGoldTime(winWindown));
  } else {
    PlayOnce(wrongSound);
    if (ButtonAnimation* card = go->GetComponent<ButtonAnimation>()) card->isPressed = true;
    // The guard at the top let only health above 0 through, so this cannot go below 0.
    gm->health -= 1;
    gm->StoreInventory();
  }
  Invoke("ResetButton", 0.25f);
  // Counts the raised flags, so the card rejected just above is already included.
  CompruebaComodines();
}

void CorrectasEincorrectas::ResetButton() { PresAgain = true; }

bool CorrectasEincorrectas::WindowOpen() const {
  const AnimationSender* window = GetComponentInParent<AnimationSender>();
  return !window || window->isOpen;
}

void CorrectasEincorrectas::HoldWindow() {
  // The answered level leaves for the win window; nothing else of it may send the player away.
  if (AnimationSender* window = GetComponentInParent<AnimationSender>()) window->HoldUntilClosed();
}

bool CorrectasEincorrectas::LevelInPlay() const {
  GameManager* gm = GameManager::instance;
  // Also false while a magnifier answer is waiting, which keeps a second power-up from being spent
  // on the same level.
  return gm && CurrentQuestion() && !gm->next && gm->health > 0 && !answerPending_ && WindowOpen();
}

void CorrectasEincorrectas::PulsarCorrectoVirtual() {
  // Goes through the click handlers, so where ButtonPresed is one of them its guards apply as for
  // a real tap.
  if (botonCorrecto) botonCorrecto->onClick.Invoke();
}

// The upper bound of Random::Range is left out, hence 7: for i = 10 the result lies from 4 to 16.
int CorrectasEincorrectas::GetANumber(int i) const { return i + Random::Range(-6, 7); }

void CorrectasEincorrectas::DestroyOnCorrect() {
  Question* q = CurrentQuestion();
  std::vector<Button*> active = ActiveButtons();
  if (!q || active.size() < 2) return;
  for (Button* b : active)
    if (b->gameObject->name != q->correcta) Reject(b);
}

// g is taken by value because the routine outlives the call: the copy lives in the coroutine's
// frame and is still there after the wait.
Routine CorrectasEincorrectas::GainGoldTime(Ref<GameObject> g) {
  DestroyOnCorrect();
  co_await GameplayClock::Wait(0.5f);
  if (AnimationSender* window = GetComponentInParent<AnimationSender>()) WindowMoves::Close(window->gameObject);
  // The win window may still be switched off before its first opening; it is filled all the same.
  if (g)
    if (WinManager* win = g->GetComponentInChildren<WinManager>(true)) win->SetUp();
  WindowMoves::OpenAfter(g);
}

void CorrectasEincorrectas::AskForVideo(bool bomb) {
  if (Application::IsOnline()) {
    if (QuizAds::current) QuizAds::current->PowerUpVideo(bomb);
    return;
  }
  if (GameManager::instance) GameManager::instance->ActivarPantallaSinconexión();
  Debug::Log("Error. Check internet connection!");
}

void CorrectasEincorrectas::DestroyRamdom() {
  if (!canPressAgain) return;
  canPressAgain = false;
  // The destructor reopens the guard on each way out, the early returns included, so a refused
  // bomb does not lock the control.
  struct Reopen {
    bool& guard;
    ~Reopen() { guard = true; }
  } reopen{canPressAgain};

  GameManager* gm = GameManager::instance;
  Question* q = CurrentQuestion();
  if (!q || !LevelInPlay()) return;
  if (gm->bombs == 0 && gm->gold < gm->comprarUnoPrecio) {
    AskForVideo(true);
    return;
  }

  std::vector<Button*> inPlay = ButtonsInPlay();
  std::vector<Button*> wrong;
  for (Button* b : inPlay)
    if (b->gameObject->name != q->correcta) wrong.push_back(b);
  // Nothing to flip (one answer left, or none on show): nothing is used.
  if (inPlay.size() == 1 || wrong.empty()) return;

  PlayOnce(quitarUno);
  // Stock goes first. With no bombs left, the check above has made sure the coins cover the price:
  // 50 coins at a price of 50 leave 0.
  if (gm->bombs != 0) gm->bombs -= 1;
  else gm->gold -= gm->comprarUnoPrecio;
  gm->StoreInventory();
  // Range leaves out its upper bound, so three wrong cards give an index from 0 to 2.
  Reject(wrong.size() == 1 ? wrong[0] : wrong[size_t(Random::Range(0, int(wrong.size())))]);
  if (FirebaseEvents::instance) FirebaseEvents::instance->EventSpendVirtualCurrency("Bomba");
  CompruebaComodines();
}

void CorrectasEincorrectas::DestroyAll() {
  GameManager* gm = GameManager::instance;
  Question* q = CurrentQuestion();
  if (!canDestryoAgain || !q || !LevelInPlay()) return;
  if (gm->gold < gm->quitarTodos && gm->lupa == 0) {
    AskForVideo(false);
    return;
  }
  canDestryoAgain = false;

  std::vector<Button*> active = ActiveButtons();
  std::vector<Button*> inPlay = ButtonsInPlay();
  // With one answer left the magnifier would change nothing, so it returns before stock or coins
  // are touched and reopens its guard by hand.
  if (active.size() == 1 || inPlay.size() == 1) {
    canDestryoAgain = true;
    return;
  }
  Debug::Log(std::to_string(inPlay.size()));
  PlayOnce(quitarTodos);
  // Used means answered: from here the level cannot run out before the answer lands.
  answerPending_ = true;
  HoldWindow();
  StartRoutine(AnswerAfter(0.5f));
  // As with the bomb, stock goes before coins, and the check above rules out a negative balance.
  if (gm->lupa != 0) gm->lupa -= 1;
  else gm->gold -= gm->quitarTodos;
  gm->StoreInventory();
  // Runs over the active cards, not just those in play; raising the flag again on a card already
  // flipped changes nothing.
  for (Button* b : active)
    if (b->gameObject->name != q->correcta) Reject(b);
  if (FirebaseEvents::instance) FirebaseEvents::instance->EventSpendVirtualCurrency("Lupa");
  canDestryoAgain = true;
}

Routine CorrectasEincorrectas::AnswerAfter(float seconds) {
  co_await GameplayClock::Wait(seconds);
  if (!answerPending_) co_return;  // the level was laid out anew meanwhile
  // Cleared before the tap, so the flag does not stay set if the tap is turned away.
  answerPending_ = false;
  PulsarCorrectoVirtual();
}

void CorrectasEincorrectas::CompruebaComodines() {
  std::vector<Button*> active = ActiveButtons();
  int rejected = 0;
  for (Button* b : active)
    if (ButtonAnimation* card = CardOf(b); card && card->isPressed) ++rejected;
  // Counts flags instead of interactable buttons, which would lag behind until the cards update: 4
  // active cards with 3 just rejected give 1 at once.
  numeroBotonesEnPantalla = int(active.size()) - rejected;

  bool bombOn = comodinQuitar1 && comodinQuitar1->activeSelf();
  bool lupaOn = comodinVerCorrecto && comodinVerCorrecto->activeSelf();
  if (numeroBotonesEnPantalla <= 1) {
    // The controls are switched as a pair: hidden only when both are on, shown only when both are
    // off, and a mixed state is left alone. bombOn and lupaOn already imply the references are
    // set, so no null test is needed here.
    if (bombOn && lupaOn) {
      Debug::Log("desactivando comodines" + std::string(47, '-'));
      comodinQuitar1->SetActive(false);
      comodinVerCorrecto->SetActive(false);
    }
  } else if (!bombOn && !lupaOn) {
    Debug::Log("Activando comodines" + std::string(49, '-'));
    if (comodinQuitar1) comodinQuitar1->SetActive(true);
    if (comodinVerCorrecto) comodinVerCorrecto->SetActive(true);
  }
  numeroBotonesEnPantallaTemp = int(active.size());
}

void CorrectasEincorrectas::QuitarComodines() {
  // Does not look at the count, so a later CompruebaComodines with two or more answers left shows
  // both controls again.
  if (comodinQuitar1) comodinQuitar1->SetActive(false);
  if (comodinVerCorrecto) comodinVerCorrecto->SetActive(false);
}
