/*
 * Walks from the hit object up through its ancestors and delivers the tap at the first one with an
 * enabled collider.
 */
#include "platform/input/Collider2D.h"

#include <vector>

#include "platform/core/GameObject.h"

bool Collider2D::SendMouseDown(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->GetParent()) {
    auto* collider = o->GetComponent<Collider2D>();
    if (!collider || !collider->IsActiveAndEnabled()) continue;
    // Copied first: a handler may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : o->Components())
      if (component->IsEnabled()) receivers.emplace_back(component.get());
    // An earlier handler may have destroyed or disabled a later receiver, so each is checked again
    // just before its call.
    for (const Ref<Component>& receiver : receivers)
      if (receiver && receiver->IsEnabled()) receiver->OnMouseDown();
    return true;
  }
  return false;
}
