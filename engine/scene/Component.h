#pragma once
// Component: behaviour attached to a SceneObject.
//
// Ownership: the scene object owns its components (unique_ptr); a component
// lives exactly as long as it is attached. Its owner is fixed for life and
// never null once added (SceneObject::AddComponent).
//
// Hooks, all virtual and empty in the base; the engine calls them on the main
// thread, catches every error they raise (ErrorReporter) and goes on:
//   Awake()              once, inside AddComponent, whatever the activity
//                        of its object (inactive included). The core's
//                        create step builds on this hook.
//   OnEnable()           when the component becomes active-and-enabled:
//                        enabled, alive, and its object active in the
//                        hierarchy. Right after Awake when that already holds.
//   OnDisable()          when it stops being active-and-enabled (object or a
//                        parent deactivated, component disabled; for a
//                        destroyed one, when it is released).
//                        OnEnable/OnDisable strictly alternate and fire only
//                        on a real change.
//   OnDestroy()          once, when the component is released: at the end
//                        of the frame after Engine::Destroy, at once after
//                        DestroyImmediate (after its OnDisable if it was
//                        enabled). It is already dead (IsAlive() false, as
//                        for every weak holder since the Destroy call).
//   OnApplicationQuit()  once on every component, inactive ones included,
//                        when the application quits, before anything is
//                        destroyed.
//   OnValidate()         when the editor (or a test) changes a setting:
//                        RunEditorValidation().
//   OnFrameUpdate()      every frame, only after SetReceivesFrameUpdate(true).
//   OnEndOfFrameUpdate() every frame after all per-frame updates and
//                        per-frame routines, only after
//                        SetReceivesEndOfFrameUpdate(true).
//   OnLateUpdate()       every frame after the end-of-frame updates and
//                        routines (see Runtime.h), only after
//                        SetReceivesLateUpdate(true).
//   OnTriggerEnter(other) / OnTriggerExit(other): on the components of a
//                        trigger collider's object when `other` starts or
//                        stops overlapping it, from the trigger pass (see
//                        engine/physics/TriggerSystem.h).
// The three updates run over a snapshot of the opted-in components taken when
// the phase starts, in opt-in order; a component is skipped when it is not
// alive and active-and-enabled at its turn. Components added during a phase
// get their first call in the next frame.
//
// Named operations: a component registers callables under a name (animation
// events call them with a text argument, see AnimationEvent.h).
//
// Editor fields: Describe(visitor) lists the fields that templates set, in a
// fixed order (FieldVisitor.h); a component class with editor fields
// overrides it and calls its base's first.
//
// Deferred hooks: a tree that is built or copied in one go (templates,
// instantiation) attaches its components without hooks and wakes the whole
// tree afterwards (SceneObject::AwakeDeferred), so every reference between
// its parts is bound before any Awake runs. Components under a dormant
// manager (the tree of a template) never wake; a component that never woke
// gets no OnDestroy either.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class SceneManager;
class FieldVisitor;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Valid once added to an object (IsAttached()).
  SceneObject& GetSceneObject() const { return *owner_; }
  bool IsAttached() const { return owner_ != nullptr; }
  Transform& GetTransform() const;
  const std::string& Name() const override;
  void SetName(std::string name) override;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, alive and its object active in the hierarchy. Inline (in
  // SceneObject.h): the layout and update walks ask it of every component.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Opt-in per-frame hooks; may be called before the component is added.
  void SetReceivesFrameUpdate(bool on);
  void SetReceivesEndOfFrameUpdate(bool on);
  bool ReceivesFrameUpdate() const { return wantsFrameUpdate_; }
  bool ReceivesEndOfFrameUpdate() const { return wantsEndOfFrameUpdate_; }
  void SetReceivesLateUpdate(bool on);
  bool ReceivesLateUpdate() const { return wantsLateUpdate_; }

  // Routines (see Routine.h). `name` lets StopRoutine(name) find it.
  RoutineHandle StartRoutine(RoutineStep step,
                             RoutinePhase phase = RoutinePhase::PerFrame,
                             std::string name = {});
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;
  bool IsRoutineRunning(std::string_view name) const;

  using NamedOperation = std::function<void(const std::string& argument)>;
  // A later registration under the same name replaces the earlier one.
  void RegisterNamedOperation(std::string name, NamedOperation operation);
  bool HasNamedOperation(std::string_view name) const;
  // True when this component has an operation of that name (and ran it).
  bool InvokeNamedOperation(std::string_view name, const std::string& argument);

  // The editor's (or a test's) "a setting changed" notification.
  void RunEditorValidation();

  // Lists the editor fields (see above); the base has none.
  virtual void Describe(FieldVisitor& visitor) { (void)visitor; }
  // Awake has run (false for a component of a template's tree).
  bool IsAwake() const { return awakeCalled_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnValidate() {}
  virtual void OnFrameUpdate() {}
  virtual void OnEndOfFrameUpdate() {}
  virtual void OnLateUpdate() {}

 public:
  // Trigger hooks are public so the trigger pass (physics) can call them.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Runtime;

  SceneManager* Manager() const;
  // Fires OnEnable/OnDisable when the active-and-enabled state changed.
  void RefreshEnabledState();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool enabledHookState_ = false;  // OnEnable ran and OnDisable did not yet
  bool awakeCalled_ = false;
  bool destroyCalled_ = false;
  bool wantsFrameUpdate_ = false;
  bool wantsEndOfFrameUpdate_ = false;
  bool wantsLateUpdate_ = false;
  bool queuedForRelease_ = false;
  std::vector<std::pair<std::string, NamedOperation>> namedOperations_;
};

}  // namespace Engine

// SceneObject.h defines Component::GetComponent and IsActiveAndEnabled once
// SceneObject is complete.
#include "engine/scene/SceneObject.h"
