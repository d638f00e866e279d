/*
 * Lets one object act as a loop, play/stop or one-shot button by choosing which of its three
 * button components is enabled. Awake first gives all three the clip and the sound object, then
 * applies the initial mode. To change mode later, set tipo and call CambiaTipoSampler again.
 */
#include "mediaboard/ControladorBotonSampler.h"

#include "mediaboard/BotonFxConmuta.h"
#include "mediaboard/BotonFxDirect.h"
#include "mediaboard/BotonLoop.h"
#include "mediaboard/MediaBoard.h"
#include "platform/ui/Image.h"

void ControladorBotonSampler::Awake() {
  botonSonido = gameObject;
  // The comma keeps both assignments under the null test. The clip is handed over only in Awake;
  // CambiaTipoSampler passes on just its length.
  if (auto* b = GetComponent<BotonLoop>()) b->botonSonido = botonSonido, b->sonidoLoop = sonidoSampler;
  if (auto* b = GetComponent<BotonFxConmuta>()) b->botonSonido = botonSonido, b->sonidoFxConmuta = sonidoSampler;
  if (auto* b = GetComponent<BotonFxDirect>()) b->botonSonido = botonSonido, b->sonidoFxDirect = sonidoSampler;
  CambiaTipoSampler();
}

void ControladorBotonSampler::CambiaTipoSampler() {
  auto* loopButton = GetComponent<BotonLoop>();
  auto* toggle = GetComponent<BotonFxConmuta>();
  auto* direct = GetComponent<BotonFxDirect>();
  if (loopButton) loopButton->SetEnabled(tipo == LOOP);
  if (toggle) toggle->SetEnabled(tipo == CONMUTA);
  if (direct) direct->SetEnabled(tipo == DIRECT);
  float length = sonidoSampler ? sonidoSampler->length : 0.0f;
  switch (tipo) {
    case LOOP:
      if (loopButton) loopButton->tiempoSonido = length, MediaBoard::ResetFill(loopButton->time, loopButton->fillSonido);
      break;
    case CONMUTA:
      if (toggle) {
        toggle->tiempoSonido = length;
        MediaBoard::ResetFill(toggle->time, toggle->fillSonido);
        // Length and progress are set before the tap, so the button starts from zero. Awake comes
        // through here too, so a button created in this mode is tapped on creation.
        toggle->ActivaSonidoFxConmuta();
      }
      break;
    case DIRECT:
      if (direct) {
        direct->tiempoSonido = length;
        MediaBoard::ResetFill(direct->time, direct->fillSonido);
        direct->ActivaSonidoFxDirect();
      }
      break;
  }
}
