#include "quiz/Tiempo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "quiz/CorrectasEincorrectas.h"
#include "quiz/GameManager.h"
#include "quiz/GameplayClock.h"
#include "windows/AnimationSender.h"
#include "windows/Aviso.h"
#include "windows/WindowMoves.h"

void Tiempo::Start() {
  timerInt = timerValue;
  timerFloat = float(timerValue);
  ShowSeconds(timerFloat);
}

void Tiempo::Update() {
  GameManager* manager = GameManager::instance;
  if (!manager || !tiempoEmpieza || !AnimationSender::IsOpen(manager->partidaWindow.Get())) return;
  // A level already answered (or whose answer is on its way) or lost cannot run out as well:
  // the player would be sent two ways at once.
  CorrectasEincorrectas* board = CorrectasEincorrectas::instance;
  if (manager->next || manager->health < 1 || (board && board->AnswerPending())) return;
  tiempoTerminado = false;
  timerFloat -= GameplayClock::DeltaTime();
  float share = std::clamp(timerFloat / float(timerValue), 0.0f, 1.0f);
  if (fill) fill->fillAmount = share;
  ShowSeconds(timerFloat);
  if (share > 0.0f) return;
  tiempoTerminado = true;
  timerInt = timerValue;
  timerFloat = float(timerValue);
  AgotadoTiempo();
  tiempoEmpieza = false;
}

void Tiempo::AgotadoTiempo() {
  GameManager* manager = GameManager::instance;
  if (!manager) return;
  WindowMoves::Move(manager->partidaWindow, manager->mainMenu, 0.6f);
  // The menu the player lands on says why, and plays its own music.
  manager->ChangeMusic(manager->musicaMenu);
  if (aviso) aviso->Mostrar();
}

void Tiempo::ResetetValues() {
  tiempoEmpieza = false;
  timerInt = timerValue;
  timerFloat = float(timerValue);
  ShowSeconds(timerFloat);
  if (fill) fill->fillAmount = 1.0f;
}

void Tiempo::ShowSeconds(float seconds) {
  // Whole seconds, rounded; the last frame before the time-out may go just below zero.
  if (timerText) timerText->text = std::to_string(std::lround(std::max(seconds, 0.0f)));
}
