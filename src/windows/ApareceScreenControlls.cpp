/*
 * Shows a panel at once and hides it through a delayed call by name.
 */
#include "windows/ApareceScreenControlls.h"

void ApareceScreenControlls::ApareceSC() {
  if (!screenControlls) return;
  if (screenControlls->activeSelf()) Invoke("DesapareceSC", 3.0f);
  else screenControlls->SetActive(true);
}

void ApareceScreenControlls::DesapareceSC() {
  if (screenControlls) screenControlls->SetActive(false);
}

std::span<const InvokableMethod> ApareceScreenControlls::InvokableMethods() const {
  // The name must equal the string given to Invoke in ApareceSC.
  static const InvokableMethod table[] = {Bind("DesapareceSC", &ApareceScreenControlls::DesapareceSC)};
  return table;
}
