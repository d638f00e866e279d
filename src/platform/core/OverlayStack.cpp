/*
 * Keeps the ordered list of raised overlays behind move-only covers. Raising appends an entry and
 * hands back a cover that carries its id; releasing the cover erases the entry by that id, so
 * overlays may close in any order and whichever is last in the list counts as topmost. The static
 * queries look up the current engine first and treat having none as nothing raised.
 */
#include "platform/core/OverlayStack.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

OverlayStack::Cover& OverlayStack::Cover::operator=(Cover&& other) noexcept {
  if (this != &other) {
    Release();
    stack_ = std::move(other.stack_);
    // Zeroing the source's id keeps its destructor from removing the overlay this cover now holds.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void OverlayStack::Cover::Release() {
  // The weak pointer expires with the stack, so a cover may outlive its engine.
  if (auto stack = stack_.lock(); stack && id_) (*stack)->Remove(id_);
  stack_.reset();
  id_ = 0;
}

OverlayStack* OverlayStack::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->overlays : nullptr;
}

OverlayStack::Cover OverlayStack::Raise(std::string name, GameObject* root, std::function<void()> onBack) {
  Cover cover;
  OverlayStack* stack = Current();
  if (!stack) return cover;
  cover.id_ = stack->nextId_++;
  cover.stack_ = stack->self_;
  stack->entries_.push_back({cover.id_, std::move(name), root, root != nullptr, std::move(onBack)});
  return cover;
}

void OverlayStack::Remove(uint64_t id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool OverlayStack::Covered() {
  OverlayStack* stack = Current();
  return stack && !stack->entries_.empty();
}

std::vector<std::string> OverlayStack::Names() {
  std::vector<std::string> names;
  if (OverlayStack* stack = Current())
    for (const Entry& e : stack->entries_) names.push_back(e.name);
  return names;
}

bool OverlayStack::AllowsTap(const GameObject* hit) {
  OverlayStack* stack = Current();
  if (!stack || stack->entries_.empty()) return true;
  const Entry& top = stack->entries_.back();
  // A root destroyed while its overlay is still up refuses taps, just like an overlay raised
  // without one.
  if (!top.hasRoot || !top.root) return false;
  for (const GameObject* o = hit; o; o = o->GetParent())
    if (o == top.root.Get()) return true;
  return false;
}

bool OverlayStack::TakeBack() {
  if (entries_.empty()) return false;
  // Copied first: the action usually closes the overlay, which takes it off the list.
  std::function<void()> onBack = entries_.back().onBack;
  if (onBack) onBack();
  return true;
}
