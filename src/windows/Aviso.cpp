/*
 * Shows its object and hides it on a timer.
 */
#include "windows/Aviso.h"

#include "platform/core/GameObject.h"

std::span<const InvokableMethod> Aviso::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("Ocultar", &Aviso::Ocultar)};
  return table;
}

void Aviso::Mostrar() {
  gameObject->SetActive(true);
  // Drops the earlier timer: with 3 s, notices at 0 s and 2 s hide at 5 s.
  CancelInvoke("Ocultar");
  Invoke("Ocultar", segundos);
}

void Aviso::Ocultar() { gameObject->SetActive(false); }
