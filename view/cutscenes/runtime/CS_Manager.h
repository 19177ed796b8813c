#pragma once
// CS_Manager: turns the model's narrative stages into running cutscene state
// machines, one load item (CS_LoadItem) per stage, loaded under the
// manager's own object.
//
// - Prepare() follows the stages dictionary (its deferred added and removed
//   events); IsPrepareCompleted is true exactly when every load item has
//   prepared (at once when there is none).
// - A stage completed or removed has its machines told "OnDestroyEvent" at
//   once; their destruction starts only when no added stage waits for its
//   deferred event and every item queued for it has loaded its main machine.
// - A stage re-added while its old item still exists gets no second item;
//   when an item leaves, every stage of the model without an item gets one,
//   but a completed one (its task completed, or the task it completed with
//   still its task): a completed stage never plays again.
// - Prepare() on a new model first disposes the items of the earlier one.
// - Statuses: input limits and edit locks over the stages that have an item;
//   blocked characters and UI tags over every stage in the model.
// - The owner operations find the first item with a machine on the owner;
//   with none, all but TryGetLoadItem/GetLoadItem throw
//   InvalidOperationException naming the owner.
// Construction stops and deactivates every machine placed under it. Going,
// it disposes its items and resets the attention queue's global. Main
// thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/ILog.h"
#include "core/properties/EventedProperty.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/ui/shell/ICS_Manager.h"

namespace GameModels {
class BM_NarrativeStage;
class BM_Narrative;
}  // namespace GameModels

namespace CoreGame {

// Its scene-singleton record is the UI's seam (ICS_Manager), from the moment
// it is added to the scene until it goes.
class CS_Manager final : public SceneComponentSingleton<CS_Manager, GameBehaviour, ICS_Manager>,
                         public ICS_Manager {
 public:
  using Singleton = SceneComponentSingleton<CS_Manager, GameBehaviour, ICS_Manager>;
  // The scene singleton read from the seam's slot.
  using Singleton::Instance;
  using ItemPtr = std::shared_ptr<CS_LoadItem>;
  using StagePtr = std::shared_ptr<GameModels::BM_NarrativeStage>;
  using BM_Task = CS_LoadItem::BM_Task;

  CS_Manager();
  ~CS_Manager() override;

  // The component's own token (the seam's dies with it).
  const Engine::LifeToken& GetLifeToken() const { return GameBehaviour::GetLifeToken(); }

  // The "CS_Manager" logger; cutscene actions log their errors through it.
  static ILog& Logger();

  // ICS_Manager
  IEventedProperty<ICS_Manager, bool>& IsPrepareCompleted() override { return isPrepareCompleted; }
  IEventedProperty<ICS_Manager, bool>& IsInputLimited_Ui() override { return isInputLimited_Ui; }
  void Prepare() override;

  IEventedProperty<ICS_Manager, bool>& IsInputLimited_Scene() { return isInputLimited_Scene; }
  IEventedProperty<ICS_Manager, bool>& IsInputLimited_Camera() { return isInputLimited_Camera; }

  const std::vector<ItemPtr>& StagesCutscenes() const { return stagesCutscenes; }

  CS_LoadItem* TryGetLoadItem(const Engine::SceneObject& owner) const;
  CS_LoadItem* GetLoadItem(const Engine::SceneObject& owner) const { return TryGetLoadItem(owner); }
  Engine::SceneObject* GetMainFsmObj(const Engine::SceneObject& owner) const;
  void LoadFsm(const Engine::SceneObject& owner,
               std::string_view fsmName,
               CS_LoadItem::LoadedCallback loadedCallback);
  void RemoveFsm(const Engine::Fsm::StateMachine& stateMachine);
  void RegisterFsmResource(const Engine::SceneObject& owner, Engine::SceneObject& obj);
  void UnregisterFsmResource(const Engine::SceneObject& owner, const Engine::SceneObject& obj);
  void CompletePrepare(const Engine::SceneObject& owner);
  void CompleteStage(const Engine::SceneObject& owner, int32_t branchIdx);
  BM_Task* GetStageTask(const Engine::SceneObject& owner) const;
  BM_Task* TryGetOrderTaskFromStage(const Engine::SceneObject& owner) const;
  BM_Task* GetOrderTaskFromStage(const Engine::SceneObject& owner) const {
    return TryGetOrderTaskFromStage(owner);
  }
  BM_Task* GetWaitTaskFromStage(const Engine::SceneObject& owner) const;
  // Shared forms, for callers that hand the task on to holders that keep it
  // (the level manager's order pools).
  std::shared_ptr<BM_Task> GetStageTaskShared(const Engine::SceneObject& owner) const;
  std::shared_ptr<BM_Task> TryGetOrderTaskSharedFromStage(const Engine::SceneObject& owner) const;

 protected:
  void OnCreated() override;
  void ClearBeforeDespawn() override;

 private:
  using StagesMap = std::map<std::string, StagePtr>;

  CS_LoadItem& Require(const Engine::SceneObject& owner) const;
  CS_LoadItem* FindByStage(std::string_view stageName) const;
  void OnStagesAdded(const StagesMap& stages);
  void OnStagesRemoved(const StagesMap& stages);
  void AddItem(const std::string& key, const StagePtr& stage);
  // The item's stage completing tears the item down (and is remembered).
  void FollowCompletion(GameModels::BM_NarrativeStage& stage, CS_LoadItem& item);
  bool IsStageCompleted(GameModels::BM_NarrativeStage& stage);
  void MarkStageCutsceneToRemove(const GameModels::BM_NarrativeStage& stage, bool tryStartDispose);
  bool HasWaitingAddedStages() const;
  void TryDisposeNotActualCutscenes();
  void OnItemDestroyed(CS_LoadItem* item);
  void UpdateStatuses();
  void UpdateStagesBlockedElementsStatus();
  bool AllPrepared() const;
  void DisposeItems();

  EventedProperty<ICS_Manager, bool> isPrepareCompleted{false, this};
  std::vector<ItemPtr> stagesCutscenes;
  std::vector<ItemPtr> stagesCutscenesToDispose;
  EventedProperty<ICS_Manager, bool> isInputLimited_Scene{false, this};
  EventedProperty<ICS_Manager, bool> isInputLimited_Ui{false, this};
  EventedProperty<ICS_Manager, bool> isInputLimited_Camera{false, this};
  // The tasks the stages completed with, while they live.
  std::vector<WeakRef<BM_Task>> completedTasks;
  // The stages dictionary followed, and the subscriptions to it.
  WeakRef<GameModels::BM_Narrative> narrativeRef;
  WeakCallbacksStorage managerCallbacks;
};

}  // namespace CoreGame
