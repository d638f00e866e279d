/*
 * Registers the click listener once, in Start, and only when yourButton is set.
 */
#include "mediaboard/ClickExample.h"

#include "platform/core/Debug.h"
#include "platform/ui/Button.h"

void ClickExample::Start() {
  if (yourButton) yourButton->onClick.AddListener(this, [] { Debug::Log("You have clicked the button!"); });
}
