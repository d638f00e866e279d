#pragma once
// The level timer of the game window: a fill bar and a seconds label that count down while the
// game window is open and the timer runs (`tiempoEmpieza`). It pauses, keeping the time left,
// while the window is closed, and counts only time of play (GameplayClock), so it stands still
// under a full-screen ad. An answered or lost level does not run out. When the time is up the
// player goes back to the main menu, with its music and a notice that the time ran out, no life
// lost and the level kept; the timer then stops with its full time restored and the bar left
// empty until ResetetValues. The scene decides when it starts and refills.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Aviso;

class Tiempo : public Component {
public:
  AudioClipPtr sonidoTiempo;  // not played
  Ref<Image> fill;            // the bar (scene), its fill amount the share of time left
  int timerValue = 0;         // the time limit in seconds (scene)
  bool tiempoTerminado = false;  // the time ran out
  bool tiempoEmpieza = false;    // the timer runs
  Ref<Text> timerText;           // the seconds label (scene)
  Ref<Aviso> aviso;              // the "time's up" notice on the menu (scene); may be empty

  // The time-out: closes the game window, opens the main menu 0.6 s later with the menu music,
  // and shows the notice.
  void AgotadoTiempo();
  // Stops the timer and refills it: full time on the label, full bar.
  void ResetetValues();

  // Seconds left.
  float TimeLeft() const { return timerFloat; }

  void Start() override;
  void Update() override;

private:
  void ShowSeconds(float seconds);

  int timerInt = 0;        // not read
  float timerFloat = 0.0f; // seconds left
};
