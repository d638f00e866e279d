/*
 * Awake records the content's local position and Start schedules its return by name, so the string
 * given to Invoke must match the one in the table.
 */
#include "mediaboard/PosicionScrollInicial.h"

std::span<const InvokableMethod> PosicionScrollInicial::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("ActualizaScroll", &PosicionScrollInicial::ActualizaScroll)};
  return table;
}

void PosicionScrollInicial::Awake() {
  if (!content) content = gameObject;
  posicionInical = content->transform.localPosition;
}

void PosicionScrollInicial::Start() { Invoke("ActualizaScroll", 0.1f); }

void PosicionScrollInicial::ActualizaScroll() {
  if (content) content->transform.localPosition = posicionInical;
}
