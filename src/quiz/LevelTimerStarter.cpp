#include "quiz/LevelTimerStarter.h"

#include "quiz/GameManager.h"
#include "windows/AnimationSender.h"

void LevelTimerStarter::Update() {
  GameManager* manager = GameManager::instance;
  if (!manager || !timer) return;
  bool open = AnimationSender::IsOpen(manager->partidaWindow.Get());
  if (manager->next || manager->health < 1) timer->tiempoEmpieza = false;
  else if (open && !wasOpen_ && !timer->tiempoEmpieza) {
    timer->ResetetValues();
    timer->tiempoEmpieza = true;
  }
  wasOpen_ = open;
}
