#include "quiz/Tiempo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "quiz/GameManager.h"
#include "windows/AnimationSender.h"
#include "windows/WindowMoves.h"

void Tiempo::Start() {
  timerInt = timerValue;
  timerFloat = float(timerValue);
  ShowSeconds(timerFloat);
}

void Tiempo::Update() {
  GameManager* manager = GameManager::instance;
  if (!manager || !tiempoEmpieza || !AnimationSender::IsOpen(manager->partidaWindow.Get())) return;
  tiempoTerminado = false;
  timerFloat -= Time::deltaTime;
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
  manager->PararMusica();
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
