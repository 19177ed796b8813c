/*
 * Keeps a list of load items in step with the model's stages. Prepare subscribes to the stages
 * dictionary; added batches create items through AddItem, while completion and removal queue items
 * in stagesCutscenesToDispose. A queued item stays in stagesCutscenes until OnItemDestroyed hears
 * from it, so it still counts in the statuses meanwhile. Callbacks may re-enter these methods,
 * which is why batches and lists are copied or moved out before they are walked.
 */
#include "view/cutscenes/runtime/CS_Manager.h"

#include <algorithm>
#include <span>

#include "client_view_data/view_data_narrative.pb.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_Task.h"
#include "schemas/view_rules/NarrativeDetails.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/cutscenes/runtime/CS_Constants.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {

namespace {

using Details = client_view_data::ViewData_NarrativeStage_GameStateDetails;

ViewRules::CombinedGameState Combine(const std::vector<const Details*>& details) {
  return ViewRules::CombineGameStateDetails(std::span<const Details* const>(details));
}

}  // namespace

CS_Manager::CS_Manager() = default;

CS_Manager::~CS_Manager() {
  ICS_Manager::KillLifeToken();
}

ILog& CS_Manager::Logger() {
  static const auto log = LogManager::GetLogger("CS_Manager");
  return *log;
}

void CS_Manager::OnCreated() {
  GameBehaviour::OnCreated();
  // Machines placed under the manager by hand never run in the game.
  Engine::SceneObject& self = GetSceneObject();
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    Engine::SceneObject& child = self.Child(i);
    if (!child.ActiveSelf())
      continue;
    std::vector<Engine::Fsm::StateMachine*> machines;
    Engine::Fsm::StateMachine::MachinesOn(child, machines);
    // A child without machines stays active; one with machines has them all stopped before it is
    // switched off itself.
    if (machines.empty())
      continue;
    for (Engine::Fsm::StateMachine* machine : machines)
      machine->Stop();
    child.SetActive(false);
  }
}

// A null link on the way to the narrative throws, but only after the earlier subscriptions and
// items are gone.
void CS_Manager::Prepare() {
  // A reload brings a new model: the earlier model's stages go first.
  managerCallbacks.Clear();
  DisposeItems();
  GameModels::GameModelsRoot* models = GameModels::GameModelsRoot::Instance();
  GameModels::BM_Root* root = models != nullptr ? models->BaseModelRoot().Value().get() : nullptr;
  GameModels::BM_Narrative* narrative = root != nullptr ? root->Narrative() : nullptr;
  if (narrative == nullptr)
    throw NullReferenceException("CS_Manager.Prepare: the game model has no narrative.");
  // Held weakly, so the manager does not keep a replaced model alive; later readers must handle a
  // null target.
  narrativeRef = WeakRef<GameModels::BM_Narrative>(narrative);
  auto& stages = narrative->NarrativeStages();
  stages.AddedEvent().AddListener(managerCallbacks,
                                  {this, [this](const StagesMap& added) { OnStagesAdded(added); }});
  stages.RemoveEvent().AddListener(
      managerCallbacks, {this, [this](const StagesMap& removed) { OnStagesRemoved(removed); }});
  isPrepareCompleted.SetValue(stagesCutscenes.empty() || AllPrepared());
}

// Also finds items queued for destruction, because they stay listed until they report back. This
// keeps a re-added stage from getting a second item beside its old one.
CS_LoadItem* CS_Manager::FindByStage(std::string_view stageName) const {
  for (const ItemPtr& item : stagesCutscenes)
    if (item->StageName == stageName)
      return item.get();
  return nullptr;
}

// The item is listed before Init so that whatever Init sets off can already find it. The callback
// retries waiting destructions, since this item's load may be what the queue is held up by.
void CS_Manager::AddItem(const std::string& key, const StagePtr& stage) {
  auto item = std::make_shared<CS_LoadItem>(key, stage);
  stagesCutscenes.push_back(item);
  item->Init(WeakDelegate<>(managerCallbacks, {this, [this] { TryDisposeNotActualCutscenes(); }}));
}

