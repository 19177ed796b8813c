/*
 * Drives the state machines of one stage from loading to teardown. Init and AddCutsceneObject load
 * them through Instantiate, and OnFsmLoaded adds an entry for each to loadedFsmObjects, the list
 * the other methods work on. CompletePrepare starts the watch that forwards sub-task readiness to
 * those machines. StartDestroy asks the checkers to finish, their reports empty the list, and
 * TryComplete then calls back and disposes the item. Calls out of the class can change the list or
 * release the item, so such loops run on copies and the teardown tests a weak self before it goes
 * on.
 */
#include "view/cutscenes/runtime/CS_LoadItem.h"

#include <algorithm>
#include <exception>

#include "client_view_data/view_data_narrative.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/fsm/StateMachine.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_Task.h"
#include "schemas/view_rules/NarrativeDetails.h"
#include "shell/resources/ResourceManager.h"
#include "view/cutscenes/runtime/CS_Constants.h"
#include "view/cutscenes/runtime/CS_DummyFsmLiveChecker.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

namespace {

using Engine::Fsm::StateMachine;

Engine::SceneObject* Parent() {
  return CS_Manager::IsAlive() ? &CS_Manager::Instance().GetSceneObject() : nullptr;
}

// The instance of the template at `path`, or null (logged) when the template
// cannot be loaded or carries no machine on its root.
Engine::SceneObject* Instantiate(const std::string& stageName,
                                 std::string_view path,
                                 WeakCallbacksStorage& storage) {
  Engine::SceneObject* made = nullptr;
  // The load is synchronous: the callback has run by the time LoadSync returns, so it can write to
  // the local by reference.
  try {
    CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
        path, storage, [&made](Engine::SceneObject* instance) { made = instance; }, Parent());
  } catch (const std::exception& e) {
    CS_Manager::Logger().ErrorFormat("Stage '{0}': the cutscene '{1}' cannot be loaded: {2}",
                                     {stageName, std::string(path), std::string(e.what())});
    return nullptr;
  }
  if (made == nullptr) {
    CS_Manager::Logger().ErrorFormat("Stage '{0}': the cutscene '{1}' cannot be loaded.",
                                     {stageName, std::string(path)});
    return nullptr;
  }
  if (made->GetComponent<StateMachine>() == nullptr) {
    CS_Manager::Logger().ErrorFormat("Stage '{0}': the cutscene '{1}' has no state machine.",
                                     {stageName, std::string(path)});
    // The instance already exists at this point, so it is removed before the caller falls back to
    // the dummy.
    BaseUtils::DestroyImmediate(made);
    return nullptr;
  }
  return made;
}

}  // namespace

CS_LoadItem::CS_LoadItem(std::string stageName,
                         std::shared_ptr<GameModels::BM_NarrativeStage> stageModel)
    : StageName(std::move(stageName)), GameModel(std::move(stageModel)) {}

CS_LoadItem::~CS_LoadItem() {
  KillLifeToken();
  // Does nothing after a finished StartDestroy; otherwise takes down what is left, without calling
  // the completion callback.
  Dispose();
}

const client_view_data::ViewData_NarrativeStage& CS_LoadItem::ClientStaticData() const {
  return GameModel->ClientStaticData();
}

void CS_LoadItem::Init(WeakDelegate<> loadedCallback) {
  // With a machine already loaded, a repeated call loads no second main one and just reports back.
  if (!loadedFsmObjects.empty()) {
    IsMainCutsceneLoaded = true;
    if (loadedCallback.IsAlive())
      loadedCallback.Invoke();
    return;
  }
  // Set by the callback inside AddCutsceneObject, which is why capturing a local by reference
  // works. It stays false when even the dummy fails, as OnFsmLoaded is then not reached.
  bool loaded = false;
  AddCutsceneObject(
      ViewRules::CutscenePath(ClientStaticData()),
      LoadedCallback(weakCallbacks, {this, [this, &loaded](StateMachine* machine, auto*) {
                                       loaded = true;
                                       MainFsmObj = WeakRef<StateMachine>(machine);
                                     }}));
  if (isDisposed)
    return;
  if (!loaded) {
    // Not even the dummy runs: the stage is let through rather than holding
    // the loading chain for ever.
    CS_Manager::Logger().ErrorFormat("Stage '{0}' runs no cutscene.", {StageName});
    isPrepared.SetValue(true);
  }
  IsMainCutsceneLoaded = true;
  if (loadedCallback.IsAlive())
    loadedCallback.Invoke();
}

