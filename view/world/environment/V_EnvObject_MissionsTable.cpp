/*
 * Offers the current mission at the table through a bubble, and otherwise leads a tap to the
 * missions screen. A change of the active task runs OnActiveTaskChanged, which drops the old
 * bubble and may start an asynchronous load that ends in OnBubbleLoaded. The members bubble,
 * loader and loading together describe that one bubble, and DropBubble resets all three. OnTap
 * keeps no state and decides from the bubble and the task group as they are at that moment.
 */
#include "view/world/environment/V_EnvObject_MissionsTable.h"

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/TaggedBehaviour.h"
#include "core/logging/LogManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/ui/IUI_InteractionElement.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace Tasks = GameModels::Base::Tasks;

V_EnvObject_MissionsTable::V_EnvObject_MissionsTable() = default;

V_EnvObject_MissionsTable::~V_EnvObject_MissionsTable() {
  KillLifeToken();
}

void V_EnvObject_MissionsTable::InitialPrepare() {
  V_EnvObject::InitialPrepare();
  using TaskArg = CoreGame::IEventedProperty<Tasks::BM_Tasks, Tasks::BM_Tasks::TaskPtr>::EventArg;
  GameModels::GameModelsRoot::BaseRoot()
      .Tasks()
      .CurrentActiveTask()
      .InstantChangeEvent()
      .AddListener(
          WeakCallbacks(),
          CoreGame::Callback<TaskArg>(
              this, [this](TaskArg changed) { OnActiveTaskChanged(changed->Value().get()); }),
          true);
}

IUI_InteractionElement* V_EnvObject_MissionsTable::CurrentAvailableInteraction() const {
  Engine::SceneObject* node = bubble.Target();
  return node == nullptr ? nullptr : node->GetComponent<IUI_InteractionElement>();
}

// The pending load's callback is disposed of before the handle is let go, since the handle is the
// way to reach it. Otherwise a bubble for an earlier task could arrive after the change. Calling
// this with nothing loading or shown does no harm.
void V_EnvObject_MissionsTable::DropBubble() {
  if (loader)
    if (auto record = loader->CallbackRecord())
      record->Dispose();
  loader.reset();
  loading = false;
  if (Engine::SceneObject* node = bubble.Target())
    Engine::Destroy(node);
  bubble = nullptr;
}

void V_EnvObject_MissionsTable::OnActiveTaskChanged(Tasks::BM_Task* task) {
  // Comes before the checks, so a change to no task, or to one without a required order, still
  // removes the old bubble.
  DropBubble();
  if (task == nullptr || task->TryFindSubTask<GameModels::BM_SubTask_Order>(false) == nullptr)
    return;
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  if (prefabs == nullptr || prefabs->prefab_character_hud_available_action().empty()) {
    static const auto log = CoreGame::LogManager::GetLogger("V_EnvObject_MissionsTable");
    log->Error("No interaction bubble template is configured.");
    return;
  }
  // The load can outlast the task, so the callback carries a weak reference instead of the raw
  // pointer.
  CoreGame::WeakRef<Tasks::BM_Task> shown(task);
  // Goes back to false if the callback runs inside Load; the check below then leaves loader empty
  // instead of keeping a finished handle.
  loading = true;
  auto handle = CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      prefabs->prefab_character_hud_available_action(), WeakCallbacks(),
      CoreGame::Callback<Engine::SceneObject*>(this,
                                               [this, shown](Engine::SceneObject* loaded) {
                                                 loading = false;
                                                 loader.reset();
                                                 OnBubbleLoaded(loaded, shown);
                                               }),
      &GetSceneObject());
  // A load served inside the call has already arrived.
  if (loading)
    loader = std::move(handle);
}

void V_EnvObject_MissionsTable::OnBubbleLoaded(Engine::SceneObject* loaded,
                                               const CoreGame::WeakRef<Tasks::BM_Task>& task) {
  if (loaded == nullptr)
    return;
  auto* element = loaded->GetComponent<IUI_InteractionElement>();
  // The object is not yet stored in bubble, so DropBubble would not find it; it has to be
  // destroyed here.
  if (element == nullptr || task.Target() == nullptr) {
    Engine::Destroy(loaded);
    return;
  }
  element->InitMission(*task.Target(), GetTransform(), hudOffset);
  if (auto* tagged = loaded->GetComponent<CoreGame::TaggedBehaviour>())
    tagged->RegisterDynamicGameTag({std::string(cInteractionHudTag)});
  bubble = CoreGame::WeakRef<Engine::SceneObject>(loaded);
  // Added after bubble is set, because DropBubble destroys whatever that member points to.
  element->CompleteEvent().AddListener(WeakCallbacks(),
                                       CoreGame::Callback<>(this, [this]() { DropBubble(); }));
}

void V_EnvObject_MissionsTable::OnTap() {
  V_EnvObject::OnTap();
  // A bubble that is missing or not ready does not end the tap; it goes on to the task group
  // below.
  if (IUI_InteractionElement* element = CurrentAvailableInteraction();
      element != nullptr && element->IsReadyToTap()) {
    element->OnTap();
    return;
  }
  // The group is looked up on each tap that the bubble does not take, so the answer reflects its
  // tasks at that time.
  Tasks::BM_CombinedTaskGroup& table =
      GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksGroup(std::string(cTableTasksGroup));
  if (!table.IsHaveAnyTask()) {
    if (CoreGame::IUI_Notifications* notes = CoreGame::IUI_Notifications::Instance())
      notes->ShowTextNotification(Kelvra::Game::LocalizationManager::GetText(cNoMissionsText),
                                  CoreGame::eNotificationStyleType::Notification_Default);
    return;
  }
  // Reached only when the group has a task. Without a UI manager the tap ends here with no screen.
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    ui->ShowScreen(CoreGame::eScreenType::LocalMission);
}
