/*
 * Runs a game world one frame at a time and keeps flat lists of its objects and components beside
 * the scene trees that own them. Components enter through Register, Refresh decides when they
 * awake and turn live, and Tick goes down the lists to start and update them. Engine::Destroy,
 * LoadScene and RequestQuit only record a wish that Tick carries out at its end. A torn-down entry
 * becomes null in the lists until Compact closes the gaps, so indexes held during a frame stay
 * valid.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <utility>
#include <cassert>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
Engine* current = nullptr;
// Components ahead in the update list, fetched early since the list points all over the heap; it
// serves the "headless frame, whole autoplay" row of scripts/bench.
constexpr size_t UPDATE_PREFETCH = 4;
}

// Time and Input are static, so without these resets a new engine would begin with the clock and
// taps of the one before.
Engine::Engine() : activeScene_(std::make_unique<Scene>()), previous_(current) {
  current = this;
  HierarchyChanged();
  persistent_.name = "DontDestroyOnLoad";
  Time::deltaTime = 0;
  Time::time = 0;
  Time::timeAsDouble = 0;
  Time::frameCount = 0;
  Input::Latch(false, {});
}

Engine::~Engine() {
  // Tear down while this engine is still current so OnDestroy hooks may use the facades.
  Engine* saved = current;
  current = this;
  for (Scene* scene : {activeScene_.get(), &persistent_})
    while (!scene->roots_.empty()) DestroyImmediate(scene->roots_.back().get());
  // If this engine was the current one, the one it displaced takes over; if another was current,
  // that one stays.
  current = saved == this ? previous_ : saved;
}

Engine& Engine::Current() {
  assert(current && "No engine: construct an Engine (or a test world) before creating objects.");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

double Engine::SecondsToNextDue() const {
  if (!pendingTaps_.empty() || pendingBack_ || quitRequested_ || requestedScene_ >= 0 || startsPending_ ||
      !pendingDestroy_.empty())
    return 0.0;
  // NextDue gives points on the game clock: at time 10 with a call due at 12.5 and a routine at 11
  // the answer is 1. Something already overdue gives 0, not a negative wait.
  return std::max(0.0, std::min(invokes_.NextDue(), routines_.NextDue(time_)) - time_);
}

void Engine::Tick(float dt) {
  if (hasQuit_) return;
  // 1. Clock, input, work from other threads.
  time_ += dt;
  Time::deltaTime = dt;
  Time::timeAsDouble = time_;
  // The sum is kept in double: near 262144 seconds a float moves in steps of 1/32, so adding
  // frames of 1/60 to it would go wrong.
  Time::time = float(time_);
  ++Time::frameCount;
  std::vector<glm::vec2> taps;
  // The swap empties the queue, so a tap queued while this frame runs waits for the next one.
  taps.swap(pendingTaps_);
  bool back = std::exchange(pendingBack_, false);
  Input::Latch(back, taps);
  queue_.Drain();
  // Work just drained may have raised or dropped an overlay, so the stack is asked only now.
  if (back && overlays.TakeBack()) Input::Latch(false, std::move(taps));

  // 2. Taps.
  if (hooks.dispatchTap)
    for (glm::vec2 tap : Input::Taps()) hooks.dispatchTap(tap);

  // 3. Start, 4. Update: only components registered before the step take part.
  // The live flags sit side by side, so components on inactive objects cost a byte each; with
  // nothing turned on since the last frame the Start step has nothing to do.
  size_t count = components_.size();
  // The flag is cleared before the loop: a Start that turns another component on sets it again,
  // which brings the next frame back here for any the loop has passed.
  if (std::exchange(startsPending_, false))
    for (size_t i = 0; i < count; ++i) {
      if ((live_[i] & (LIVE | STARTED)) != LIVE) continue;
      Component* c = components_[i];
      if (c && c->live_ && !c->started_) {
        // Set before the call, so nothing Start does can lead to a second Start. The list is
        // indexed, not iterated, because a hook may add components and move the storage.
        c->started_ = true;
        live_[i] |= STARTED;
        c->Start();
      }
    }
  // Updates go down the list of updating components while no flag changes; once an update
  // turns something on or off, the rest of the step reads the flags as it goes.
  count = components_.size();
  // The list holds registry indexes. SetLive changes flags and Compact moves entries, and both
  // mark it stale.
  if (updatersStale_) {
    updaters_.clear();
    for (size_t i = 0; i < count; ++i)
      if ((live_[i] & (LIVE | UPDATES)) == (LIVE | UPDATES)) updaters_.push_back(uint32_t(i));
    updatersStale_ = false;
  }
  // Changes made up to here are already in the list; only those made by the updates below must
  // break off the fast loop.
  flagsChanged_ = false;
  size_t next = 0;  // the first registry entry not looked at yet
  for (size_t k = 0; k < updaters_.size() && !flagsChanged_; ++k) {
    // An idle frame finds the components out of the cache: asking for those a few updates ahead
    // lets the waits overlap.
    if (k + UPDATE_PREFETCH < updaters_.size()) __builtin_prefetch(components_[updaters_[k + UPDATE_PREFETCH]]);
    size_t i = updaters_[k];
    next = i + 1;
    Component* c = components_[i];
    if (c && c->live_) c->Update();
  }
  // Example: updaters are 0, 3 and 7, and the Update of 3 turns 7 off and 5 on. The fast loop
  // stops with next at 4, and this one updates 5 and skips 7. Had 3 turned on 1, that one would
  // wait for the next frame.
  if (flagsChanged_)
    for (size_t i = next; i < count; ++i) {
      if ((live_[i] & (LIVE | UPDATES)) != (LIVE | UPDATES)) continue;
      Component* c = components_[i];
      if (c && c->live_) c->Update();
    }

  // 5. Delayed calls, then routines.
  invokes_.RunDue(time_, Time::frameCount);
  routines_.ResumeWaiting(time_, Time::frameCount);

  // 6. Animation, layout, drawing.
  if (hooks.animate) hooks.animate(dt);
  if (hooks.layout) hooks.layout();
  if (hooks.settle) hooks.settle();
  if (hooks.draw) hooks.draw();

  // 7. End of frame.
  routines_.ResumeEndOfFrame(Time::frameCount);

  // 8. Destruction, scene load, quit.
  auto doomed = std::move(pendingDestroy_);
  // The doomed list is walked as a local, so a Destroy called from an OnDestroy hook is queued for
  // the next frame instead of growing the list under the loop.
  pendingDestroy_.clear();
  for (auto& ref : doomed)
    if (Object* o = ref.Get()) DestroyImmediate(o);
  if (requestedScene_ >= 0) DoSceneLoad();
  if (quitRequested_) DoQuit();
  if (hooks.settle) hooks.settle();
  Compact();
}

void Engine::RegisterScene(int index, std::string name, std::function<void()> build) {
  sceneBuilders_[index] = {std::move(name), std::move(build)};
}

// The last valid request of a frame wins; an unknown index leaves an earlier request standing.
void Engine::LoadScene(int index) {
  if (!sceneBuilders_.count(index)) {
    Debug::LogError("LoadScene: no scene is registered with index " + std::to_string(index) + ".");
    return;
  }
  requestedScene_ = index;
}

// The map is ordered by index, so of two scenes with the same name the lower index is loaded.
void Engine::LoadScene(const std::string& name) {
  for (auto& [index, entry] : sceneBuilders_)
    if (entry.first == name) {
      requestedScene_ = index;
      return;
    }
  Debug::LogError("LoadScene: no scene is registered with the name \"" + name + "\".");
}

void Engine::LoadSceneNow(int index) {
  LoadScene(index);
  if (requestedScene_ >= 0) DoSceneLoad();
}

void Engine::DoSceneLoad() {
  // Taken before anything runs, so a LoadScene called by an OnDestroy hook or by the builder stays
  // requested for the next frame.
  int index = std::exchange(requestedScene_, -1);
  while (!activeScene_->roots_.empty()) DestroyImmediate(activeScene_->roots_.back().get());
  activeScene_->buildIndex = index;
  activeScene_->name = sceneBuilders_[index].first;
  // A copy, so the running builder survives if it registers its own index anew.
  auto build = sceneBuilders_[index].second;
  BeginBuild();
  build();
  EndBuild();
}

void Engine::DoQuit() {
  quitRequested_ = false;
  // Walks a copy because a handler may add components and move the storage; those added are not
  // told.
  for (Component* c : std::vector<Component*>(components_))
    if (c && !c->IsDestroying()) c->OnApplicationQuit();
  for (auto& hook : quitHooks_) hook();
  hasQuit_ = true;
}

void Engine::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  object->destroying_ = true;
  HierarchyChanged();
  // Remembered lookups leave out components being destroyed only at the time they are filled, so
  // the owner must forget them now.
  if (auto* component = dynamic_cast<Component*>(object); component && component->gameObject)
    component->gameObject->ComponentsChanged();
  pendingDestroy_.emplace_back(object);
}

// Teardown comes before unlinking, so the hooks still find the object in its tree. The entry is
// searched for afterwards, since hooks may have shifted the list.
void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Teardown(go);
    auto& siblings = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == go; });
    if (it != siblings.end()) {
      auto owned = std::move(*it);  // deleted when this scope ends, after unlinking
      siblings.erase(it);
    }
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    Teardown(component);
    auto& list = component->gameObject->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) {
      auto owned = std::move(*it);
      list.erase(it);
      component->gameObject->ComponentsChanged();
    }
  }
}

void Engine::Teardown(GameObject* object) {
  object->destroying_ = true;
  HierarchyChanged();
  // OnDisable for everything live below, then OnDestroy children first.
  std::vector<Ref<Component>> below;
  // The whole subtree is marked before the first hook runs, so a hook that searches by type finds
  // none of it.
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    o->destroying_ = true;
    for (auto& c : o->components_) below.emplace_back(c.get());
    for (auto& child : o->children_) walk(child.get());
  };
  walk(object);
  // Held as Refs because an OnDisable hook may delete a component further down the list.
  for (auto& ref : below)
    if (Component* c = ref.Get(); c && c->live_) {
      SetLive(c, false);
      c->OnDisable();
    }
  std::function<void(GameObject*)> destroy = [&](GameObject* o) {
    for (auto& child : o->children_) destroy(child.get());
    for (auto& c : o->components_) Teardown(c.get());
    if (o->registryIndex_ < objects_.size() && objects_[o->registryIndex_] == o) {
      objects_[o->registryIndex_] = nullptr;
      registryHoles_ = true;
    }
  };
  destroy(object);
}

void Engine::Teardown(Component* component) {
  if (component->registryIndex_ >= components_.size() || components_[component->registryIndex_] != component)
    return;  // already torn down
  component->destroying_ = true;
  component->gameObject->ComponentsChanged();
  HierarchyChanged();
  if (component->live_) {
    SetLive(component, false);
    component->OnDisable();
  }
  invokes_.Cancel(component);
  routines_.StopAll(component);
  // A component that never awoke gets no OnDestroy.
  if (component->awoken_) component->OnDestroy();
  components_[component->registryIndex_] = nullptr;
  registryHoles_ = true;
  // Registries are in creation order, so the entry is found by its instance id.
  uint64_t id = component->GetInstanceID();
  for (auto& registry : registries_) {
    if (!registry) continue;
    auto& members = registry->members;
    // With ids 3, 8 and 12, a search for 8 stops at the second entry; a search for 9 stops at 12,
    // which the pointer check rejects. The entry is nulled, not erased, so walks over the members
    // keep their place.
    auto it = std::lower_bound(members.begin(), members.end(), id,
                               [](const TypeMember& m, uint64_t key) { return m.id < key; });
    if (it != members.end() && it->component == component) it->component = nullptr;
  }
}

// The first question about a type scans all components; after that Register and Teardown keep the
// list. Each registry sits behind a pointer, so a walk over one type survives registries_ growing
// for another.
Engine::TypeRegistry& Engine::Registry(uint32_t id, ComponentType::Cast cast) const {
  if (id >= registries_.size()) registries_.resize(id + 1);
  auto& registry = registries_[id];
  if (!registry) {
    registry = std::make_unique<TypeRegistry>();
    registry->cast = cast;
    for (Component* c : components_)
      if (c)
        if (void* t = cast(c)) registry->members.push_back({c, t, c->GetInstanceID()});
    std::stable_sort(registry->members.begin(), registry->members.end(),
                     [](const TypeMember& a, const TypeMember& b) { return a.id < b.id; });
  }
  return *registry;
}

// The whole tree moves, since a scene owns only roots. Each object below needs its scene_ changed
// too: DestroyImmediate uses it to find the roots to unlink from.
void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->GetRoot();
  if (root->scene_ == &persistent_) return;
  auto& roots = root->scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
  if (it == roots.end()) return;
  auto owned = std::move(*it);
  roots.erase(it);
  HierarchyChanged();
  std::function<void(GameObject*)> move = [&](GameObject* o) {
    o->scene_ = &persistent_;
    for (auto& child : o->children_) move(child.get());
  };
  move(root);
  persistent_.roots_.push_back(std::move(owned));
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent, glm::vec3 position) {
  BeginBuild();
  GameObject* root = prefab(parent);
  // Set before the build scope closes, so Awake already sees the position.
  if (root) root->transform.localPosition = position;
  EndBuild();
  return root;
}

void Engine::BeginBuild() { ++building_; }

void Engine::EndBuild() {
  // Scopes nest: an Instantiate inside a scene build raises the count to 2, and closing it wakes
  // nothing. Only the outermost close, at 0, does.
  if (--building_ > 0) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& ref : pending)
    if (Component* c = ref.Get()) Refresh(c);
}

// Walks the child lists directly, so visit must not add, remove or reorder objects.
void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    for (auto& child : o.children_) walk(*child);
  };
  for (const Scene* scene : {static_cast<const Scene*>(activeScene_.get()), &persistent_})
    for (auto& root : scene->roots_) walk(*root);
}

void Engine::Register(GameObject* object) {
  HierarchyChanged();
  object->registryIndex_ = objects_.size();
  objects_.push_back(object);
}

void Engine::SetLive(Component* component, bool live) {
  component->live_ = live;
  // The byte in live_ is a copy of the component's own flags and must be rewritten whenever they
  // change; the check guards a component that is not in the list.
  if (component->registryIndex_ < components_.size() && components_[component->registryIndex_] == component)
    live_[component->registryIndex_] = Flags(*component);
  updatersStale_ = flagsChanged_ = true;
  startsPending_ = startsPending_ || live;
}

uint8_t Engine::Flags(const Component& c) {
  return uint8_t((c.live_ ? LIVE : 0) | (c.started_ ? STARTED : 0) | (c.updates_ ? UPDATES : 0));
}

void Engine::Register(Component* component) {
  HierarchyChanged();
  component->registryIndex_ = components_.size();
  components_.push_back(component);
  live_.push_back(Flags(*component));
  for (auto& registry : registries_)
    if (registry)
      if (void* t = registry->cast(component)) {
        uint64_t id = component->GetInstanceID();
        auto& members = registry->members;
        // Keeps members sorted by id, which Teardown's search needs: with 3, 8 and 12 present, 10
        // goes in before 12.
        auto at = std::upper_bound(members.begin(), members.end(), id,
                                   [](uint64_t key, const TypeMember& m) { return key < m.id; });
        members.insert(at, {component, t, id});
      }
}

void Engine::RefreshSubtree(GameObject* root) {
  // Collected first, because Awake and OnEnable may add or remove components and children during
  // the calls.
  std::vector<Ref<Component>> below;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    for (auto& c : o->components_) below.emplace_back(c.get());
    for (auto& child : o->children_) walk(child.get());
  };
  walk(root);
  for (auto& ref : below)
    if (Component* c = ref.Get()) Refresh(c);
}

void Engine::Refresh(Component* c) {
  if (c->IsDestroying()) return;
  bool active = c->gameObject->activeInHierarchy();
  // Inactive objects lose their routines; a component merely disabled on an active object keeps
  // them.
  if (!active) routines_.StopAll(c);
  if (active && !c->awoken_) {
    if (building_ > 0) {
      pendingAwake_.emplace_back(c);
      return;
    }
    // Set before the call, so a Refresh caused by Awake itself does not run Awake twice. Awake may
    // also destroy or deactivate the object, hence the fresh checks after it.
    c->awoken_ = true;
    c->Awake();
    if (c->IsDestroying()) return;
    active = c->gameObject->activeInHierarchy();
  }
  bool want = c->awoken_ && c->enabled_ && active;
  if (want != c->live_) {
    HierarchyChanged();
    // The state changes before the hook runs, so a nested Refresh finds nothing left to do.
    SetLive(c, want);
    if (want) c->OnEnable();
    else c->OnDisable();
  }
}

// Runs last in Tick, when no loop there holds an index. Erasing keeps the order but shifts
// entries: with slot 1 empty, slot 2 moves to 1, so every stored index and flag byte is written
// again.
void Engine::Compact() {
  if (!registryHoles_) return;
  registryHoles_ = false;
  std::erase(components_, nullptr);
  std::erase(objects_, nullptr);
  updatersStale_ = true;
  live_.resize(components_.size());
  for (auto& registry : registries_)
    if (registry) std::erase_if(registry->members, [](const TypeMember& m) { return !m.component; });
  for (size_t i = 0; i < components_.size(); ++i) {
    components_[i]->registryIndex_ = i;
    live_[i] = Flags(*components_[i]);
  }
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
}