void CS_LoadItem::AddCutsceneObject(std::string_view fsmName, LoadedCallback loadedCallback) {
  // A machine added after StartDestroy has gone over the entries would have no listener on its
  // checker, and its entry would keep TryComplete from finishing.
  if (IsStartedDestroying || isDisposed)
    return;
  std::string_view path = fsmName.empty() ? CS_Constants::cDummyCutscenePath : fsmName;
  if (!Engine::Resources::IsSafePath(path)) {
    CS_Manager::Logger().ErrorFormat("Stage '{0}': the cutscene path '{1}' is refused.",
                                     {StageName, std::string(path)});
    path = CS_Constants::cDummyCutscenePath;
  }
  Engine::SceneObject* instance = Instantiate(StageName, path, weakCallbacks);
  // One retry with the dummy, skipped when the dummy itself has just failed. An empty name or a
  // refused path has already become the dummy path, so it gets a single attempt. If nothing loads,
  // loadedCallback is not called.
  if (instance == nullptr && path != CS_Constants::cDummyCutscenePath)
    instance = Instantiate(StageName, CS_Constants::cDummyCutscenePath, weakCallbacks);
  if (instance != nullptr)
    OnFsmLoaded(*instance, loadedCallback);
}

void CS_LoadItem::OnFsmLoaded(Engine::SceneObject& instance, const LoadedCallback& loadedCallback) {
  // Instantiate returns no instance without a machine, so the dereference holds.
  StateMachine& machine = *instance.GetComponent<StateMachine>();
  auto& checker = instance.AddComponent<CS_DummyFsmLiveChecker>();
  checker.Init(machine);
  FsmEntry entry;
  entry.FsmObj = WeakRef<StateMachine>(&machine);
  entry.FsmLiveChecker = WeakRef<CS_DummyFsmLiveChecker>(&checker);
  entry.fsm = &machine;
  entry.checker = &checker;
  entry.owner = &instance;
  // Listed before the callback runs, so that loadedCallback can already register resources on this
  // instance.
  loadedFsmObjects.push_back(std::move(entry));
  const auto& details = GameModel->GameStateDetails();
  // An unlimited channel gets Default rather than Enabled, so the stage states no wish for it. A
  // stage that limits just the camera sends Disabled, Default, Default and raises the camera's
  // counter alone.
  auto wish = [](bool limited) {
    return limited ? eControlState::Disabled : eControlState::Default;
  };
  if (CS_GlobalGameState* state = CS_GlobalGameState::Instance())
    state->UpdateInputControl(instance, wish(details.isinputlimited_camera()),
                              wish(details.isinputlimited_scene()),
                              wish(details.isinputlimited_ui()));
  if (loadedCallback.IsAlive())
    loadedCallback.Invoke(&machine, &checker);
}

void CS_LoadItem::RemoveCutsceneObject(const StateMachine* stateMachine) {
  auto it = std::find_if(loadedFsmObjects.begin(), loadedFsmObjects.end(),
                         [stateMachine](const FsmEntry& e) { return e.fsm == stateMachine; });
  if (it == loadedFsmObjects.end())
    return;
  // Taken out of the list before disposal, so a call back into the item no longer finds this
  // entry.
  FsmEntry entry = std::move(*it);
  loadedFsmObjects.erase(it);
  const WeakRef<CS_LoadItem> self(this);
  DisposeFsm(entry);
  // During teardown this may have been the last entry, and then the item has to complete from
  // here.
  if (self.IsAlive() && IsStartedDestroying)
    TryComplete();
}

void CS_LoadItem::DisposeFsm(FsmEntry& entry) {
  // Resources destroyed elsewhere in the meantime resolve to null and are skipped.
  for (const WeakRef<Engine::SceneObject>& resource : entry.fsmResources)
    if (Engine::SceneObject* obj = resource.Target())
      BaseUtils::Destroy(obj);
  entry.fsmResources.clear();
  if (CS_GlobalGameState* state = CS_GlobalGameState::Instance()) {
    // The owner is a raw pointer, so it is used before the checker starts the destruction.
    // OnFsmLoaded filed the wishes under this same object; without this call its closed channels
    // would stay counted.
    state->FreeControl(*entry.owner);
    state->FreeOpeningScreenDisabledMode(*entry.owner);
  }
  if (CS_DummyFsmLiveChecker* checker = entry.FsmLiveChecker.Target())
    checker->StartDestroy();
}

