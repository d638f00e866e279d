#pragma once
// Base of the widgets a tap can operate (Button, Toggle). A tap on any graphic of the object or
// of its descendants reaches the nearest enabled Selectable above it; when that one is not
// interactable the tap is swallowed. A selectable tints its target graphic (by default the
// Graphic on its own object): normal, pressed for a moment after a tap, disabled when not
// interactable. The tint multiplies the graphic's own colour when drawn; it never changes it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedSeconds = 0.1f;  // how long the pressed tint shows after a tap
};

class Selectable : public Component {
public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // empty: the Graphic on this object

  // The graphic that shows this widget's tint (null if none).
  Graphic* TargetGraphic() const;
  // The tint for the current state.
  Color CurrentTint() const;
  // Enabled, on an active object, interactable and not held by a CanvasGroup: a tap would
  // operate it.
  bool IsInteractable() const;

  // A tap reached this widget while interactable (the UI system calls it).
  void Tap();

protected:
  // What the widget does on a tap.
  virtual void OnTap() = 0;

private:
  double pressedUntil_ = -1.0;
};
