/*
 * Counts the enabled BotonFxDirect components under objetoContent and sizes botones to match;
 * without a content object both stay empty.
 */
#include "mediaboard/BotonesCategorias.h"

#include "mediaboard/BotonFxDirect.h"

void BotonesCategorias::Awake() {
  numeroDeBotones = 0;
  if (objetoContent)
    for (auto* b : objetoContent->GetComponentsInChildren<BotonFxDirect>())
      if (b->IsEnabled()) ++numeroDeBotones;
  botones.assign(static_cast<size_t>(numeroDeBotones), nullptr);
}