CS_LoadItem::FsmEntry* CS_LoadItem::EntryOn(const Engine::SceneObject& owner) {
  // The returned pointer leads into the vector and holds only until an entry is added or removed.
  for (FsmEntry& e : loadedFsmObjects)
    if (e.owner == &owner)
      return &e;
  return nullptr;
}

bool CS_LoadItem::HasMachineOn(const Engine::SceneObject& owner) const {
  return std::any_of(loadedFsmObjects.begin(), loadedFsmObjects.end(),
                     [&owner](const FsmEntry& e) { return e.owner == &owner; });
}

void CS_LoadItem::RegisterFsmResource(const Engine::SceneObject& owner, Engine::SceneObject& obj) {
  FsmEntry* entry = EntryOn(owner);
  if (entry == nullptr)
    throw InvalidOperationException("Stage '" + StageName + "': '" + owner.Name() +
                                    "' carries none of its state machines.");
  entry->fsmResources.emplace_back(&obj);
}

void CS_LoadItem::UnregisterFsmResource(const Engine::SceneObject& owner,
                                        const Engine::SceneObject& obj) {
  FsmEntry* entry = EntryOn(owner);
  if (entry == nullptr)
    throw InvalidOperationException("Stage '" + StageName + "': '" + owner.Name() +
                                    "' carries none of its state machines.");
  // Drops every reference equal to obj, so an object registered twice is let go by one call. The
  // object itself is not destroyed; the const_cast only serves to build a comparable reference.
  std::erase_if(entry->fsmResources, [&obj](const WeakRef<Engine::SceneObject>& r) {
    return r == WeakRef<Engine::SceneObject>(const_cast<Engine::SceneObject*>(&obj));
  });
}

void CS_LoadItem::Complete(int32_t branchIdx) {
  GameModel->CompleteStage(branchIdx);
}

void CS_LoadItem::CompletePrepare() {
  isPrepared.SetValue(true);
  // Drops the listener of an earlier call, so that preparing twice does not watch the task twice.
  weakCallbacks.ClearListeners(GameModel->StageTask().ChangeEvent());
  GameModel->StageTask().ChangeEvent().AddListener(
      weakCallbacks, {this, [this](auto* property) { WatchTask(property->Value().get()); }});
}

void CS_LoadItem::WatchTask(BM_Task* task) {
  // The previous task's sub-tasks are let go first; a null task then leaves nothing watched.
  taskCallbacks.Clear();
  if (task == nullptr)
    return;
  auto update = [this](auto* property) {
    // Reacts only to a value of true. With two sub-tasks, the first becoming ready sends the
    // any-ready event; its completion checks both again and sends the other event if neither is
    // ready by then.
    if (!property->Value())
      return;
    for (const FsmEntry& entry : std::vector<FsmEntry>(loadedFsmObjects))
      UpdateSubTaskCompletedStatus(entry);
  };
  for (const auto& subTask : task->SubTasksToUpdate().Elements()) {
    subTask->IsReadyForComplete().ChangeEvent().AddListener(taskCallbacks, {this, update});
    subTask->IsCompleted().ChangeEvent().AddListener(taskCallbacks, {this, update});
  }
}

void CS_LoadItem::UpdateSubTaskCompletedStatus(const FsmEntry& entry) {
  BM_Task* task = GetTask();
  // The entry comes from a copy of the list, so an earlier event may have ended its machine; this
  // check guards the raw owner used below.
  if (task == nullptr || !entry.FsmObj.IsAlive())
    return;
  const auto& subTasks = task->SubTasksToUpdate().Elements();
  // A task without sub-tasks gives false and so counts as none ready.
  const bool any = std::any_of(subTasks.begin(), subTasks.end(),
                               [](const auto& s) { return s->IsReadyForCompleteNow(); });
  StateMachine::SendEventToObject(*entry.owner,
                                  any ? CS_Constants::cStageAnySubTaskReadyToCompleteEventName
                                      : CS_Constants::cStageNooneSubTaskReadyToCompleteEventName);
}

