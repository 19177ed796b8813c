/*
 * Connects the orders and wait tasks of a cutscene stage with the characters and HUD of the level.
 * One action gives a task to a character and follows it to its end, two put the stage's order into
 * a pool until a character takes it, one shows a waiting element, and one reads out ingredients.
 * Several of them keep listening after they finish, so events can arrive while the machine is
 * already in a later state. What an action left in the level, such as a pool entry or a quest, is
 * taken back on re-entry and on disposal.
 */
#include "view/cutscenes/actions/orders/CS_StageOrderActions.h"

#include <exception>

#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_recipe_types.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_CombinedTaskGroups.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/motion/BM_AITypes.h"
#include "view/cutscenes/actions/story/CS_StoryQuests.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/hud/UI_InteractionElement_Wait.h"
#include "view/world/ui/IUI_CharacterHUD.h"

namespace CoreGame {

namespace {

using GameModels::Base::Tasks::BM_Task;

GameModels::BM_SubTask_Order* FirstOrder(BM_Task& task) {
  return task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
}

// The common prefix of this file's log lines, which leads a reader from a message to the state and
// action that wrote it.
std::string Where(const CS_Action& action) {
  return "State '" + action.StateName() + "', action " + std::string(action.TypeName());
}

}  // namespace

// ---- character order ----

void CS_CharacterMountOrder::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("completeOrderEvent", completeOrderEvent);
  visitor.Field("taskGoneEvent", taskGoneEvent);
  visitor.Field("portionAddedEvent", portionAddedEvent);
  visitor.Field("seasonIndex", seasonIndex);
  visitor.Field("questDetailsId", questDetailsId);
  visitor.Field("useEatingPlace", useEatingPlace);
  visitor.Field("targetObject", targetObject);
  visitor.Field("usePointName", usePointName);
  visitor.Field("isInstant", isInstant);
  visitor.Field("tasksGroupTypeId", tasksGroupTypeId);
  visitor.Field("tasksEntryTypeId", tasksEntryTypeId);
  visitor.Field("resultInteractionObject", resultInteractionObject);
  visitor.Field("preferredMoveType", preferredMoveType);
}

std::optional<std::string> CS_CharacterMountOrder::Validate() const {
  if (characterObject.IsNone())
    return std::string("'characterObject' is null.");
  // An entry is looked up inside its group. Without this check ChooseTask would see the empty
  // group, take the stage's own task and silently ignore the entry.
  if (IsNullOrNone(tasksGroupTypeId) && !IsNullOrNone(tasksEntryTypeId))
    return std::string("'tasksGroupTypeId' is empty when 'tasksEntryTypeId' is not");
  return std::nullopt;
}

// Picks the task by how much is configured: no group gives the stage's task, a group alone gives
// its best available task, and a group with an entry gives the best of that entry. An unknown
// group or entry fails the check, while a known one with nothing available may give null, which
// OnEnterImpl handles.
std::shared_ptr<BM_Task> CS_CharacterMountOrder::ChooseTask() const {
  const std::string& groupId = tasksGroupTypeId.Get();
  if (groupId.empty())
    return CS_Manager::Instance().GetStageTaskShared(Owner());
  GameModels::Base::Tasks::BM_CombinedTaskGroup* group =
      GameModels::GameModelsRoot::BaseRoot().Tasks().TasksGroups().TryFind(groupId);
  ErrorChecker().IsNotNull(group);
  const std::string& entryId = tasksEntryTypeId.Get();
  if (entryId.empty())
    return group->BestAvailableTask().Value();
  GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* entry = group->TryFindTasksEntry(entryId);
  ErrorChecker().IsNotNull(entry);
  return entry->BestAvailableTask().Value();
}

