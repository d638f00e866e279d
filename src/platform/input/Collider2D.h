#pragma once
// Makes its object a pointer target for the components on it: a tap that the frame's hit test
// gives to this object (or to a graphic below it that has no collider of its own closer by) calls
// OnMouseDown() on every enabled component of the object, in their order, before any button
// under the tap runs. The collider's area is the object's rectangle as its graphics catch taps;
// an object with no graphic that catches taps is never hit. There is no physics layer: nothing
// ever collides, so no collision callbacks are made.
#include "platform/core/Component.h"

class Collider2D : public Component {
public:
  // Sends OnMouseDown to the enabled components of the nearest object with an enabled collider
  // on `hit` or its ancestors; true when one was found.
  static bool SendMouseDown(GameObject* hit);
};
