#pragma once
// The answer board of the game window. It lays out the current level: the four answer pictures
// shuffled onto the answer buttons, which it names "1" to "4" (the name "1" always marks the right
// answer). It judges taps: the right one pays `GameManager::recompensa` coins, stores "gold" and
// half a second later moves to the win window; a wrong one costs a life and flips that card away.
// It also runs the two power-ups on the same cards: the bomb flips one wrong answer away, the
// magnifier flips all of them and answers. Progress and stock stay on GameManager. The last board
// created is `instance`. Scene references are public so the scene (and tests) can set them.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Button.h"
#include "quiz/Question.h"

struct Question;

class CorrectasEincorrectas : public Component {
public:
  Ref<Button> botonCorrecto;               // the right answer's button of the level on show
  Ref<GameObject> comodinQuitar1;          // the bomb control
  Ref<GameObject> comodinVerCorrecto;      // the magnifier control
  int numeroBotonesEnPantalla = 0;         // answers still in play
  int numeroBotonesEnPantallaTemp = 0;     // answer buttons on the board
  bool desordenarRespuestas = false;       // shuffle the answers (the game manager sets it)
  std::vector<Ref<Button>> buttons;        // the answer buttons below the board, taken before the first frame
  std::vector<Ref<GameObject>> iconosPosiblesRespuestas;  // per button, the object whose child image shows its picture (scene)
  int correctButton = 0;                   // scene; nothing reads it
  // The answer pictures of the level on show, in the order of its shuffled `soluciones` (the
  // levels themselves hold no pictures).
  std::array<SpritePtr, 4> iconos;

  // The live board: the last one created.
  static inline CorrectasEincorrectas* instance = nullptr;

  // Scene references.
  Ref<Animator> oroHolder;         // the coin display's animator (state "WinGold")
  Ref<GameObject> winWindown;      // the win window opened after a right answer
  Ref<GameObject> winFinal;        // the final-win window
  AudioClipPtr winSound, wrongSound;
  AudioClipPtr quitarUno, quitarTodos;  // bomb and magnifier sounds

  Ref<GameObject> objetoManeger;   // the scene object named "Manager", looked up on creation

private:
  Ref<AudioSource> source;         // the board's own audio source, taken before the first frame

public:
  std::string carpetaRespuestasNiveles;  // "RESPUESTAS EMBLEMIX/" once a level was laid out
  bool test = false;                     // test switch: the next frame lays the level out again

private:
  bool start = false;  // the first layout after GameManager::canStart was done

public:
  bool puedeQuitarComodines = false;  // cleared at each layout; nothing reads it

private:
  std::vector<int> posiblesNumbers;  // never filled or read

public:
  std::array<std::string, 4> botonesTemp;  // the shuffled answer names of the level on show
  bool correcta = false;                   // copy of GameManager::next, refreshed every frame

private:
  bool PresAgain = true;        // answer-tap guard, closed for 0.25 s after each judged tap
  bool canPressAgain = true;    // bomb guard, closed while the bomb runs
  bool canDestryoAgain = true;  // magnifier guard, closed while the magnifier runs

public:
  // instance = this; looks up "Manager".
  void Awake() override;
  // Takes the answer buttons below the board and the board's audio source.
  void Start() override;
  // Lays out once GameManager::canStart first holds, honours `test`, copies GameManager::next.
  void Update() override;
  void OnDestroy() override;

  // Lays out level GameManager::preguntaActual: all answers back, the level-start event, the
  // pictures shuffled onto the buttons (named "1".."4"), both power-ups shown; each layout sends
  // one event and counts one interstitial request. Past the last level it only brings the answers
  // back (no event, no request), or, once canEnd is set, plays the win sound and moves to the
  // final-win window.
  void ReMakeAnswer();
  // Judges a tap on the answer button go (its click handler passes its own object). Ignored while
  // the 0.25 s guard is closed, once the level is solved, at 0 lives and once the window that
  // holds the board has closed (a time-out or the back key ended the level).
  void ButtonPresed(GameObject* go);
  // Runs the right answer's click handlers as if the player had tapped it.
  void PulsarCorrectoVirtual();
  // i plus a uniform whole number from -6 to 6.
  int GetANumber(int i) const;

  // The bomb: flips one random wrong answer away, from stock or for GameManager::comprarUnoPrecio
  // coins; with neither, the rewarded-video path (the no-connection notice when offline).
  void DestroyRamdom();
  // The magnifier: flips every wrong answer away and answers 0.5 s of play later, from stock or
  // for GameManager::quitarTodos coins; with neither, the rewarded-video path.
  void DestroyAll();
  // The level on show can still be answered or helped: its window is open, it is not solved, the
  // player has lives and no magnifier answer is on its way.
  bool LevelInPlay() const;
  // The magnifier has been used and its answer is on its way (the level can no longer run out).
  bool AnswerPending() const { return answerPending_; }
  // Hides both power-up controls at one answer left in play or fewer, shows them again above.
  void CompruebaComodines();
  // Hides both power-up controls.
  void QuitarComodines();

  // Shuffles array and posiblesIconos together in place (Fisher-Yates from the last slot down,
  // the same draws for both) when desordenarRespuestas is set; returns array.
  std::span<TableText> barajar(std::span<TableText> array, std::span<SpritePtr> posiblesIconos);

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;

private:
  bool laidOut_ = false;  // a level was laid out on this board
  // The level on show, or null past the last level or without a game manager.
  Question* CurrentQuestion() const;
  // Answer buttons active below the board, in hierarchy order.
  std::vector<Button*> ActiveButtons() const;
  // Active answer buttons whose button is interactable (a rejected card's is not).
  std::vector<Button*> ButtonsInPlay() const;
  void PlayOnce(const AudioClipPtr& clip);
  // No power-up and too few coins: a rewarded video paying the bomb's (bomb) or the magnifier's
  // coins when online, otherwise the no-connection notice.
  void AskForVideo(bool bomb);
  void DestroyOnCorrect();
  void ResetButton();
  // The window that holds the board is open (true when it is in none).
  bool WindowOpen() const;
  void HoldWindow();
  Routine GainGoldTime(Ref<GameObject> g);
  Routine AnswerAfter(float seconds);
  bool answerPending_ = false;
};
