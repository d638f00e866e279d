/*
 * Builds and changes the tree of objects. Scenes own the roots, parents own their children and
 * objects own their components, while the engine's registry holds plain pointers for lookups. A
 * change of activity first settles the cached state of the whole subtree and then lets the engine
 * run the component hooks, so the hooks see a consistent tree.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  // Children go first, then components, mirroring the order of OnDestroy.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = Engine::Current();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(object));
  } else {
    raw->scene_ = &engine.ActiveScene();
    engine.ActiveScene().roots_.push_back(std::move(object));
  }
  engine.Register(raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  Engine::HierarchyChanged();
  // With an inactive parent only the object's own flag changes; the hooks wait until the parent is
  // turned on.
  if (parentActive) {
    SetActiveInHierarchy(true);
    Engine::Current().RefreshSubtree(this);
  }
}

void GameObject::SetActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& child : children_) child->SetActiveInHierarchy(activeInHierarchy_);
}

GameObject* GameObject::GetRoot() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

size_t GameObject::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  size_t from = GetSiblingIndex();
  // The index is the place after the move: in A, B, C, D, moving A to 2 gives B, C, A, D. Larger
  // values are clamped to the last place.
  index = std::min(index, siblings.size() - 1);
  Engine::HierarchyChanged();
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + long(from));
  siblings.insert(siblings.begin() + long(index), std::move(self));
}

// Takes the first matching child at each step and does not go back: for "a/b" with two children
// named a, only the first is searched for b. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : node->children_)
      if (child->name == part && !child->IsDestroying()) {
        next = child.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node == this ? nullptr : node);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

// The link to the object must be in place before Register and Refresh, as Refresh reads it and may
// call Awake before this returns.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject = this;
  components_.push_back(std::move(component));
  ComponentsChanged();
  Engine& engine = Engine::Current();
  engine.Register(raw);
  engine.Refresh(raw);
}

// Searches in registry order; slots are null for objects torn down earlier in the frame.
GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* o : Engine::Current().AllObjects())
    if (o && o->name == name && !o->IsDestroying() && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* o : Engine::Current().AllObjects())
    if (o && o->tag == tag && !o->IsDestroying() && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Engine::Current().AllObjects())
    if (o && o->tag == tag && !o->IsDestroying() && o->activeInHierarchy()) out.push_back(o);
  return out;
}
