/*
 * Switches the listed parts together, skipping empty slots; the state fields are left to the
 * caller.
 */
#include "mediaboard/ModificadorBoton.h"

void ModificadorBoton::SetParts(bool shown) {
  for (auto& part : objetosActivar)
    if (part) part->SetActive(shown);
}