CS_LoadItem::BM_Task* CS_LoadItem::GetTask() const {
  // The raw pointer does not keep the task alive; a caller that must hold it across a change of
  // stage task uses GetTaskShared.
  return GameModel->StageTask().Value().get();
}

std::shared_ptr<CS_LoadItem::BM_Task> CS_LoadItem::GetTaskShared() const {
  return GameModel->StageTask().Value();
}

CS_LoadItem::BM_Task* CS_LoadItem::TryGetOrderTask() const {
  BM_Task* task = GetTask();
  // The sub-task is only a test: the result is the whole stage task, or null. TryGetWaitTask works
  // the same way.
  return task != nullptr && task->TryFindSubTask<GameModels::BM_SubTask_Order>(false) != nullptr
             ? task
             : nullptr;
}

CS_LoadItem::BM_Task* CS_LoadItem::TryGetWaitTask() const {
  BM_Task* task = GetTask();
  return task != nullptr && task->TryFindSubTask<GameModels::BM_SubTask_Wait>(false) != nullptr
             ? task
             : nullptr;
}

void CS_LoadItem::PrepareToDestroy() {
  // The entries stay listed here; taking them down is left to StartDestroy or Dispose.
  for (const FsmEntry& entry : std::vector<FsmEntry>(loadedFsmObjects))
    if (CS_DummyFsmLiveChecker* checker = entry.FsmLiveChecker.Target())
      checker->InvokeOnDestroyOnFsm();
}

void CS_LoadItem::StartDestroy(WeakDelegate<CS_LoadItem*> completeDestroyingCallback) {
  // Works once: a second call is ignored together with its callback.
  if (IsStartedDestroying || isDisposed)
    return;
  IsStartedDestroying = true;
  completeDestroying = std::move(completeDestroyingCallback);
  const WeakRef<CS_LoadItem> self(this);
  for (const FsmEntry& entry : std::vector<FsmEntry>(loadedFsmObjects)) {
    if (!self.IsAlive())
      return;
    if (CS_DummyFsmLiveChecker* checker = entry.FsmLiveChecker.Target()) {
      // The listener goes in first because a checker may report before its StartDestroy returns.
      // With two machines, the first report leaves one entry and TryComplete returns; the second
      // empties the list and completes the item.
      checker->CompleteFsmEvent().AddListener(
          weakCallbacks, {this, [this](CS_DummyFsmLiveChecker* c) { OnCheckerReported(c); }});
      checker->StartDestroy();
    }
  }
  // Nothing left to report back (every machine ended on its own, or went at
  // once): the item is done now.
  if (self.IsAlive())
    TryComplete();
}

void CS_LoadItem::OnCheckerReported(CS_DummyFsmLiveChecker* checker) {
  auto it = std::find_if(loadedFsmObjects.begin(), loadedFsmObjects.end(),
                         [checker](const FsmEntry& e) { return e.checker == checker; });
  const WeakRef<CS_LoadItem> self(this);
  if (it != loadedFsmObjects.end()) {
    FsmEntry entry = std::move(*it);
    loadedFsmObjects.erase(it);
    DisposeFsm(entry);
  }
  // An entry that left on its own meanwhile has been disposed already.
  if (self.IsAlive())
    TryComplete();
}

void CS_LoadItem::TryComplete() {
  if (!loadedFsmObjects.empty() || isDisposed || !IsStartedDestroying)
    return;
  // Moved to a local and reset, so it is invoked once even if it leads back here, and it outlives
  // the item if it releases it.
  WeakDelegate<CS_LoadItem*> callback = std::move(completeDestroying);
  completeDestroying = {};
  const WeakRef<CS_LoadItem> self(this);
  if (callback.IsAlive())
    callback.Invoke(this);
  // The callback may have released the item.
  if (self.IsAlive())
    Dispose();
}

void CS_LoadItem::Dispose() {
  if (isDisposed)
    return;
  // Set first so that a nested call returns at once. The listeners go next, so checkers started by
  // DisposeFsm no longer report to this item.
  isDisposed = true;
  weakCallbacks.Clear();
  taskCallbacks.Clear();
  std::vector<FsmEntry> entries = std::move(loadedFsmObjects);
  loadedFsmObjects.clear();
  for (FsmEntry& entry : entries)
    DisposeFsm(entry);
}

}  // namespace CoreGame
