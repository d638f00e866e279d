/*
 * Holds an OverlayStack cover from OnEnable until OnDisable or OnDestroy, reading onBack only when
 * the callback runs.
 */
#include "platform/core/CoversPlay.h"

#include "platform/core/GameObject.h"

void CoversPlay::OnEnable() {
  cover_ = OverlayStack::Raise(overlayName.empty() ? gameObject->name : overlayName, gameObject,
                               [this] { if (onBack) onBack(); });
}

void CoversPlay::OnDisable() { cover_.Release(); }

void CoversPlay::OnDestroy() { cover_.Release(); }
