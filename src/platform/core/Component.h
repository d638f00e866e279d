#pragma once
// A behaviour attached to one GameObject. The engine calls the hooks below (all empty by default):
// Awake once when the object first becomes active (deferred while a scene or prefab is being built,
// so the builder can fill fields first), OnEnable/OnDisable on activation changes, Start before the
// first Update, Update every frame, OnApplicationQuit at quit, OnDestroy when destroyed.
// Delayed calls address methods by name through the class's InvokableMethods() table.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/sched/Routine.h"

class GameObject;
class Component;

// One entry of a component's table of methods that Invoke may call by name.
struct InvokableMethod {
  const char* name;
  std::function<void(Component&)> call;
};

template <class T>
InvokableMethod Bind(const char* name, void (T::*method)()) {
  return {name, [method](Component& c) { (static_cast<T&>(c).*method)(); }};
}

class Component : public Object {
public:
  ~Component() override;

  // The object this component is attached to; set before any hook runs.
  GameObject* gameObject = nullptr;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }

  // Delayed calls by method name (see InvokableMethods). An unknown name writes an error line and
  // schedules nothing. Delayed calls run while the object is inactive and are dropped when the
  // component is destroyed. A delay of 0 runs in the next frame.
  void Invoke(std::string_view methodName, float seconds);
  void InvokeRepeating(std::string_view methodName, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking(std::string_view methodName) const;

  // Routines on this component. Starting one on an inactive object writes an error line and does
  // nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Component queries on this component's object (see GameObject).
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Engine hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}
  // A tap landed on this object's collider (Collider2D), in the frame's tap step.
  virtual void OnMouseDown() {}

protected:
  // Methods that Invoke may call by name. Override with a static table:
  //   static const InvokableMethod table[] = {Bind("Comienza", &AnimationManager::Comienza)};
  //   return table;
  virtual std::span<const InvokableMethod> InvokableMethods() const { return {}; }

private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;     // OnEnable was called and OnDisable not yet
  bool started_ = false;
  bool updates_ = true;  // its class overrides Update
  size_t registryIndex_ = 0;
};

// The component queries above are defined with GameObject; every user of Component gets them.
#include "platform/core/GameObject.h"
