/*
 * Derives a widget's tint from its state and the clock, and starts the pressed look on a tap.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject->GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
  if (!interactable) return colors.disabledColor;
  // Nothing has to reset the pressed state: it lapses once the clock reaches the time Tap()
  // stored.
  if (Time::timeAsDouble < pressedUntil_) return colors.pressedColor;
  return colors.normalColor;
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject);
}

void Selectable::Tap() {
  pressedUntil_ = Time::timeAsDouble + colors.pressedSeconds;
  OnTap();
}
