/*
 * Picks the recommended game from a stored counter that moves on by one at quit. Awake reads it
 * and Start logs it.
 */
#include "social/Recomendado.h"

#include <string>

#include "config/StoredKeys.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

void Recomendado::Awake() {
  if (!PlayerPrefs::HasKey(StoredKey::RECOMMENDED_GAME)) {
    PlayerPrefs::SetInt(StoredKey::RECOMMENDED_GAME, 0);
    PlayerPrefs::Save();
  }
  valorJuego = PlayerPrefs::GetInt(StoredKey::RECOMMENDED_GAME, 0);
  // Keeps valorJuego a valid index into the three variants.
  if (valorJuego < 0 || valorJuego > 2) {
    PlayerPrefs::SetInt(StoredKey::RECOMMENDED_GAME, 0);
    PlayerPrefs::Save();
    valorJuego = 0;
    return;
  }
  for (int i = 0; i < 3; ++i)
    if (juegoRedomendado[size_t(i)]) juegoRedomendado[size_t(i)]->SetActive(i == valorJuego);
}

void Recomendado::Start() { Debug::Log("el valor del juego es " + std::to_string(valorJuego)); }

// The stored values run 0, 1, 2, 3, and the next Awake turns the 3 back into 0. A launch that ends
// without this call shows the same variant again.
void Recomendado::OnApplicationQuit() {
  PlayerPrefs::SetInt(StoredKey::RECOMMENDED_GAME, valorJuego + 1);
  PlayerPrefs::Save();
}
