/*
 * Looks the advertising manager up on each call and forwards the request.
 */
#include "ads/MuestraAnuncio.h"

#include "ads/ADManager.h"

void MuestraAnuncio::MuestraUnAnuncio() {
  if (ADManager::instance) ADManager::instance->NormalInterstitial();
}