void CS_CharacterMountOrder::OnEnterImpl() {
  // A state can be entered again, so listeners, quest and portion records of the previous run go
  // first. Otherwise an old task could still send events for the new one.
  WeakCallbacks().Clear();
  endCallbacks.Clear();
  RemoveQuest();
  portions.clear();
  completedAtEnd = false;
  V_Character& view = RequireCharacter(characterObject);
  character = WeakRef<V_Character>(&view);
  const std::shared_ptr<BM_Task> task = ChooseTask();
  chosen = task;
  // With nothing to give, the machine leaves through taskGoneEvent. If that is not set the action
  // just finishes, so the state does not hang.
  if (task == nullptr) {
    if (!taskGoneEvent.empty())
      SendEvent(taskGoneEvent);
    else
      Finish();
    return;
  }
  if (!portionAddedEvent.empty())
    WatchPortions(task);
  // Subscribed before the task is handed over, so an end during the handover is noticed. The
  // separate endCallbacks lets OnAccomplished drop this listener without touching the ready and
  // portion callbacks.
  task->TaskAccomplishedEvent().AddListener(endCallbacks, [this](BM_Task*) { OnAccomplished(); });
  Engine::SceneObject* target = targetObject.Get();
  // Held weakly because OnReady may run much later, when the scene object can be gone.
  eatingTarget = WeakRef<Engine::SceneObject>(target);
  BM_LevelManager::Instance().GiveRealTaskToCharacter(
      view, task, true, WeakCallbacks().CreateDelegate<>([this] { OnReady(); }));
}

// Reports each progress step of the portions that are still open on entry. Portions already
// complete are left out, and those added to the order later are not watched.
void CS_CharacterMountOrder::WatchPortions(const std::shared_ptr<BM_Task>& task) {
  std::vector<GameModels::BM_SubTask_OrderPortion*> watched;
  for (GameModels::BM_SubTask_Order* order :
       task->TryFindSubTasks<GameModels::BM_SubTask_Order>(false))
    for (const auto& portion : order->OrderPortions().Elements())
      if (portion != nullptr && !portion->IsCompletedNow())
        watched.push_back(portion.get());
  // Sized before the first report, which comes during the subscription.
  portions.assign(watched.size(), PortionWatch());
  // The listeners outlive this call, and a shared pointer in them would keep the task alive after
  // the model dropped it.
  const std::weak_ptr<BM_Task> weakTask = task;
  for (size_t i = 0; i < watched.size(); ++i) {
    GameModels::BM_SubTask_OrderPortion* portion = watched[i];
    portion->ProgressValue().ChangeEvent().AddListener(
        WeakCallbacks(), [this, i, portion, weakTask](auto* progress) {
          PortionWatch& watch = portions[i];
          if (watch.done)
            return;
          // The step that completes a portion sends no portionAddedEvent: it marks the portion
          // done, and later reports for it stop at the test above.
          if (portion->IsCompletedNow()) {
            watch.done = true;
            return;
          }
          const std::shared_ptr<BM_Task> owner = weakTask.lock();
          if (owner == nullptr || owner->IsCompletedNow())
            return;
          // Filters repeated reports. If the last value was 1, another 1 sends nothing, while 2 is
          // stored and sends one event.
          if (progress->Value() == watch.previous)
            return;
          // Stored before sending, so a report of the same value raised while the event is handled
          // is not sent twice.
          watch.previous = progress->Value();
          SendEvent(portionAddedEvent);
        });
  }
}

// First half of the end: notes how the task ended, then holds the event back until the stage's
// load item is prepared. With no load item it goes straight on to OnPrepared.
void CS_CharacterMountOrder::OnAccomplished() {
  endCallbacks.Clear();
  const std::shared_ptr<BM_Task> task = chosen.lock();
  // Recorded now because the weak pointer may be empty by the time the item is prepared.
  completedAtEnd = task != nullptr && task->IsCompletedNow();
  CS_LoadItem* item = CS_Manager::IsAlive() ? CS_Manager::Instance().GetLoadItem(Owner()) : nullptr;
  if (item == nullptr) {
    OnPrepared();
    return;
  }
  item->IsPrepared().ChangeEvent().AddListener(endCallbacks, [this](auto* prepared) {
    if (prepared->Value())
      OnPrepared();
  });
}

