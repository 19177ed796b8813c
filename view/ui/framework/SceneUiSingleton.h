#pragma once
// SceneUiSingleton<T>: a UI component that exists once in the current scene,
// reached through T::Instance(); T derives from SceneUiSingleton<T>. The
// contract is SceneComponentSingleton's, over UI_Behaviour:
//
// Instance(): the recorded instance while it is alive; otherwise the one
// component of class T in the scenes not destroyed as a singleton, which is
// recorded and initialised. None raises NotImplementedException
// "Not found any instance of {0}", several "To many {0} instances!"; it is
// never created. Creating a second live one raises
// "Not destroyed previous instance of {0}". IsAlive: an instance is recorded
// and alive. WasDestroyed: no live instance has initialised. Main thread
// only.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/components/ISceneComponentSingletonControl.h"
#include "core/components/SingletonRun.h"
#include "core/components/TypeName.h"
#include "engine/scene/SceneManager.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

template <class T>
class SceneUiSingleton : public UI_Behaviour, public ISceneComponentSingletonControl {
 public:
  static T& Instance() {
    State& s = Current();
    if (s.IsRecordedAlive())
      return *s.instance;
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
    T& instance = *s.instance;
    instance.SingletonInitialize();
    return instance;
  }

  static bool IsAlive() { return Current().IsRecordedAlive(); }

  static bool WasDestroyed() {
    State& s = Current();
    return std::none_of(s.instancesList.begin(), s.instancesList.end(),
                        [](const Entry& e) { return e.life->alive; });
  }

  void DestroyInstance() override {
    Engine::Destroy(&GetSceneObject());
    SingletonDestroy();
  }

 protected:
  void Awake() final {
    State& s = Current();
    if (!s.IsRecordedAlive()) {
      Record(static_cast<T&>(*this));
      SingletonInitialize();
    } else if (s.instance != this) {
      throw Exception("Not destroyed previous instance of " + TypeName<T>());
    }
  }

  void ClearBeforeDestroy() override {
    UI_Behaviour::ClearBeforeDestroy();
    if (!instanceWasDestroyed)
      SingletonDestroy();
  }

  virtual void SingletonInitialize() {
    State& s = Current();
    BaseUtils::TryInitialize(*this);
    const bool listed = std::any_of(s.instancesList.begin(), s.instancesList.end(),
                                    [this](const Entry& e) { return e.component == this; });
    if (!listed)
      s.instancesList.push_back(Entry{this, GetLifeToken().State()});
  }

  virtual void SingletonDestroy() {
    State& s = Current();
    if (s.instance == this) {
      s.instance = nullptr;
      s.life.reset();
    }
    instanceWasDestroyed = true;
    std::erase_if(s.instancesList, [this](const Entry& e) { return e.component == this; });
  }

 private:
  struct Entry {
    const SceneUiSingleton* component;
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
    if (state.run != run)
      state = State{nullptr, nullptr, {}, run};
    return state;
  }

  static void Record(T& component) {
    State& s = Current();
    s.instance = &component;
    s.life = component.GetLifeToken().State();
  }

  bool instanceWasDestroyed = false;
};

}  // namespace CoreGame
