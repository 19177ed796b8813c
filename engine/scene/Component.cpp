/*
 * Keeps a component's own flags in step with the manager that drives it. The setters return early
 * when nothing changes, store the flag, and pass it on only once an owner exists, so they also
 * work before the component is attached. Enable and disable hooks go through one function that
 * compares the wanted state with the last one announced. Routine calls are forwarded to the
 * manager with a filter on this component, while named operations stay in a local list.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/LayoutInputs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

Component::~Component() {
  // A component that was never attached has no manager to leave.
  if (owner_ == nullptr)
    return;
  SceneManager* manager = Manager();
  if (queuedForRelease_)
    manager->Unqueue(this);
  manager->Unregister(*this);
}

SceneManager* Component::Manager() const {
  return owner_ != nullptr ? &owner_->GetScene().Manager() : nullptr;
}

Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}

const std::string& Component::Name() const {
  // An attached component has no name of its own: it shows its object's, and SetName renames that
  // object.
  return owner_ != nullptr ? owner_->Name() : Object::Name();
}

void Component::SetName(std::string name) {
  if (owner_ != nullptr) {
    owner_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  LayoutInputs::Changed();
  if (owner_ != nullptr)
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
  // Before Awake has run this stays false, so neither hook can fire early.
  const bool should = IsActiveAndEnabled() && awakeCalled_;
  if (should == enabledHookState_)
    return;
  // Stored before the hook runs, because the hook may change the state again. If OnEnable calls
  // SetEnabled(false), the nested call finds true here, wants false, and runs OnDisable at once.
  enabledHookState_ = should;
  if (should) {
    ErrorReporter::Guard("OnEnable", [&] { OnEnable(); });
  } else {
    ErrorReporter::Guard("OnDisable", [&] { OnDisable(); });
  }
}

void Component::SetReceivesFrameUpdate(bool on) {
  if (wantsFrameUpdate_ == on)
    return;
  wantsFrameUpdate_ = on;
  // The second argument picks the list: true for frame updates, false for end-of-frame updates.
  if (owner_ != nullptr)
    Manager()->SetUpdateRegistration(*this, true, on);
}

void Component::SetReceivesEndOfFrameUpdate(bool on) {
  if (wantsEndOfFrameUpdate_ == on)
    return;
  wantsEndOfFrameUpdate_ = on;
  if (owner_ != nullptr)
    Manager()->SetUpdateRegistration(*this, false, on);
}

void Component::SetReceivesLateUpdate(bool on) {
  if (wantsLateUpdate_ == on)
    return;
  wantsLateUpdate_ = on;
  if (owner_ != nullptr)
    Manager()->SetLateUpdateRegistration(*this, on);
}

RoutineHandle Component::StartRoutine(RoutineStep step, RoutinePhase phase, std::string name) {
  // An empty handle means nothing was started. The enabled flag is not consulted, only the
  // object's activity.
  if (owner_ == nullptr || !IsAlive() || !owner_->ActiveInHierarchy() || !step)
    return {};
  return Manager()->StartRoutine(*this, std::move(step), phase, std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (owner_ == nullptr || !handle)
    return;
  Manager()->StopRoutines([&](const auto& r) { return r.owner == this && r.id == handle.id; });
}

void Component::StopRoutine(std::string_view name) {
  if (owner_ == nullptr)
    return;
  // The owner test keeps routines of the same name on other components running.
  Manager()->StopRoutines([&](const auto& r) { return r.owner == this && r.name == name; });
}

void Component::StopAllRoutines() {
  if (owner_ == nullptr)
    return;
  Manager()->StopRoutines([&](const auto& r) { return r.owner == this; });
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  if (owner_ == nullptr || !handle)
    return false;
  return Manager()->IsRoutineRunning(
      [&](const auto& r) { return r.owner == this && r.id == handle.id; });
}

bool Component::IsRoutineRunning(std::string_view name) const {
  if (owner_ == nullptr)
    return false;
  return Manager()->IsRoutineRunning(
      [&](const auto& r) { return r.owner == this && r.name == name; });
}

void Component::RegisterNamedOperation(std::string name, NamedOperation operation) {
  for (auto& [n, op] : namedOperations_) {
    if (n == name) {
      // Replaced in place, so a name occurs at most once in the list.
      op = std::move(operation);
      return;
    }
  }
  namedOperations_.emplace_back(std::move(name), std::move(operation));
}

bool Component::HasNamedOperation(std::string_view name) const {
  for (const auto& [n, op] : namedOperations_)
    if (n == name && op)
      return true;
  return false;
}

bool Component::InvokeNamedOperation(std::string_view name, const std::string& argument) {
  for (auto& [n, op] : namedOperations_) {
    if (n == name && op) {
      // Copy: the operation may re-register itself while it runs.
      NamedOperation call = op;
      call(argument);
      // Leave at once: the call may have registered a new name and reallocated the list, which
      // invalidates the loop's iterators.
      return true;
    }
  }
  return false;
}

void Component::RunEditorValidation() {
  ErrorReporter::Guard("OnValidate", [&] { OnValidate(); });
}

}  // namespace Engine
