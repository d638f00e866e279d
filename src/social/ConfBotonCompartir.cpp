/*
 * Copies the entry's link once at Start; if either component is absent, urlGame stays unchanged.
 */
#include "social/ConfBotonCompartir.h"

#include "social/MoreGames.h"
#include "social/ShareScript.h"

void ConfBotonCompartir::Start() {
  auto* link = botonMoreVideos ? botonMoreVideos->GetComponent<MoreGames>() : nullptr;
  auto* share = GetComponent<ShareScript>();
  if (link && share) share->urlGame = link->direccionUrl;
}