void CS_Manager::OnStagesAdded(const StagesMap& stages) {
  // The batch may be emptied by what the loading sets off.
  const StagesMap batch = stages;
  for (const auto& [key, stage] : batch) {
    if (stage == nullptr)
      continue;
    if (FindByStage(key) == nullptr)
      AddItem(key, stage);
    // Looked up afresh because the loading may already have taken the item off the list. For a
    // re-added stage this is the old item, and the completion listener lives with it.
    if (CS_LoadItem* item = FindByStage(key))
      FollowCompletion(*stage, *item);
  }
  // The added stages have their items now. A destruction that waited for
  // them starts here too when none of them needed a new item (a stage
  // re-added under its old item), since no load would retry it.
  if (!stagesCutscenesToDispose.empty())
    TryDisposeNotActualCutscenes();
  UpdateStatuses();
}

void CS_Manager::FollowCompletion(GameModels::BM_NarrativeStage& stage, CS_LoadItem& item) {
  stage.StageCompletedEvent().AddListener(
      item.WeakCallbacks(), {this, [this](GameModels::BM_NarrativeStage* completed) {
                               if (completed == nullptr)
                                 return;
                               // Remembered before the teardown starts, since the teardown may
                               // lead to OnItemDestroyed, which consults this list through
                               // IsStageCompleted.
                               if (BM_Task* task = completed->StageTask().Value().get())
                                 completedTasks.emplace_back(task);
                               MarkStageCutsceneToRemove(*completed, true);
                             }});
}

// Asks the task itself first, then the tasks remembered at completion. If a stage completed with
// task T, the answer stays true while it holds T, even if T no longer reports completion; once it
// holds another task, the record of T no longer matters.
bool CS_Manager::IsStageCompleted(GameModels::BM_NarrativeStage& stage) {
  BM_Task* task = stage.StageTask().Value().get();
  if (task == nullptr)
    return false;
  if (task->IsCompletedNow())
    return true;
  // A task that left the model is no stage's any more.
  std::erase_if(completedTasks, [](const WeakRef<BM_Task>& done) { return !done.IsAlive(); });
  return std::any_of(completedTasks.begin(), completedTasks.end(),
                     [task](const WeakRef<BM_Task>& done) { return done.Target() == task; });
}

// The false argument keeps each call from starting destruction, so the whole batch is queued
// first. With A and B removed together, B is queued before A's destruction can begin.
void CS_Manager::OnStagesRemoved(const StagesMap& stages) {
  const StagesMap batch = stages;
  for (const auto& [key, stage] : batch)
    if (stage != nullptr)
      MarkStageCutsceneToRemove(*stage, false);
  if (!HasWaitingAddedStages())
    TryDisposeNotActualCutscenes();
  UpdateStatuses();
}

// With the model gone there is nothing to wait for, so destruction may go ahead.
bool CS_Manager::HasWaitingAddedStages() const {
  GameModels::BM_Narrative* narrative = narrativeRef.Target();
  return narrative != nullptr && narrative->NarrativeStages().IsHaveAddedElements();
}

// Items are named by dictionary key but matched here by StageTypeId, so the two must agree for a
// stage to find its item. A stage without an item queues nothing.
void CS_Manager::MarkStageCutsceneToRemove(const GameModels::BM_NarrativeStage& stage,
                                           bool tryStartDispose) {
  for (const ItemPtr& item : stagesCutscenes) {
    if (item->StageName != stage.StageTypeId())
      continue;
    item->PrepareToDestroy();
    stagesCutscenesToDispose.push_back(item);
    break;
  }
  if (tryStartDispose && !HasWaitingAddedStages())
    TryDisposeNotActualCutscenes();
}

// All or nothing: if A has its main machine and B does not, neither is destroyed yet. B's load
// calls this method again through the callback given to Init.
void CS_Manager::TryDisposeNotActualCutscenes() {
  if (std::any_of(stagesCutscenesToDispose.begin(), stagesCutscenesToDispose.end(),
                  [](const ItemPtr& item) { return !item->IsMainCutsceneLoaded; }))
    return;
  // Taken out before the loop, because a destruction can report back at once and reach code that
  // queues more. A moved-from vector has no guaranteed content, hence the explicit clear.
  const std::vector<ItemPtr> queued = std::move(stagesCutscenesToDispose);
  stagesCutscenesToDispose.clear();
  for (const ItemPtr& item : queued)
    item->StartDestroy(WeakDelegate<CS_LoadItem*>(
        item->WeakCallbacks(), {this, [this](CS_LoadItem* gone) { OnItemDestroyed(gone); }}));
}

