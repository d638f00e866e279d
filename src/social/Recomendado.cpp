#include "social/Recomendado.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr const char* KEY = "JuegoRecomendado";
}

void Recomendado::Awake() {
  if (!PlayerPrefs::HasKey(KEY)) {
    PlayerPrefs::SetInt(KEY, 0);
    PlayerPrefs::Save();
  }
  valorJuego = PlayerPrefs::GetInt(KEY, 0);
  if (valorJuego < 0 || valorJuego > 2) {
    PlayerPrefs::SetInt(KEY, 0);
    PlayerPrefs::Save();
    valorJuego = 0;
    return;
  }
  for (int i = 0; i < 3; ++i)
    if (juegoRedomendado[size_t(i)]) juegoRedomendado[size_t(i)]->SetActive(i == valorJuego);
}

void Recomendado::Start() { Debug::Log("el valor del juego es " + std::to_string(valorJuego)); }

void Recomendado::OnApplicationQuit() {
  PlayerPrefs::SetInt(KEY, valorJuego + 1);
  PlayerPrefs::Save();
}
