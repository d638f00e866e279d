/*
 * Walks from the object up to the root; the first blocking group decides, and a null object is
 * allowed.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->GetParent())
    for (CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->IsEnabled() && !group->interactable) return false;
  return true;
}
