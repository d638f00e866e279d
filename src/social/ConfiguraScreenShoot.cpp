/*
 * Copies the scene's picture and caption onto the share panel, skipping an absent target.
 */
#include "social/ConfiguraScreenShoot.h"

#include "platform/ui/Image.h"

void ConfiguraScreenShoot::ConfiguraPanelCompartir() {
  if (objetoImagen)
    if (auto* image = objetoImagen->GetComponent<Image>()) image->sprite = spriteCompartir;
  if (objetoTexto) objetoTexto->text = textoImagen;
}