void CS_CharacterMountOrder::OnPrepared() {
  // Cleared first so that another change of the prepared flag cannot send the end event a second
  // time.
  endCallbacks.Clear();
  // The task may have left the model since; its state at its end stands then.
  const std::shared_ptr<BM_Task> task = chosen.lock();
  const bool completed = task != nullptr ? task->IsCompletedNow() : completedAtEnd;
  // A task can end without being completed, for example when it is removed. That case leads to
  // taskGoneEvent.
  const std::string& event = completed ? completeOrderEvent : taskGoneEvent;
  if (!event.empty())
    SendEvent(event);
  RemoveQuest();
}

// Runs when the character has received the task, and does what needs both: the eat goal, the quest
// and the HUD result. If either is gone it logs the reason and still finishes, so the cutscene
// goes on.
void CS_CharacterMountOrder::OnReady() {
  V_Character* view = character.Target();
  const std::shared_ptr<BM_Task> task = chosen.lock();
  if (view == nullptr || task == nullptr) {
    Log(view == nullptr ? "the character is gone before its order was ready"
                        : "the task is gone before the character was ready");
  } else {
    if (useEatingPlace.Get()) {
      // A task of a group need not carry an order: the character gets no
      // eat goal then, and the cutscene goes on.
      if (GameModels::BM_SubTask_Order* order = FirstOrder(*task)) {
        Engine::SceneObject* target = eatingTarget.Target();
        // An empty name is turned into nullopt, so that "no point chosen" is not taken for a point
        // with an empty name.
        const std::string& point = usePointName.Get();
        BM_LevelManager::Instance().CreateGoal_Eat(
            isInstant.Get(), RequireAi(*view), *order,
            target != nullptr ? target->GetComponent<BM_InteractionObject>() : nullptr,
            point.empty() ? std::nullopt : std::optional<std::string>(point),
            preferredMoveType.As<eMovementType>());
      } else {
        Log("the task " + std::to_string(task->TaskInvId()) +
            " has no order sub-task to eat; no eat goal is made");
      }
    }
    const std::string& quest = questDetailsId.Get();
    // A questId of 0 means that none is held, so a repeated ready call does not add a second
    // quest.
    if (!quest.empty() && questId == 0) {
      const std::optional<int32_t> added = AddCharacterQuest(seasonIndex.Get(), quest, *view);
      if (!added) {
        Log("no story season " + std::to_string(seasonIndex.Get()) + " for the quest '" + quest +
            "'");
      } else {
        // Season and id are kept as a pair because RemoveQuest needs both, and seasonIndex may
        // have changed by then.
        questSeason = seasonIndex.Get();
        questId = *added;
      }
    }
    if (!IsNone(resultInteractionObject)) {
      IUI_CharacterHUD* hud = view->Hud();
      resultInteractionObject.Set(hud != nullptr ? &hud->SceneNode() : nullptr);
    }
  }
  // Last, so the outputs are set before the machine moves on. The portion or end events may
  // already have left the state, hence the test.
  if (IsEntered() && !IsFinished())
    Finish();
}

void CS_CharacterMountOrder::Log(const std::string& what) const {
  CS_Manager::Logger().Error(Where(*this) + ": " + what + ".");
}

// Called on entry, after the end event and on disposal, so it also runs when no quest is held.
// Resetting the id lets the next OnReady add one.
void CS_CharacterMountOrder::RemoveQuest() {
  RemoveCharacterQuest(questSeason, questId);
  questId = 0;
}

void CS_CharacterMountOrder::OnDispose() {
  CS_CharacterActionBase::OnDispose();
  endCallbacks.Clear();
  RemoveQuest();
}

// ---- pools ----

