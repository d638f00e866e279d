#pragma once
// The engine: owns the scenes, the registries of live objects and components, the schedulers,
// the main-thread queue, the services and the input of the frame, and runs one frame per Tick in
// a fixed order (see Tick). One engine is current at a time; game code reaches it through the
// static facades (Time, SceneManager, Input, Destroy, ...). Subsystems above core (UI, animation,
// rendering) plug into the frame through FrameHooks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/OverlayStack.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/sched/Invoker.h"
#include "platform/sched/MainThreadQueue.h"
#include "platform/sched/Routine.h"

// A prefab is a recipe that builds an object tree under a parent and returns its root.
using Prefab = std::function<GameObject*(GameObject* parent)>;

// Hooks that higher layers fill in; each may be empty.
struct FrameHooks {
  std::function<void(glm::vec2 screenPoint)> dispatchTap;  // step 2, once per tap
  std::function<void(float deltaTime)> animate;            // step 6
  std::function<void()> layout;                            // step 6
  std::function<void()> draw;                              // step 6
  // What the frame saved made durable: before drawing, so nothing on screen is ahead of the disk,
  // and once more after the quit step.
  std::function<void()> settle;                            // steps 6 and 8
};

class Engine {
  // First member, so it outlives the services: their workers may still post while they shut down.
  MainThreadQueue queue_;

public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine (the most recently constructed live one). Asserts when there is none.
  static Engine& Current();
  static Engine* TryCurrent();

  // Runs one frame of dt seconds:
  //  1. Time advances, input is latched, main-thread work runs; a back-key press goes to the
  //     topmost overlay when one is up, and the game does not see it.
  //  2. Taps are dispatched.
  //  3. Start on components that have not started.
  //  4. Update on enabled components of active objects, in creation order.
  //  5. Due delayed calls, then routines waiting for seconds / next frame / a condition.
  //  6. Animators, layout, settling what was saved, drawing.
  //  7. Routines waiting for the end of the frame.
  //  8. Destroyed objects removed; a requested scene load; a requested quit; settling again.
  void Tick(float dt);

  // Scenes are registered by index and name and built by a function that creates their objects.
  void RegisterScene(int index, std::string name, std::function<void()> build);
  // Asks for a scene load at the end of the frame. Unknown scenes write an error line.
  void LoadScene(int index);
  void LoadScene(const std::string& name);
  // Loads at once (used to enter the first scene before the loop starts).
  void LoadSceneNow(int index);
  Scene& ActiveScene() { return *activeScene_; }
  Scene& PersistentScene() { return persistent_; }

  // Objects.
  void Destroy(Object* object);           // at the end of the frame
  void DestroyImmediate(Object* object);  // now
  void DontDestroyOnLoad(GameObject* object);
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent, glm::vec3 position);
  // While a build scope is open, Awake/OnEnable of new components wait until it closes.
  void BeginBuild();
  void EndBuild();

  // Live objects and components active in the hierarchy, in creation order. Each type asked about
  // keeps a list of the components that are one, filled on first use and kept on add and destroy.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const TypeMember& m : Registry(ComponentType::Id<T>(), &ComponentType::CastTo<T>).members)
      if (m.component && !m.component->IsDestroying() && m.component->gameObject->activeInHierarchy())
        out.push_back(static_cast<T*>(m.cast));
    return out;
  }
  // The same components in the same order, handed to `visit` one by one without making a list:
  // for walks every frame. A component added during the walk is visited too.
  template <class T, class Visit>
  void ForEachObjectOfType(Visit&& visit) const {
    const std::vector<TypeMember>& members = Registry(ComponentType::Id<T>(), &ComponentType::CastTo<T>).members;
    for (size_t i = 0; i < members.size(); ++i)
      if (const TypeMember& m = members[i];
          m.component && !m.component->IsDestroying() && m.component->gameObject->activeInHierarchy())
        visit(static_cast<T*>(m.cast));
  }
  template <class T>
  T* FindObjectOfType() const {
    for (const TypeMember& m : Registry(ComponentType::Id<T>(), &ComponentType::CastTo<T>).members)
      if (m.component && !m.component->IsDestroying() && m.component->gameObject->activeInHierarchy())
        return static_cast<T*>(m.cast);
    return nullptr;
  }
  const std::vector<GameObject*>& AllObjects() const { return objects_; }
  // Grows whenever an object or component is made, destroyed, activated, enabled or moved among
  // its siblings, in any engine of the process: layout is redone only when this or a laid-out
  // value changed.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }
  static void HierarchyChanged() { ++hierarchyVersion_; }
  // Every object of both scenes, roots in order, depth first.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

  // Input for the next frame (latched in step 1).
  void QueueTap(glm::vec2 screenPoint) { pendingTaps_.push_back(screenPoint); }
  void QueueBack() { pendingBack_ = true; }

  // Quit at the end of the frame: OnApplicationQuit on every component, then the quit hooks
  // (preferences saved, services flushed). The loop stops when HasQuit() is true.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }  // this frame is the last one
  bool HasQuit() const { return hasQuit_; }
  // Game seconds until the next frame that has something due: a delayed call, a routine waiting
  // for seconds; 0 when something waits for the next frame (a routine polling, a tap, a load, a
  // quit, a component to start); infinity when nothing is scheduled. Updates and animations are
  // not counted: a loop that sleeps on this also watches whether its frames draw anything.
  double SecondsToNextDue() const;
  void AddQuitHook(std::function<void()> hook) { quitHooks_.push_back(std::move(hook)); }

  FrameHooks hooks;
  Services services;
  OverlayStack overlays;  // what covers play now; it takes the back key in step 1
  MainThreadQueue& Queue() { return queue_; }
  InvokeScheduler& Invokes() { return invokes_; }
  RoutineScheduler& Routines() { return routines_; }

  // Internal: used by GameObject and Component.
  void Register(GameObject* object);
  void Register(Component* component);
  void RefreshSubtree(GameObject* root);
  void Refresh(Component* component);

