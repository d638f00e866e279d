/*
 * Copies the game icon's sprite to the share icon when the game window goes from closed to open.
 * Update compares the window's state with estadoPantallaPartida to catch that one frame.
 */
#include "social/ShareText.h"

#include "platform/ui/Image.h"
#include "quiz/GameManager.h"
#include "windows/SceneNames.h"

void ShareText::Start() { objetoManeger = GameObject::Find(SceneNames::MANAGER); }

void ShareText::Update() {
  GameManager* gm = GameManager::instance;
  bool open = gm && GameManager::IsOpen(gm->partidaWindow);
  if (open && estadoPantallaPartida == 0) {
    Image* share = iconoShare ? iconoShare->GetComponent<Image>() : nullptr;
    Image* game = iconoJuego ? iconoJuego->GetComponent<Image>() : nullptr;
    if (share) {
      share->SetEnabled(true);
      if (game) share->sprite = game->sprite;
    }
    // Set even when an icon is missing, so the copy is not tried again until the window has closed
    // and reopened.
    estadoPantallaPartida = 1;
  } else if (!open && estadoPantallaPartida == 1) {
    estadoPantallaPartida = 0;
  }
}