void CS_AddOrder_ToFirstPriorityPool::OnEnterImpl() {
  // Drops the entry of an earlier run, so one action has at most one order in the pool. Without it
  // the old key would be overwritten and its order could no longer be removed.
  Withdraw();
  std::shared_ptr<BM_Task> task = CS_Manager::Instance().TryGetOrderTaskSharedFromStage(Owner());
  ErrorChecker().IsNotNull(task);
  // The action finishes right after this, so the callback normally reports a character to a
  // machine that has moved on. It sets the result before sending the event, for the receiving
  // state to read.
  key = BM_LevelManager::Instance().AddFirstPriorityCustomOrder(
      std::move(task), orderPriority.Get(),
      WeakCallbacks().CreateDelegate<IV_Character*>([this](IV_Character* given) {
        if (!IsNone(resultCharacterObject))
          resultCharacterObject.Set(given != nullptr ? &given->SceneNode() : nullptr);
        if (!orderGivenToCharacterEvent.empty())
          SendEvent(orderGivenToCharacterEvent);
      }));
  Finish();
}

void CS_AddOrder_ToFirstPriorityPool::Withdraw() {
  // The level may be torn down before the cutscene. The key is then simply forgotten, as the pool
  // went with its manager.
  if (key && BM_LevelManager::IsAlive())
    BM_LevelManager::Instance().RemoveFirstPriorityCustomOrder(key);
  key.reset();
}

void CS_AddOrder_ToFirstPriorityPool::OnDispose() {
  CS_Action::OnDispose();
  Withdraw();
}

std::optional<std::string> CS_AddOrder_ToRecipientPool::Validate() const {
  if (targetCharacterObject.IsNone())
    return std::string("'targetCharacterObject' is null.");
  return std::nullopt;
}

void CS_AddOrder_ToRecipientPool::OnEnterImpl() {
  Withdraw();
  Engine::SceneObject* object = targetCharacterObject.Get();
  ErrorChecker().IsNotNull(object);
  V_Character* recipient = object->GetComponent<V_Character>();
  ErrorChecker().IsNotNull(recipient);
  std::shared_ptr<BM_Task> task = CS_Manager::Instance().TryGetOrderTaskSharedFromStage(Owner());
  ErrorChecker().IsNotNull(task);
  // A copy of the id, because withdrawing needs it later, when the character itself may no longer
  // exist.
  const std::string uid = recipient->InstanceUid();
  key = BM_LevelManager::Instance().AddCharacterSpecificOrder(
      uid, std::move(task), WeakCallbacks().CreateDelegate<IV_Character*>([this](IV_Character*) {
        if (!orderGivenToCharacterEvent.empty())
          SendEvent(orderGivenToCharacterEvent);
      }));
  // Belongs with the key: Withdraw passes both, and clears both, so one must not be changed
  // without the other.
  characterId = uid;
  Finish();
}

void CS_AddOrder_ToRecipientPool::Withdraw() {
  if (key && BM_LevelManager::IsAlive())
    BM_LevelManager::Instance().RemoveCharacterSpecificOrder(characterId, key);
  key.reset();
  characterId.clear();
}

void CS_AddOrder_ToRecipientPool::OnDispose() {
  CS_Action::OnDispose();
  Withdraw();
}

// ---- wait task ----

std::string CS_MountWaitTask::HudTag() {
  return std::string(cHudTagPrefix) + "_" + cHudTagKind;
}

