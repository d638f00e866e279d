/*
 * Start records the height whatever activarUltimaPos says, so ActualizaUltimaPos has a real
 * position to restore even when UltimaPosicionY has not run yet.
 */
#include "mediaboard/UltimaPosicionScrollVertical.h"

#include "mediaboard/MediaBoard.h"

void UltimaPosicionScrollVertical::Start() {
  if (contentScroll) ultimaPosY = MediaBoard::WorldPosition(*contentScroll).y;
}

void UltimaPosicionScrollVertical::UltimaPosicionY() {
  if (activarUltimaPos && contentScroll) ultimaPosY = MediaBoard::WorldPosition(*contentScroll).y;
}

void UltimaPosicionScrollVertical::ActualizaUltimaPos() {
  if (activarUltimaPos && contentScroll) MediaBoard::SetWorldY(*contentScroll, ultimaPosY);
}
