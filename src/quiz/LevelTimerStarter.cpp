#include "quiz/LevelTimerStarter.h"

#include "quiz/GameManager.h"
#include "windows/AnimationSender.h"

void LevelTimerStarter::Update() {
  GameManager* manager = GameManager::instance;
  if (!manager || !timer) return;
  bool open = AnimationSender::IsOpen(manager->partidaWindow.Get());
  if (manager->next) {
    timer->tiempoEmpieza = false;
    haltedLevel_ = -1;
  } else if (manager->health < 1) {
    // Only halted: after a refill the player goes on with the same level and the time it had.
    if (timer->tiempoEmpieza) haltedLevel_ = manager->preguntaActual;
    timer->tiempoEmpieza = false;
  } else if (open && !wasOpen_) {
    if (haltedLevel_ == manager->preguntaActual) {
      timer->tiempoEmpieza = true;
    } else if (!timer->tiempoEmpieza) {
      timer->ResetetValues();
      timer->tiempoEmpieza = true;
    }
    haltedLevel_ = -1;
  }
  wasOpen_ = open;
}