// Watches the stage's wait task and, with spawnUi, hangs a waiting element on the holder. The
// action then finishes when the HUD is in place or has failed, while completeOrderEvent can still
// come afterwards.
void CS_MountWaitTask::OnEnterImpl() {
  WeakCallbacks().Clear();
  BM_Task* task = CS_Manager::Instance().GetWaitTaskFromStage(Owner());
  if (task == nullptr)
    throw NullReferenceException("The stage's wait task (" + Where(*this) + ")");
  // Subscribed before the spawnUi branch, so completion is reported with or without the HUD, and
  // also if the HUD fails to load.
  task->IsCompleted().ChangeEvent().AddListener(
      WeakCallbacks(), [this](IEventedProperty<BM_Task, bool>* completed) {
        if (completed->Value() && !completeOrderEvent.empty())
          SendEvent(completeOrderEvent);
      });
  if (!spawnUi) {
    if (IsEntered() && !IsFinished())
      Finish();
    return;
  }
  Engine::SceneObject* parent = holder.Get();
  ErrorChecker().IsNotNull(parent);
  holderObject = WeakRef<Engine::SceneObject>(parent);
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  // A missing accessor or missing prefabs both lead to an empty path, so one test below covers
  // them and an unset entry.
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  const std::string path = prefabs != nullptr ? prefabs->prefab_hud_customtask() : std::string();
  if (path.empty()) {
    Fail("no 'prefab_hud_customTask' in the global prefabs");
    return;
  }
  if (!Engine::Resources::IsSafePath(path)) {
    Fail("the path '" + path + "' of 'prefab_hud_customTask' is refused");
    return;
  }
  // A load that throws becomes a logged failure and a finished action; left alone, the exception
  // would leave OnEnterImpl.
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        path, WeakCallbacks().CreateDelegate<Engine::SceneObject*>(
                  [this](Engine::SceneObject* instance) { OnLoaded(instance); }));
  } catch (const std::exception& e) {
    Fail(std::string("the custom-task HUD did not load (") + e.what() + ")");
  }
}

void CS_MountWaitTask::OnLoaded(Engine::SceneObject* instance) {
  if (instance == nullptr) {
    Fail("the custom-task HUD did not load");
    return;
  }
  Engine::SceneObject* parent = holderObject.Target();
  // Looked up again instead of captured, since the stage or its task may have gone while the
  // prefab loaded.
  BM_Task* task =
      CS_Manager::IsAlive() ? CS_Manager::Instance().GetWaitTaskFromStage(Owner()) : nullptr;
  if (parent == nullptr || task == nullptr) {
    // The instance has no parent yet, so nothing else would remove it; it must be destroyed before
    // giving up.
    BaseUtils::Destroy(instance);
    Fail(parent == nullptr ? "the holder is gone" : "the stage's wait task is gone");
    return;
  }
  auto& element = instance->AddComponent<UI_InteractionElement_Wait>();
  // The element is bound to its task and holder before it joins the holder's tree, and gets its
  // tag last, so a search by HudTag finds it fully set up.
  element.Init(*task, parent->GetTransform());
  instance->SetParent(parent, false);
  element.RegisterDynamicGameTag({HudTag()});
  if (IsEntered() && !IsFinished())
    Finish();
}

// Ends the action after a HUD problem: the reason is logged and the state goes on without the
// element.
void CS_MountWaitTask::Fail(const std::string& why) {
  CS_Manager::Logger().Error(Where(*this) + ": " + why + ".");
  if (IsEntered() && !IsFinished())
    Finish();
}

// ---- ingredients ----

void CS_GetStageOrderIngredients::OnEnterImpl() {
  BM_Task* task = CS_Manager::Instance().TryGetOrderTaskFromStage(Owner());
  ErrorChecker().IsNotNull(task);
  GameModels::BM_SubTask_Order* order = FirstOrder(*task);
  ErrorChecker().IsNotNull(order);
  const auto& all = order->OrderPortions().Elements();
  // Only the first portion of the first order is read, so an order for two dishes gives the
  // ingredients of the first.
  GameModels::BM_SubTask_OrderPortion* portion = all.empty() ? nullptr : all.front().get();
  ErrorChecker().IsNotNull(portion);
  // The portion names the dish, not the recipe, so the recipe is found backwards from its result.
  const GameModels::BM_Recipe* recipe =
      GameModels::GameModelsRoot::BaseRoot().Productions().TryFindRecipeByResult(
          portion->EntryTypeId());
  ErrorChecker().IsNotNull(recipe);
  // With no list bound there is nowhere to write, and the action just finishes.
  if (auto* out = result.Get()) {
    const auto& ids = recipe->StaticData().tokentypeids();
    // Replaces the list's contents, so ingredients of an earlier run do not pile up.
    out->assign(ids.begin(), ids.end());
  }
  Finish();
}

}  // namespace CoreGame
