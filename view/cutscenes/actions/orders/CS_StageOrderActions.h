#pragma once
// The actions that bind the stage's order or wait task to the world:
// - CS_CharacterMountOrder: hands a real order to `characterObject` and
//   follows it. The task is the stage task, or the best available task of
//   the group `tasksGroupTypeId` (of its entry `tasksEntryTypeId` when set).
//   No task: `taskGoneEvent` when set, else it finishes; nothing more.
//   With `portionAddedEvent`, each progress change of an unfinished portion
//   of the task's orders sends it (a portion already started: at entry),
//   until the whole task is completed. When the task is accomplished and the
//   stage's load item is prepared again, `completeOrderEvent` (completed) or
//   `taskGoneEvent` (not) is sent, and its quest goes. When the character is
//   ready with the task: with `useEatingPlace` it gets a goal to eat the
//   task's first order sub-task at `targetObject` (forced when
//   `isInstant`); a task without one is logged, no goal is made, and the
//   action still finishes. With `questDetailsId`, a quest on the season
//   `seasonIndex` points at the character until the order ends or the
//   machine does. `resultInteractionObject` gets the character's HUD.
// - CS_AddOrder_ToFirstPriorityPool / CS_AddOrder_ToRecipientPool: put the
//   stage's order task into the pool customers take first (by
//   `orderPriority`), or the pool of `targetCharacterObject` alone; finish at
//   once. When a character takes it, `resultCharacterObject` gets it and
//   `orderGivenToCharacterEvent` is sent. A next entry and the machine's end
//   withdraw the registration.
// - CS_MountWaitTask: `completeOrderEvent` at entry when the stage's wait
//   task is already completed and each time it turns completed. With
//   `spawnUi` the custom-task HUD is loaded under `holder` with a waiting
//   bubble for the task, tagged "UI_InteractionHud__Wait"; it is no resource
//   of the machine. Finishes at once, or once the HUD is placed.
// - CS_GetStageOrderIngredients: `result` gets the ingredient ids of the
//   recipe of the first portion of the stage's first order sub-task.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/fsm/Parameters.h"
#include "engine/scene/SceneObject.h"
#include "view/cutscenes/actions/characters/CS_CharacterAiActions.h"
#include "view/world/environment/V_Character.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class CS_CharacterMountOrder final : public CS_CharacterActionBase {
 public:
  using BM_Task = GameModels::Base::Tasks::BM_Task;

  CS_CharacterMountOrder() = default;
  CS_CharacterMountOrder(const CS_CharacterMountOrder& other)
      : CS_CharacterActionBase(other),
        characterObject(other.characterObject),
        completeOrderEvent(other.completeOrderEvent),
        taskGoneEvent(other.taskGoneEvent),
        portionAddedEvent(other.portionAddedEvent),
        seasonIndex(other.seasonIndex),
        questDetailsId(other.questDetailsId),
        useEatingPlace(other.useEatingPlace),
        targetObject(other.targetObject),
        usePointName(other.usePointName),
        isInstant(other.isInstant),
        tasksGroupTypeId(other.tasksGroupTypeId),
        tasksEntryTypeId(other.tasksEntryTypeId),
        resultInteractionObject(other.resultInteractionObject),
        preferredMoveType(other.preferredMoveType) {}
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject;
  std::string completeOrderEvent;
  std::string taskGoneEvent;
  std::string portionAddedEvent;
  Engine::Fsm::IntParam seasonIndex{0};
  Engine::Fsm::StringParam questDetailsId{std::string()};
  Engine::Fsm::BoolParam useEatingPlace{true};
  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::StringParam usePointName{std::string()};
  Engine::Fsm::BoolParam isInstant{false};
  Engine::Fsm::StringParam tasksGroupTypeId{std::string()};
  Engine::Fsm::StringParam tasksEntryTypeId{std::string()};
  Engine::Fsm::ObjectParam resultInteractionObject{Engine::Fsm::kOutput};
  Engine::Fsm::EnumParam preferredMoveType{"eMovementType", "NotSpecified"};

  // The quest it added and still holds, 0 when none.
  int32_t QuestId() const { return questId; }

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  struct PortionWatch {
    uint32_t previous = 0;
    bool done = false;
  };

  std::shared_ptr<BM_Task> ChooseTask() const;
  void WatchPortions(const std::shared_ptr<BM_Task>& task);
  void OnAccomplished();
  void OnPrepared();
  void OnReady();
  void Log(const std::string& what) const;
  void RemoveQuest();

  WeakRef<V_Character> character;
  std::weak_ptr<BM_Task> chosen;
  WeakRef<Engine::SceneObject> eatingTarget;
  bool completedAtEnd = false;
  int32_t questId = 0;
  int32_t questSeason = 0;
  std::vector<PortionWatch> portions;
  WeakCallbacksStorage endCallbacks;
};

