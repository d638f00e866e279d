#pragma once
// The game scene's window coordinator, reachable as `instance`. It runs the staggered "Entry" and
// "Exit" routines that every window's AnimationSender asks for, plays the shared window-change
// sound 0.1 s after each, delays the opening of the next window by the shared `tiempo`, and runs
// the loading sequence: the loading screen stays up and the main menu waits `tiempoEntraMenu`
// seconds, then enters, and 1 s later the scene counts as loaded (`terminadoDeCargar`).
// It never decides which window opens; callers do, through WindowMoves (the delay and the opening
// in one call).
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Animator;
class AnimationSender;
class AudioSource;

class AnimationManager : public Component {
public:
  float time = 0.5f;                  // stagger step (s) for windows whose own speed is 0
  Ref<GameObject> pantallaMenuPrincipal;  // the main-menu window (scene)
  float tiempoEntraMenu = 3.0f;       // seconds from the first frame until the main menu enters
  Ref<GameObject> pantallaCargando;   // the loading screen; may be empty (scene)
  Ref<GameObject> controlaValorar;    // the rating-prompt controller, off while loading; may be empty
  Ref<GameObject> winFinal;           // scene reference; nothing reads it
  Ref<AudioSource> source;            // plays the window-change sound (clip from the scene)
  std::vector<AudioClipPtr> clip;     // scene list; nothing reads it

  // The live coordinator: the last one created.
  static inline AnimationManager* instance = nullptr;

  bool terminadoDeCargar = false;     // true once the loading sequence has finished
  // Every AnimationSender live (active) in the scene when the main menu entered.
  std::vector<Ref<AnimationSender>> asend;
  float tiempo = 0.0f;                // delay (s) of the next OpenWindow; shared by every caller

  // Starts PlayAnimation(key, objects, speed, or `time` when speed is 0) and PlaySound().
  void StartAnimation(const std::string& key, const std::vector<Ref<Animator>>& objects, float speed);
  // tiempo = _time (seconds).
  void SetUpTime(float _time);
  // Opens g after `tiempo` seconds: activates it and plays its "Entry". Nothing cancels it.
  void OpenWindow(GameObject* g);
  // Loading sequence steps, reached by delayed calls of these names.
  void EntraMenuPrincipal();
  void Comienza();

  // Routines. "Exit" plays from the last animator down at 0.02 s steps whatever step says; any
  // other key plays from the first up, one animator per step. Missing animators and objects
  // named "NoAnimation" are skipped but keep their wait.
  Routine PlayAnimation(std::string key, std::vector<Ref<Animator>> g, float step);
  // Waits 0.1 s, then plays `source` when the game's sound is on.
  Routine PlaySound();
  // Waits t seconds, activates g and plays its "Entry".
  Routine OpenNew(float t, Ref<GameObject> g);

  // instance = this; loading screen on; rating controller off.
  void Awake() override;
  // Main menu off, loading screen on, EntraMenuPrincipal after tiempoEntraMenu.
  void Start() override;
  void OnDestroy() override;

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;
};
