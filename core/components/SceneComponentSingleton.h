#pragma once
// SceneComponentSingleton<T, Base, Seam>: a component that belongs to one
// scene and must be placed there; reached through T::Instance(). T derives
// from SceneComponentSingleton<T> (or SceneComponentSingleton<T, Base>, where
// Base is GameBehaviour or a class derived from it, such as the UI's
// behaviour).
//
// Seam: the interface through which lower layers reach T (T implements it),
// when there is one. Its slot (Seam::Instance, Seam::SetInstance) is then the
// record: recording installs T there, and T::Instance reads it back, so the
// object sits in one slot only. Another implementer installed there (a test
// fake) is no record of T.
//
// Instance(): the recorded instance while it is alive; otherwise the one
// active component of class T that was not destroyed as a singleton, which
// is recorded and initialised (SingletonInitialize). None found raises
// NotImplementedException "Not found any instance of {0}", several raise it
// with "To many {0} instances!". It is never created.
//
// The creation handler records the component when no live one is recorded;
// creating a second one while another live one is recorded raises
// "Not destroyed previous instance of {0}" to the engine. DestroyInstance
// asks the engine to destroy the scene object and unrecords the component at
// once, so the next scene's component can be found in the same frame.
// IsAlive: an instance is recorded and alive. WasDestroyed: no live
// component has initialised as the singleton (before the first and after the
// last). A component only clears the record when the record is its own.
// Main thread only.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Exceptions.h"
#include "core/app/SingletonRun.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/components/ISceneComponentSingletonControl.h"
#include "core/components/TypeName.h"
#include "engine/scene/SceneManager.h"

namespace CoreGame {

template <class T, class Base = GameBehaviour, class Seam = void>
class SceneComponentSingleton : public Base, public ISceneComponentSingletonControl {
  static_assert(std::is_base_of_v<GameBehaviour, Base>, "a scene singleton is a GameBehaviour");
  static constexpr bool cInSeam = !std::is_void_v<Seam>;

 public:
  static T& Instance() {
    Current();
    if (T* recorded = Recorded())
      return *recorded;
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    std::vector<T*> found;
    if (scenes != nullptr)
      scenes->FindComponents(found);
    std::erase_if(found, [](T* c) { return c->instanceWasDestroyed; });
    if (found.size() > 1)
      throw NotImplementedException("To many " + TypeName<T>() + " instances!");
    if (found.empty())
      throw NotImplementedException("Not found any instance of " + TypeName<T>());
    Record(*found[0]);
    T& instance = *found[0];
    instance.SingletonInitialize();
    return instance;
  }

  static bool IsAlive() {
    Current();
    return Recorded() != nullptr;
  }

  static bool WasDestroyed() {
    State& s = Current();
    return std::none_of(s.instancesList.begin(), s.instancesList.end(),
                        [](const Entry& e) { return e.life->alive; });
  }

  void DestroyInstance() override {
    Engine::Destroy(&this->GetSceneObject());
    SingletonDestroy();
  }

 protected:
  // The creation handler. Final: subclasses hook into OnCreated or
  // SingletonInitialize.
  void Awake() final {
    Current();
    const T* recorded = Recorded();
    if (recorded == nullptr) {
      Record(static_cast<T&>(*this));
      SingletonInitialize();
    } else if (recorded != this) {
      throw Exception("Not destroyed previous instance of " + TypeName<T>());
    }
  }

  void ClearBeforeDestroy() override {
    Base::ClearBeforeDestroy();
    if (!instanceWasDestroyed)
      SingletonDestroy();
  }

  virtual void SingletonInitialize() {
    State& s = Current();
    BaseUtils::TryInitialize(*this);
    const bool listed = std::any_of(s.instancesList.begin(), s.instancesList.end(),
                                    [this](const Entry& e) { return e.component == this; });
    if (!listed)
      s.instancesList.push_back(Entry{this, this->GetLifeToken().State()});
  }

  virtual void SingletonDestroy() {
    State& s = Current();
    if constexpr (cInSeam) {
      if (Recorded() == this)
        Seam::SetInstance(nullptr);
    } else if (s.instance == this) {
      s.instance = nullptr;
      s.life.reset();
    }
    instanceWasDestroyed = true;
    std::erase_if(s.instancesList, [this](const Entry& e) { return e.component == this; });
  }

 private:
  struct Entry {
    const SceneComponentSingleton* component;
    std::shared_ptr<const Engine::LifeState> life;
  };
  struct State {
    T* instance = nullptr;
    std::shared_ptr<const Engine::LifeState> life;
    std::vector<Entry> instancesList;
    uint64_t run = 0;
    bool IsRecordedAlive() const { return instance != nullptr && life->alive; }
  };

  static State& Current() {
    static State state;
    const uint64_t run = SingletonRun::Current();
    if (state.run != run) {
      state = State{nullptr, nullptr, {}, run};
      // A record of another run reads as never set.
      if constexpr (cInSeam)
        if (dynamic_cast<T*>(Seam::Instance()) != nullptr)
          Seam::SetInstance(nullptr);
    }
    return state;
  }

  // The recorded instance while it is alive, else null.
  static T* Recorded() {
    if constexpr (cInSeam) {
      return dynamic_cast<T*>(Seam::Instance());
    } else {
      const State& s = Current();
      return s.IsRecordedAlive() ? s.instance : nullptr;
    }
  }

  static void Record(T& component) {
    if constexpr (cInSeam) {
      Seam::SetInstance(&component);
    } else {
      State& s = Current();
      s.instance = &component;
      s.life = component.GetLifeToken().State();
    }
  }

  bool instanceWasDestroyed = false;
};

}  // namespace CoreGame
