/*
 * Watches its own window and rebuilds the list on the change from closed to open. InstanciaScroll
 * empties the receiver at once and schedules ApareceScroll, which makes the new copy and records
 * it both here and in the receiver's DestruyeScroll. Seeing the window closed rearms the check.
 */
#include "mediaboard/InstaciaScroll.h"

#include "mediaboard/DestruyeScroll.h"
#include "windows/AnimationSender.h"

std::span<const InvokableMethod> InstaciaScroll::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("ApareceScroll", &InstaciaScroll::ApareceScroll)};
  return table;
}

void InstaciaScroll::Update() {
  bool open = AnimationSender::IsOpen(gameObject);
  if (open && estadoPantalla == 0) {
    estadoPantalla = 1;
    InstanciaScroll();
  } else if (!open) {
    estadoPantalla = 0;
  }
}

void InstaciaScroll::InstanciaScroll() {
  // Clearing comes before the delayed copy; the other way round, the new list would be destroyed
  // with the old one.
  DestruyeScroll();
  Invoke("ApareceScroll", 0.3f);
}

void InstaciaScroll::ApareceScroll() {
  if (!posicionScroll || !prefabScroll) return;
  // A child placed at its parent's own position sits at local zero.
  GameObject* copy = Engine::Current().Instantiate(prefabScroll, posicionScroll.Get(), glm::vec3(0.0f));
  scrollTemporal = copy;
  // The leading :: names the class, because inside InstaciaScroll the plain name means the method.
  if (auto* clearer = posicionScroll->GetComponent<::DestruyeScroll>()) clearer->objetoDestruir = copy;
}

void InstaciaScroll::DestruyeScroll() {
  if (!posicionScroll) return;
  if (auto* clearer = posicionScroll->GetComponent<::DestruyeScroll>()) clearer->DestruirScroll();
}
