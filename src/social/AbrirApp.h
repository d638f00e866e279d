#pragma once
// A link button that opens its address a moment after the tap (0.3 s, so the press animation and
// sound are seen first). Used for the recommended games of the main menu and for the sponsor of
// the win screen, whose `direccionUrl` the win screen rewrites at every win. When
// `botonExitPantallaVideo` is set, the tap first presses that button (it closes a video screen).
// When `botonCompartir` is set, the link is that share button's `urlGame`.
#include <span>
#include <string>

#include "platform/core/GameObject.h"
#include "quiz/LinkButton.h"

class AbrirApp : public LinkButton {
public:
  std::string direccionUrl = "https://www.example.com/";  // the link; a placeholder until set
  Ref<GameObject> botonCompartir;                          // a share button whose link wins, or none
  Ref<GameObject> botonExitPantallaVideo;                  // a button to press first, or none

  // The click handler: takes the share button's link if set, presses `botonExitPantallaVideo` if set, then opens the link after 0.3 s.
  void AbrirUrl();
  // Opens `direccionUrl` now (a refused address writes an error line).
  void Abriendo();
  // The quiz's link: sets `direccionUrl`.
  void SetLink(const std::string& url) override { direccionUrl = url; }

protected:
  std::span<const InvokableMethod> InvokableMethods() const override;
};