private:
  struct TypeMember {
    Component* component;  // null once torn down, until the end of the frame
    void* cast;            // the component as the registry's type
    uint64_t id;           // its instance id: members are sorted by it
  };
  struct TypeRegistry {
    ComponentType::Cast cast = nullptr;
    std::vector<TypeMember> members;  // creation order
  };
  TypeRegistry& Registry(uint32_t id, ComponentType::Cast cast) const;
  void Teardown(GameObject* object);
  void Teardown(Component* component);
  void SetLive(Component* component, bool live);
  enum : uint8_t { LIVE = 1, STARTED = 2, UPDATES = 4 };
  static uint8_t Flags(const Component& component);
  void DoSceneLoad();
  void DoQuit();
  void Compact();

  Scene persistent_;
  std::unique_ptr<Scene> activeScene_;
  std::map<int, std::pair<std::string, std::function<void()>>> sceneBuilders_;
  int requestedScene_ = -1;
  std::vector<Component*> components_;
  std::vector<uint8_t> live_;  // Flags of components_[i], kept beside it for the frame's loops
  std::vector<uint32_t> updaters_;  // registry entries that update, as of the last frame
  bool updatersStale_ = true;       // a flag changed or the registry moved since they were listed
  bool flagsChanged_ = false;       // a flag changed during this frame's updates
  bool startsPending_ = false;      // a component turned live since the last Start step
  std::vector<GameObject*> objects_;
  bool registryHoles_ = false;
  mutable std::vector<std::unique_ptr<TypeRegistry>> registries_;  // by ComponentType id
  std::vector<Ref<Object>> pendingDestroy_;
  int building_ = 0;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<glm::vec2> pendingTaps_;
  bool pendingBack_ = false;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
  std::vector<std::function<void()>> quitHooks_;
  InvokeScheduler invokes_;
  RoutineScheduler routines_;
  double time_ = 0;
  Engine* previous_ = nullptr;
  static inline uint64_t hierarchyVersion_ = 0;
};

// Facades over the current engine, for game code.
inline void Destroy(Object* object) { Engine::Current().Destroy(object); }
inline void DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent, glm::vec3 position = {}) {
  return Engine::Current().Instantiate(prefab, parent, position);
}
template <class T> T* FindObjectOfType() { return Engine::Current().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType() { return Engine::Current().FindObjectsOfType<T>(); }

class SceneManager {
public:
  static void LoadScene(int index) { Engine::Current().LoadScene(index); }
  static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
  static int ActiveSceneIndex() { return Engine::Current().ActiveScene().buildIndex; }
  static const std::string& ActiveSceneName() { return Engine::Current().ActiveScene().name; }
};
