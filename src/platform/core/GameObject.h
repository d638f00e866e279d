#pragma once
// A node of the scene: name, tag, active flag, transform, ordered children and components. A
// GameObject owns its children and components; a Scene owns the roots. Create objects with
// GameObject::Create and remove them with Destroy / DestroyImmediate (see Engine.h).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject : public Object {
public:
  // A new active object under parent, or a root of the active scene when parent is null.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag;
  Transform transform;

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active (kept up to date by SetActive, not walked).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Calls Awake (first time), OnEnable or OnDisable on the components below as the hierarchy
  // state changes; deactivation stops the routines of those components.
  void SetActive(bool active);

  GameObject* GetParent() const { return parent_; }
  GameObject* GetRoot();
  size_t ChildCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const { return children_.at(index).get(); }
  size_t GetSiblingIndex() const;
  // Moves this object among its siblings (clamped); draw order and layout follow.
  void SetSiblingIndex(size_t index);
  // A child by name, or a path of names ("a/b/c") below this object; inactive ones count too.
  GameObject* FindChild(std::string_view path) const;
  // "root/child/..." from the scene root.
  std::string Path() const;
  Scene* GetScene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // A class that does not override Update is left out of the frame's update loop.
    raw->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    Attach(std::move(component));
    return raw;
  }
  // The first component that is a T. Answers are remembered per type until the components change.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(Lookup<T>().first);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    const TypeLookup& lookup = Lookup<T>();
    if (lookup.count <= 1) return lookup.first ? std::vector<T*>{static_cast<T*>(lookup.first)} : std::vector<T*>{};
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
      if (!includeInactive && !child->activeSelf()) continue;
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy()) CollectInChildren(out, includeInactive);
    return out;
  }
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Scene-wide lookups: only objects active in the hierarchy, in creation order.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
  friend class Engine;
  friend class Scene;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  // Forgets remembered lookups: a component was added, is being destroyed or is gone.
  void ComponentsChanged() { lookups_.clear(); }
  void SetActiveInHierarchy(bool parentActive);
  struct TypeLookup {
    uint32_t type;
    uint32_t count;  // components that are one, not being destroyed
    void* first;     // the first of them as a T*, or null
  };
  template <class T>
  const TypeLookup& Lookup() const {
    uint32_t id = ComponentType::Id<T>();
    for (const TypeLookup& lookup : lookups_)
      if (lookup.type == id) return lookup;
    TypeLookup lookup{id, 0, nullptr};
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying())
        if (lookup.count++ == 0) lookup.first = t;
    return lookups_.emplace_back(lookup);
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_)
      if (includeInactive || child->activeSelf()) child->CollectInChildren(out, includeInactive);
  }

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t registryIndex_ = 0;
  mutable std::vector<TypeLookup> lookups_;
};

template <class T> T* Component::GetComponent() const { return gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject->GetComponentInParent<T>(); }