// Example: an item was made for stage S1, which was then removed and re-added as a new object S2
// under the same key. S2 got no item while the old one lived; unless completed, it gets one now. A
// report from an item no longer listed is ignored.
void CS_Manager::OnItemDestroyed(CS_LoadItem* item) {
  auto it = std::find_if(stagesCutscenes.begin(), stagesCutscenes.end(),
                         [item](const ItemPtr& p) { return p.get() == item; });
  if (it == stagesCutscenes.end())
    return;
  // Kept until its own report has unwound.
  const ItemPtr gone = *it;
  // Erased before the scan below, otherwise FindByStage would still find this item and the
  // re-added stage would be passed over.
  stagesCutscenes.erase(it);
  // A stage re-added while the old item lived is in the model without an
  // item: it gets one now. The stage the item was made for does not, nor a
  // completed stage whose task the model still holds: it has played.
  if (GameModels::BM_Narrative* narrative = narrativeRef.Target()) {
    const StagesMap current = narrative->NarrativeStages().Elements();
    for (const auto& [key, stage] : current) {
      if (stage == nullptr || stage == gone->GameModel || FindByStage(key) != nullptr ||
          IsStageCompleted(*stage))
        continue;
      AddItem(key, stage);
      if (CS_LoadItem* added = FindByStage(key))
        FollowCompletion(*stage, *added);
    }
  }
  // Needed even when no item was added, because the departed item's limits no longer apply.
  UpdateStatuses();
}

bool CS_Manager::AllPrepared() const {
  return std::all_of(stagesCutscenes.begin(), stagesCutscenes.end(),
                     [](const ItemPtr& item) { return item->IsPrepared().Value(); });
}

// Reads each item's stage without a null check, which holds because both callers of AddItem skip
// null stages.
void CS_Manager::UpdateStatuses() {
  std::vector<const Details*> held;
  held.reserve(stagesCutscenes.size());
  for (const ItemPtr& item : stagesCutscenes)
    held.push_back(&item->GameModel->GameStateDetails());
  const ViewRules::CombinedGameState limits = Combine(held);
  if (CS_GlobalGameState* state = CS_GlobalGameState::Instance()) {
    state->Update_IsEditEnvObjectsDisabled(limits.IsEditEnvObjectsDisabled);
    state->Update_IsEditEnvObjectsMovementDisabled(limits.IsEditEnvObjectsMovementDisabled);
  }
  isInputLimited_Scene.SetValue(limits.IsInputLimitedScene);
  isInputLimited_Ui.SetValue(limits.IsInputLimitedUi);
  isInputLimited_Camera.SetValue(limits.IsInputLimitedCamera);
  UpdateStagesBlockedElementsStatus();
  // Set last, so that a listener woken by completion reads limits that are already current.
  isPrepareCompleted.SetValue(AllPrepared());
}

// Walks the model's stages rather than the items, so a stage blocks its characters and tags even
// while it has no item.
void CS_Manager::UpdateStagesBlockedElementsStatus() {
  std::vector<const Details*> all;
  if (GameModels::BM_Narrative* narrative = narrativeRef.Target())
    for (const auto& [key, stage] : narrative->NarrativeStages().Elements())
      if (stage != nullptr)
        all.push_back(&stage->GameStateDetails());
  const ViewRules::CombinedGameState blocked = Combine(all);
  if (BM_LevelManager::IsAlive())
    if (BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner())
      spawner->UpdateCharacterBlockStatus(blocked.BlockedCharacters);
  if (UI_Manager::IsAlive())
    UI_Manager::Instance().UpdateBlockedUiTags(blocked.BlockedUiTags);
}

CS_LoadItem* CS_Manager::TryGetLoadItem(const Engine::SceneObject& owner) const {
  for (const ItemPtr& item : stagesCutscenes)
    if (item->HasMachineOn(owner))
      return item.get();
  return nullptr;
}