class CS_AddOrder_ToFirstPriorityPool final : public CS_Action {
 public:
  CS_AddOrder_ToFirstPriorityPool() = default;
  CS_AddOrder_ToFirstPriorityPool(const CS_AddOrder_ToFirstPriorityPool& other)
      : CS_Action(other),
        orderPriority(other.orderPriority),
        orderGivenToCharacterEvent(other.orderGivenToCharacterEvent),
        resultCharacterObject(other.resultCharacterObject) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("orderPriority", orderPriority);
    visitor.Field("orderGivenToCharacterEvent", orderGivenToCharacterEvent);
    visitor.Field("resultCharacterObject", resultCharacterObject);
  }

  Engine::Fsm::IntParam orderPriority{0};
  std::string orderGivenToCharacterEvent;
  Engine::Fsm::ObjectParam resultCharacterObject{Engine::Fsm::kOutput};

  bool IsRegistered() const { return key.has_value(); }

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void Withdraw();

  std::optional<std::string> key;
};

class CS_AddOrder_ToRecipientPool final : public CS_Action {
 public:
  CS_AddOrder_ToRecipientPool() = default;
  CS_AddOrder_ToRecipientPool(const CS_AddOrder_ToRecipientPool& other)
      : CS_Action(other),
        targetCharacterObject(other.targetCharacterObject),
        orderGivenToCharacterEvent(other.orderGivenToCharacterEvent) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetCharacterObject", targetCharacterObject);
    visitor.Field("orderGivenToCharacterEvent", orderGivenToCharacterEvent);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam targetCharacterObject;
  std::string orderGivenToCharacterEvent;

  bool IsRegistered() const { return key.has_value(); }

 protected:
  void OnEnterImpl() override;
  void OnDispose() override;

 private:
  void Withdraw();

  std::optional<std::string> key;
  std::string characterId;
};

class CS_MountWaitTask final : public CS_Action {
 public:
  static constexpr const char* cHudTagPrefix = "UI_InteractionHud_";
  static constexpr const char* cHudTagKind = "Wait";

  CS_MountWaitTask() = default;
  CS_MountWaitTask(const CS_MountWaitTask& other)
      : CS_Action(other),
        holder(other.holder),
        completeOrderEvent(other.completeOrderEvent),
        spawnUi(other.spawnUi) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("holder", holder);
    visitor.Field("completeOrderEvent", completeOrderEvent);
    visitor.Field("spawnUi", spawnUi);
  }

  // A machine names no scene object but through a variable: the holder is
  // an object parameter, its transform the parent.
  Engine::Fsm::ObjectParam holder;
  std::string completeOrderEvent;
  bool spawnUi = false;

  // "UI_InteractionHud__Wait".
  static std::string HudTag();

 protected:
  void OnEnterImpl() override;

 private:
  void OnLoaded(Engine::SceneObject* instance);
  void Fail(const std::string& why);

  WeakRef<Engine::SceneObject> holderObject;
};

class CS_GetStageOrderIngredients final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override { visitor.Field("result", result); }

  Engine::Fsm::ArrayParam result{Engine::Fsm::kOutput};

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
