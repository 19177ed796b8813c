#pragma once
// CS_LoadItem: everything that runs for one narrative stage: the stage's
// main machine, the nested machines its actions load, the objects registered
// to die with each, and the watch on the stage task.
//
// - Loading is synchronous (ResourceManager::LoadSync) under the cutscene
//   manager's object. An empty name loads the dummy template; so does a
//   path that is not a safe resource path, or a template that fails to load
//   or carries no machine (each logged with the stage and the path).
// - Each loaded machine gets a liveness checker and the stage's input
//   limits for its own object (Disabled for each limited channel).
// - Once prepared, the item tells its machines whether some sub-task of the
//   stage task is ready to complete, each time one becomes ready or is
//   completed.
// - StartDestroy destroys every machine through its checker and reports the
//   item once the last is gone, at once when none is left.
// - Disposing an entry destroys its resources, frees its object's input
//   wishes and the no-new-screens mode it holds, and destroys its machine.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/SceneObject.h"

namespace client_view_data {
class ViewData_NarrativeStage;
}
namespace Engine::Fsm {
class StateMachine;
}
namespace GameModels {
class BM_NarrativeStage;
namespace Base::Tasks {
class BM_Task;
}
}  // namespace GameModels

namespace CoreGame {

class CS_DummyFsmLiveChecker;

class CS_LoadItem : public Engine::WeakReferenceable {
 public:
  using BM_Task = GameModels::Base::Tasks::BM_Task;
  using LoadedCallback = WeakDelegate<Engine::Fsm::StateMachine*, CS_DummyFsmLiveChecker*>;

  struct FsmEntry {
    WeakRef<Engine::Fsm::StateMachine> FsmObj;
    WeakRef<CS_DummyFsmLiveChecker> FsmLiveChecker;
    std::vector<WeakRef<Engine::SceneObject>> fsmResources;
    // Identities, compared only: the entry leaves before its object is freed.
    const Engine::Fsm::StateMachine* fsm = nullptr;
    const CS_DummyFsmLiveChecker* checker = nullptr;
    Engine::SceneObject* owner = nullptr;
  };

  CS_LoadItem(std::string stageName, std::shared_ptr<GameModels::BM_NarrativeStage> stageModel);
  ~CS_LoadItem();
  CS_LoadItem(const CS_LoadItem&) = delete;
  CS_LoadItem& operator=(const CS_LoadItem&) = delete;

  const std::string StageName;
  // Stays set once the main machine's entry is gone.
  WeakRef<Engine::Fsm::StateMachine> MainFsmObj;
  std::shared_ptr<GameModels::BM_NarrativeStage> GameModel;
  bool IsMainCutsceneLoaded = false;
  bool IsStartedDestroying = false;

  const client_view_data::ViewData_NarrativeStage& ClientStaticData() const;
  const std::vector<FsmEntry>& LoadedFsmObjects() const { return loadedFsmObjects; }
  WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }
  IEventedProperty<CS_LoadItem, bool>& IsPrepared() { return isPrepared; }

  void Init(WeakDelegate<> loadedCallback);
  void AddCutsceneObject(std::string_view fsmName, LoadedCallback loadedCallback);
  void RemoveCutsceneObject(const Engine::Fsm::StateMachine* stateMachine);
  // Throws InvalidOperationException when no machine of the item is on `owner`.
  void RegisterFsmResource(const Engine::SceneObject& owner, Engine::SceneObject& obj);
  void UnregisterFsmResource(const Engine::SceneObject& owner, const Engine::SceneObject& obj);
  // Whether one of the item's machines sits on `owner`.
  bool HasMachineOn(const Engine::SceneObject& owner) const;

  void Complete(int32_t branchIdx);
  void CompletePrepare();
  BM_Task* GetTask() const;
  std::shared_ptr<BM_Task> GetTaskShared() const;
  BM_Task* TryGetOrderTask() const;
  BM_Task* TryGetWaitTask() const;

  void PrepareToDestroy();
  void StartDestroy(WeakDelegate<CS_LoadItem*> completeDestroyingCallback);
  void Dispose();

 private:
  void OnFsmLoaded(Engine::SceneObject& instance, const LoadedCallback& loadedCallback);
  void DisposeFsm(FsmEntry& entry);
  void WatchTask(BM_Task* task);
  void UpdateSubTaskCompletedStatus(const FsmEntry& entry);
  void OnCheckerReported(CS_DummyFsmLiveChecker* checker);
  void TryComplete();
  FsmEntry* EntryOn(const Engine::SceneObject& owner);

  std::vector<FsmEntry> loadedFsmObjects;
  WeakCallbacksStorage weakCallbacks;
  // The watch on the current stage task's sub-tasks, renewed with the task.
  WeakCallbacksStorage taskCallbacks;
  EventedProperty<CS_LoadItem, bool> isPrepared{false, this};
  WeakDelegate<CS_LoadItem*> completeDestroying;
  bool isDisposed = false;
};

}  // namespace CoreGame