CS_LoadItem& CS_Manager::Require(const Engine::SceneObject& owner) const {
  CS_LoadItem* item = TryGetLoadItem(owner);
  if (item == nullptr)
    throw InvalidOperationException("CS_Manager: '" + owner.Name() +
                                    "' carries no state machine of a narrative stage.");
  return *item;
}

// Two different outcomes: an owner without an item throws, while an item whose main machine is
// absent gives null.
Engine::SceneObject* CS_Manager::GetMainFsmObj(const Engine::SceneObject& owner) const {
  Engine::Fsm::StateMachine* main = Require(owner).MainFsmObj.Target();
  return main != nullptr ? &main->GetSceneObject() : nullptr;
}

void CS_Manager::LoadFsm(const Engine::SceneObject& owner,
                         std::string_view fsmName,
                         CS_LoadItem::LoadedCallback loadedCallback) {
  Require(owner).AddCutsceneObject(fsmName, std::move(loadedCallback));
}

// Needs no owner, as each item is offered the machine. The loop runs over a copied list, whose
// shared pointers keep the items alive if a removal changes the original.
void CS_Manager::RemoveFsm(const Engine::Fsm::StateMachine& stateMachine) {
  for (const ItemPtr& item : std::vector<ItemPtr>(stagesCutscenes))
    item->RemoveCutsceneObject(&stateMachine);
}

void CS_Manager::RegisterFsmResource(const Engine::SceneObject& owner, Engine::SceneObject& obj) {
  Require(owner).RegisterFsmResource(owner, obj);
}

void CS_Manager::UnregisterFsmResource(const Engine::SceneObject& owner,
                                       const Engine::SceneObject& obj) {
  Require(owner).UnregisterFsmResource(owner, obj);
}

// One item is not enough: with two items and one prepared, the property stays false until the
// second is prepared too.
void CS_Manager::CompletePrepare(const Engine::SceneObject& owner) {
  Require(owner).CompletePrepare();
  isPrepareCompleted.SetValue(AllPrepared());
}

void CS_Manager::CompleteStage(const Engine::SceneObject& owner, int32_t branchIdx) {
  Require(owner).Complete(branchIdx);
}

CS_Manager::BM_Task* CS_Manager::GetStageTask(const Engine::SceneObject& owner) const {
  return Require(owner).GetTask();
}

CS_Manager::BM_Task* CS_Manager::TryGetOrderTaskFromStage(const Engine::SceneObject& owner) const {
  return Require(owner).TryGetOrderTask();
}

CS_Manager::BM_Task* CS_Manager::GetWaitTaskFromStage(const Engine::SceneObject& owner) const {
  return Require(owner).TryGetWaitTask();
}

std::shared_ptr<CS_Manager::BM_Task> CS_Manager::GetStageTaskShared(
    const Engine::SceneObject& owner) const {
  return Require(owner).GetTaskShared();
}

// The raw lookup only decides whether the stage's task is an order; what is handed out is the
// stage's shared task, so the caller becomes a co-owner.
std::shared_ptr<CS_Manager::BM_Task> CS_Manager::TryGetOrderTaskSharedFromStage(
    const Engine::SceneObject& owner) const {
  const CS_LoadItem& item = Require(owner);
  return item.TryGetOrderTask() != nullptr ? item.GetTaskShared() : nullptr;
}

// The lists are emptied before the items are disposed, so a callback during Dispose meets an empty
// manager and OnItemDestroyed returns early.
void CS_Manager::DisposeItems() {
  std::vector<ItemPtr> items = std::move(stagesCutscenes);
  stagesCutscenes.clear();
  stagesCutscenesToDispose.clear();
  completedTasks.clear();
  for (const ItemPtr& item : items)
    item->Dispose();
}

// Subscriptions go first, so that disposing the items cannot bring in new ones through the
// dictionary's events.
void CS_Manager::ClearBeforeDespawn() {
  GameBehaviour::ClearBeforeDespawn();
  managerCallbacks.Clear();
  DisposeItems();
  // The global belongs to the machine system, not to this manager, so a priority left there is put
  // back to 0; a missing system or global is passed over.
  if (Engine::Fsm::MachineSystem* machines = Engine::Fsm::MachineSystem::Current())
    if (auto priority =
            machines->Globals().FindInt(CS_Constants::cAttentionQueuePriorityGlobalName))
      priority.Set(0);
}

}  // namespace CoreGame
