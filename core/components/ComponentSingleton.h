#pragma once
// ComponentSingleton<T>: a global component that lives across scene loads,
// reached through T::Instance(). T derives from ComponentSingleton<T>.
//
// Instance(): the recorded instance; on first use the one active component
// of class T in the loaded scenes, or, when there is none, a new one on a new
// scene object named T::ObjectName() (the type's name unless T says
// otherwise). Either way it goes through the three-pass initialiser before
// it is returned. Without a running engine (no current SceneManager) the
// instance is a component of no scene object, owned by the record for as
// long as no engine runs. Two or more active components raise "To many {0}
// instances!"; asking after the instance was destroyed raises
// NotSupportedException: the instance is never created twice in one run
// (SingletonRun).
//
// WasDestroyed(): true once the recorded instance has been destroyed,
// including the moment between the engine destroying it and its release.
// Code that may run at shutdown tests it before touching Instance().
//
// The creation handler records a component when none is recorded (and
// initialises it); a second component created while one is recorded has its
// scene object destroyed quietly. The recorded object is kept across scene
// loads. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "core/app/SingletonRun.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/components/TypeName.h"
#include "engine/scene/SceneManager.h"

namespace CoreGame {

template <class T>
class ComponentSingleton : public GameBehaviour {
 public:
  static T& Instance() {
    State& s = Current();
    if (s.IsRecordedAlive())
      return *s.instance;
    if (s.IsDestroyed()) {
      throw NotSupportedException("The " + T::ObjectName() +
                                  " instance was destroyed and is not created twice.");
    }
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    if (scenes == nullptr) {
      // No engine runs (tools, tests of plain model code): a component of
      // no scene object, owned by the record until the run ends.
      s.owned = std::make_unique<T>();
      s.owned->detachedFromScene = true;
      Record(*s.owned);
      BaseUtils::TryInitialize(*s.instance);
      return *s.instance;
    }

    std::vector<T*> found;
    scenes->FindComponents(found);
    if (found.size() >= 2)
      throw Exception(FormatTooMany());
    if (!s.IsRecordedAlive()) {
      if (found.size() == 1) {
        Record(*found[0]);
      } else {
        // Adding the component runs its creation handler, which records it.
        Engine::SceneObject& object = scenes->ActiveScene().CreateObject(T::ObjectName());
        T& created = object.AddComponent<T>();
        if (!s.IsRecordedAlive())
          Record(created);
      }
    }
    T& instance = *s.instance;
    BaseUtils::TryInitialize(instance);
    return instance;
  }

  static bool WasDestroyed() { return Current().IsDestroyed(); }

  // Null when WasDestroyed(), else Instance(): both in one look-up of the
  // record, for callers that ask once per change.
  static T* InstanceUnlessDestroyed() {
    State& s = Current();
    if (s.IsDestroyed())
      return nullptr;
    if (s.IsRecordedAlive())
      return s.instance;
    return &Instance();
  }

  // The name of the object made for the instance and of the instance in
  // messages: the type's name, unless T declares its own ObjectName().
  static const std::string& ObjectName() { return TypeName<T>(); }

  // The recorded instance while it is alive, else null; never finds or
  // creates one (for code that only wants to undo what it did to it).
  static T* ExistingInstance() {
    State& s = Current();
    return s.IsRecordedAlive() ? s.instance : nullptr;
  }

 protected:
  // The creation handler. Final: subclasses hook into OnCreated.
  void Awake() final {
    State& s = Current();
    if (!s.IsRecordedAlive()) {
      Record(static_cast<T&>(*this));
      BaseUtils::TryInitialize(*this);
      GetSceneObject().SetKeepAcrossSceneLoads();
    } else if (s.instance == this) {
      GetSceneObject().SetKeepAcrossSceneLoads();
    } else {
      Engine::Destroy(&GetSceneObject());
    }
  }

  void ClearBeforeDestroy() override {
    GameBehaviour::ClearBeforeDestroy();
    State& s = Current();
    if (s.instance == this) {
      s.instance = nullptr;
      s.life.reset();
      s.wasDestroyed = true;
    }
  }

 private:
  struct State {
    T* instance = nullptr;
    std::shared_ptr<const Engine::LifeState> life;
    bool wasDestroyed = false;
    uint64_t run = 0;
    std::unique_ptr<T> owned;  // the instance made without a running engine

    ~State() {
      if (owned)
        Engine::DestroyImmediate(owned.get());
    }

    bool IsRecordedAlive() const { return instance != nullptr && life->alive; }
    // Destroyed by the engine counts at once, before the record is cleared.
    bool IsDestroyed() const { return wasDestroyed || (instance != nullptr && !life->alive); }
  };

  static State& Current() {
    static State state;
    const uint64_t run = SingletonRun::Current();
    if (state.run != run) {
      // Cleared before the old detached instance goes, so that nothing its
      // destruction runs can reach it through the record.
      std::unique_ptr<T> old = std::move(state.owned);
      // Dead before its destruction starts, like every engine-freed object.
      Engine::DestroyImmediate(old.get());
      state.instance = nullptr;
      state.life.reset();
      state.wasDestroyed = false;
      state.run = run;
    }
    return state;
  }

  static void Record(T& component) {
    State& s = Current();
    s.instance = &component;
    s.life = component.GetLifeToken().State();
    s.wasDestroyed = false;
  }

  static std::string FormatTooMany() { return "To many " + T::ObjectName() + " instances!"; }
};

}  // namespace CoreGame
