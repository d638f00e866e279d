/*
 * Awake finds the scroll bar first, so that Start can set it.
 */
#include "mediaboard/PositionScrooll.h"

#include "platform/ui/Scrollbar.h"

void PositionScrooll::Awake() {
  if (!scrollVertcal) scrollVertcal = GetComponent<Scrollbar>();
}

void PositionScrooll::Start() {
  if (scrollVertcal) scrollVertcal->SetValue(1.0f);
}
