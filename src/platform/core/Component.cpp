/*
 * Forwards a component's requests to the current engine, which holds the delayed calls and
 * routines. Calls by name are resolved to a callable when scheduled, not when they run. The
 * component passes itself as owner, which lets its calls and routines be cancelled together.
 */
#include "platform/core/Component.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::HierarchyChanged();
  Engine::Current().Refresh(this);
}

namespace {
// Compares text, not pointers, and the first matching entry wins.
const InvokableMethod* FindMethod(std::span<const InvokableMethod> table, std::string_view name) {
  for (const InvokableMethod& m : table)
    if (name == m.name) return &m;
  return nullptr;
}
}  // namespace

// A repeat rate of -1 stands for a single call.
void Component::Invoke(std::string_view methodName, float seconds) { InvokeRepeating(methodName, seconds, -1.0f); }

void Component::InvokeRepeating(std::string_view methodName, float seconds, float repeatRate) {
  const InvokableMethod* method = FindMethod(InvokableMethods(), methodName);
  if (!method) {
    Debug::LogError("Invoke: " + std::string(methodName) + " is not an invokable method of " +
                    (gameObject ? gameObject->name : std::string("?")) + "; add it to InvokableMethods().");
    return;
  }
  // The callable is copied into the scheduled lambda, so the pending call does not depend on the
  // table entry. The due time is absolute: a delay of 1.5 s at 12.0 is due at 13.5.
  auto call = method->call;
  Component* self = this;
  Engine::Current().Invokes().Schedule(
      this, std::string(methodName), [call, self] { call(*self); }, Time::timeAsDouble + seconds, repeatRate,
      Time::frameCount);
}

void Component::CancelInvoke() { Engine::Current().Invokes().Cancel(this); }
void Component::CancelInvoke(std::string_view methodName) { Engine::Current().Invokes().Cancel(this, methodName); }
bool Component::IsInvoking(std::string_view methodName) const {
  return Engine::Current().Invokes().Has(this, methodName);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The enabled flag is not tested, so a disabled component on an active object can still start a
  // routine. A refusal returns an empty handle.
  if (!gameObject || !gameObject->activeInHierarchy() || IsDestroying()) {
    Debug::LogError("StartRoutine: " + (gameObject ? gameObject->name : std::string("?")) +
                    " is inactive; activate the object before starting a routine on it.");
    return {};
  }
  return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }
void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }
