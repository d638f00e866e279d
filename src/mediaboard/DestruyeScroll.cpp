/*
 * Clears the list once per closing: estadoPantalla remembers that the closed screen was dealt with
 * until it is seen open again.
 */
#include "mediaboard/DestruyeScroll.h"

#include "platform/core/Engine.h"
#include "windows/AnimationSender.h"

void DestruyeScroll::Update() {
  bool open = AnimationSender::IsOpen(pantallaPrincipal.Get());
  if (open && estadoPantalla == 1) {
    estadoPantalla = 0;
  } else if (!open && estadoPantalla == 0) {
    DestruirScroll();
    estadoPantalla = 1;
  }
}

// Immediate destruction lowers the child count on each pass; with a deferred one this loop would
// not end.
void DestruyeScroll::DestruirScroll() {
  while (gameObject->ChildCount() > 0) DestroyImmediate(gameObject->GetChild(0));
}
