#pragma once
// What makes a scene object a window: its open flag, its entry point PlayAnimation("Entry" /
// "Exit"), its own entry sound, and the button handlers of the menus that close one window and
// open another (some only with a network connection; the windows and the switches are the
// WindowHost's). The animations themselves run on the AnimationManager over the window's
// animators: the one on the window and those on its active descendants, depth first. Closing never deactivates the window. Once a window has been opened
// or closed, its buttons act only while it is open and still: from "Exit" on, and from "Entry"
// until its own animator has finished entering, a tap on it is swallowed (a CanvasGroup on the
// window holds it), so a second tap cannot send the player two ways at once.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Animator;
class CanvasGroup;

class AnimationSender : public Component {
public:
  // The window's animators, captured before the first frame (or at the first PlayAnimation when
  // that comes earlier) and again by ReAsign().
  std::vector<Ref<Animator>> gameObjects;
  bool canSound = true;      // the next "Entry" may play the window's own audio source
  bool paraLaMusica = false; // stop the game music while open (cleared once honoured)
  float speed = 0.0f;        // this window's stagger step (s); 0 uses AnimationManager::time
  bool isOpen = false;       // "Entry" was asked for last (changes at the call, not later)

  // "Exit" closes, "Entry" opens (with the window's sound when the host's switch allows it, and
  // its WindowEntryPart told); any other key animates like "Entry" without touching isOpen or the
  // sound. Exact, case-sensitive.
  void PlayAnimation(const std::string& key);
  // Recaptures gameObjects (after the window's content was rebuilt).
  void ReAsign();
  // The next "Entry" of this window is silent.
  void DontSound();
  // Plays "OnClick" on the window's own animator: the pressed look of a menu move.
  void PlayOnClick();

  // Menu button handlers (bound in the scene). Each closes a window, plays "OnClick" on this
  // window's animator and opens the next one 0.6 s later; the offline branch shows the
  // no-connection notice and logs "Error. Check internet connection!".
  void CompruebaMoreGames();      // main menu -> more games (network when required)
  void CompruebaBotonTienda();    // main menu -> shop (network when required)
  void CompruebaBotonJugar();     // this window -> play (network when required), game music
  void CompruebaTiendaEnJuego();  // this window -> in-game shop (network always required)
  void CompruebaVerVideos();      // this window -> game window; offline: nothing at all

  // True when w carries an AnimationSender whose isOpen is set.
  static bool IsOpen(const GameObject* w);
  // Open, no longer moving in and not held: its buttons act.
  bool Settled() const;
  // The window's content is done with it (a level was answered and the window is about to
  // leave): its buttons and the back key no longer act on it until it is opened again.
  void HoldUntilClosed();
  bool HeldUntilClosed() const { return heldUntilClosed_; }

  void Start() override;
  void Update() override;

private:
  void Capture();
  // Keeps the window's buttons from acting unless it is settled.
  void UpdateHold();
  Animator* OwnAnimator() const;
  // The common steps of the handlers after their network test.
  void CloseAndOpen(GameObject* closing, GameObject* opening);
  bool captured_ = false;
  Ref<CanvasGroup> hold_;  // made at the first PlayAnimation
  bool entering_ = false;  // "Entry" asked for, not yet reached the window's own animator
  bool heldUntilClosed_ = false;
};
