/*
 * Settles which link to use, presses the video screen's exit button if there is one, then opens
 * the link by a delayed call.
 */
#include "social/AbrirApp.h"

#include "platform/app/Application.h"
#include "platform/ui/Button.h"
#include "social/ShareScript.h"

void AbrirApp::AbrirUrl() {
  if (GameObject* share = botonCompartir.Get())
    if (auto* script = share->GetComponent<ShareScript>()) direccionUrl = script->urlGame;
  if (GameObject* exit = botonExitPantallaVideo.Get())
    if (auto* button = exit->GetComponent<Button>()) button->onClick.Invoke();
  Invoke("Abriendo", 0.3f);
}

void AbrirApp::Abriendo() { Application::OpenURL(direccionUrl); }

// Invoke finds its target by this name, so it must match the string in AbrirUrl.
std::span<const InvokableMethod> AbrirApp::InvokableMethods() const {
  static const InvokableMethod table[] = {Bind("Abriendo", &AbrirApp::Abriendo)};
  return table;
}
