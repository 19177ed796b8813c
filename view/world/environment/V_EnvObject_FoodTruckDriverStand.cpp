/*
 * Follows the best food truck task and turns it into an order bubble, an accept request and
 * delivery boxes. InitialPrepare listens to the task group; each new best task goes through
 * MountData, which swaps listeners and loads a bubble asynchronously. OnUpdate works out each
 * frame whether the bubble can be used, and the flag's change event passes that to the bubble.
 * Order progress is a separate path, started by TrackOrderTask and drawn by UpdateProgress. Task
 * listeners and order listeners have separate storages, so replacing one set leaves the other
 * alone.
 */
#include "view/world/environment/V_EnvObject_FoodTruckDriverStand.h"

#include <string>
#include <vector>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/TaggedBehaviour.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/subtasks/IBM_SubTask.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "view/world/environment/IV_LobbyGameControl.h"
#include "view/world/ui/IUI_InteractionElement.h"
#include "view/world/ui/IUI_Notifications.h"

namespace Tasks = GameModels::Base::Tasks;

// Both storages exist from construction on, so the methods below clear and fill them without a
// null check.
V_EnvObject_FoodTruckDriverStand::V_EnvObject_FoodTruckDriverStand()
    : taskCallbacks(std::make_unique<CoreGame::WeakCallbacksStorage>()),
      orderCallbacks(std::make_unique<CoreGame::WeakCallbacksStorage>()) {}

V_EnvObject_FoodTruckDriverStand::~V_EnvObject_FoodTruckDriverStand() {
  KillLifeToken();
}

void V_EnvObject_FoodTruckDriverStand::Describe(Engine::FieldVisitor& v) {
  V_EnvObject_Decor::Describe(v);
  v.Field("hudTransform", hudTransform);
  v.Field("boxView", boxView);
  v.Field("completedView", completedView);
  v.Field("progressViews", progressViews);
  v.Field("aiDeliveryObj", aiDeliveryObj);
}

// Null when the template sets no node; OnBubbleLoaded then anchors the bubble to the stand itself.
Engine::Transform* V_EnvObject_FoodTruckDriverStand::HudTransform() const {
  Engine::SceneObject* node = hudTransform.Get();
  return node == nullptr ? nullptr : &node->GetTransform();
}

// Null while the bubble is loading, after it is dropped, and when the loaded object has no
// interaction component.
IUI_InteractionElement* V_EnvObject_FoodTruckDriverStand::CurrentAvailableInteraction() const {
  Engine::SceneObject* node = bubble.Target();
  return node == nullptr ? nullptr : node->GetComponent<IUI_InteractionElement>();
}

void V_EnvObject_FoodTruckDriverStand::InitialPrepare() {
  V_EnvObject_Decor::InitialPrepare();
  using FlagArg = CoreGame::IEventedProperty<V_EnvObject_FoodTruckDriverStand, bool>::EventArg;
  // Registered before the group lookup, so the bubble follows the flag even when the method
  // returns early for a missing group.
  isAvailableForInteraction.ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<FlagArg>(this, [this](FlagArg) { UpdateBubble(); }),
      true);
  Tasks::BM_CombinedTaskGroup* group =
      GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksGroup(
          std::string(cFoodTruckTaskGroupId));
  if (group == nullptr)
    return;
  using TaskArg = CoreGame::IEventedProperty<Tasks::BM_CombinedTaskGroup,
                                             Tasks::BM_CombinedTaskGroup::TaskPtr>::EventArg;
  group->BestAvailableTask().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<TaskArg>(this,
                                  [this](TaskArg best) {
                                    if (best->Value() != nullptr) {
                                      MountData(best->Value().get());
                                      return;
                                    }
                                    DropBubble();
                                    if (Engine::SceneObject* box = boxView.Get())
                                      box->SetActive(false);
                                  }),
      true);
}

// Dropping the bubble also cancels a load in flight, so it cannot deliver a bubble to a stand that
// has been cleared.
void V_EnvObject_FoodTruckDriverStand::ClearBeforeDespawn() {
  DropBubble();
  taskCallbacks->Clear();
  orderCallbacks->Clear();
  V_EnvObject_Decor::ClearBeforeDespawn();
}

void V_EnvObject_FoodTruckDriverStand::MountData(Tasks::BM_Task* task) {
  // Compares identity through the weak reference. If the current task has already been destroyed,
  // its target is null and mounting null returns here as well.
  if (task == currentTask.Target())
    return;
  // The old task's listeners go before the new task is followed; otherwise a late order of the old
  // task would still be counted and ask for a box.
  taskCallbacks->Clear();
  DropBubble();
  UpdateBubble();
  // Must be set before LoadBubble: OnBubbleLoaded reads the current task, possibly still inside
  // the Load call, and destroys the bubble if there is none.
  currentTask = CoreGame::WeakRef<Tasks::BM_Task>(task);
  if (Engine::SceneObject* box = boxView.Get())
    box->SetActive(task != nullptr);
  UpdateProgress();
  if (task == nullptr)
    return;
  // Shared with the driver's HUD, which accepts the same task (see there).
  if (!task->IsAccepted().Value())
    task->GetOperationData_AcceptTask().CreateRequest();
  LoadBubble();
  task->TaskAccomplishedEvent().AddListener(
      *taskCallbacks,
      CoreGame::Callback<Tasks::BM_Task*>(this, [this](Tasks::BM_Task*) { MountData(nullptr); }));
  using DoneArg = GameModels::IBM_SubTask::FlagProperty::EventArg;
  // Each order gets its own listener in taskCallbacks, so the next task change removes them
  // together. A task with three orders can ask for up to three boxes, one at each completion.
  for (GameModels::BM_SubTask_Order* order :
       task->TryFindSubTasks<GameModels::BM_SubTask_Order>(true))
    order->IsCompleted().ChangeEvent().AddListener(
        *taskCallbacks,
        CoreGame::Callback<DoneArg>(this,
                                    [this](DoneArg done) {
                                      // The flag's change event also reports a change back to
                                      // false, which must not count.
                                      if (done->Value())
                                        OnOrderCompleted();
                                    }),
        false);
}

// The count goes up even when no delivery object is set; only the box request is skipped then.
void V_EnvObject_FoodTruckDriverStand::OnOrderCompleted() {
  ++completedCount;
  if (BM_DeliveryInteractionObject* delivery = aiDeliveryObj.Get())
    delivery->CreateDeliveryTask(
        std::make_shared<const BM_SimpleItem>(std::string(cDeliveryItemTypeId),
                                              std::string(cDeliveryItemDataId)),
        std::string(cDeliveryToObjTypeId));
}

// Works in any state: loading, shown or neither. The pending callback is disposed of through the
// handle, so this has to happen before the handle is reset. Otherwise the cancelled load could
// still deliver a second bubble.
void V_EnvObject_FoodTruckDriverStand::DropBubble() {
  if (loader)
    if (auto record = loader->CallbackRecord())
      record->Dispose();
  loader.reset();
  loading = false;
  if (Engine::SceneObject* node = bubble.Target())
    Engine::Destroy(node);
  bubble = nullptr;
}

// Does not look for an existing bubble or load itself; MountData calls DropBubble first.
void V_EnvObject_FoodTruckDriverStand::LoadBubble() {
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  if (prefabs == nullptr || prefabs->prefab_character_hud_available_action().empty()) {
    static const auto log = CoreGame::LogManager::GetLogger("V_EnvObject_FoodTruckDriverStand");
    log->Error("No interaction bubble template is configured.");
    return;
  }
  // Set before Load so the check after it can tell the two cases apart. If the callback ran inside
  // the call, loading is false again and the finished handle is not stored; otherwise the handle
  // is kept for DropBubble to cancel.
  loading = true;
  auto handle = CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      prefabs->prefab_character_hud_available_action(), WeakCallbacks(),
      CoreGame::Callback<Engine::SceneObject*>(this,
                                               [this](Engine::SceneObject* loaded) {
                                                 loading = false;
                                                 loader.reset();
                                                 OnBubbleLoaded(loaded);
                                               }),
      &GetSceneObject());
  // A load served inside the call has already arrived.
  if (loading)
    loader = std::move(handle);
}

void V_EnvObject_FoodTruckDriverStand::OnBubbleLoaded(Engine::SceneObject* loaded) {
  if (loaded == nullptr)
    return;
  auto* element = loaded->GetComponent<IUI_InteractionElement>();
  Tasks::BM_Task* task = CurrentTask();
  Engine::Transform* anchor = HudTransform();
  // The task is held weakly and may have died during the load. The object is destroyed because no
  // member refers to it yet, so DropBubble could not remove it later.
  if (element == nullptr || task == nullptr) {
    Engine::Destroy(loaded);
    return;
  }
  element->InitOrder(*task, anchor != nullptr ? *anchor : GetTransform(), hudOffset, "");
  if (auto* tagged = loaded->GetComponent<CoreGame::TaggedBehaviour>())
    tagged->RegisterDynamicGameTag({std::string(cInteractionHudTag)});
  // Stored only after InitOrder, so the other methods never find a bubble that has no order yet.
  bubble = CoreGame::WeakRef<Engine::SceneObject>(loaded);
  // The flag may have last changed when there was no bubble to receive it, so the new bubble is
  // brought in line here.
  UpdateBubble();
}

void V_EnvObject_FoodTruckDriverStand::UpdateBubble() {
  IUI_InteractionElement* element = CurrentAvailableInteraction();
  if (element == nullptr)
    return;
  if (isAvailableForInteraction.Value())
    element->Enable();
  else
    element->Disable();
}

void V_EnvObject_FoodTruckDriverStand::OnUpdate() {
  V_EnvObject_Decor::OnUpdate();
  IUI_InteractionElement* element = CurrentAvailableInteraction();
  const IV_LobbyGameControl* control = IV_LobbyGameControl::Instance();
  const bool overlay = control != nullptr && control->IsSceneOverlayControlEnabled();
  // The three conditions are joined: a ready bubble with overlay input switched off gives false,
  // and so does a missing bubble or a missing control instance. The listener from InitialPrepare
  // then enables or disables the bubble.
  isAvailableForInteraction.SetValue(element != nullptr && element->IsReadyToTap() && overlay);
}

void V_EnvObject_FoodTruckDriverStand::OnTap() {
  V_EnvObject_Decor::OnTap();
  IUI_InteractionElement* element = CurrentAvailableInteraction();
  // The message is only for a stand without a bubble. A bubble that exists but is not ready lets
  // the tap pass without a message.
  if (element == nullptr) {
    if (CoreGame::IUI_Notifications* notes = CoreGame::IUI_Notifications::Instance())
      notes->ShowTextNotification(Kelvra::Game::LocalizationManager::GetText(cNoTasksText),
                                  CoreGame::eNotificationStyleType::Notification_Default);
    return;
  }
  if (element->IsReadyToTap())
    element->OnTap();
}

// Replaces the order being followed; null stops following and clears the progress views.
void V_EnvObject_FoodTruckDriverStand::TrackOrderTask(GameModels::IBM_OrderTask* orderTask) {
  orderCallbacks->Clear();
  currentOrderTask = nullptr;
  currentOrderModel = nullptr;
  if (orderTask == nullptr) {
    UpdateProgress();
    return;
  }
  // The order interface is cross-cast to two other sides of the same object: the sub-task for its
  // progress event and the updatable object for its lifetime. If the second cast fails, the weak
  // reference stays empty and UpdateProgress draws no order.
  auto* subTask = dynamic_cast<GameModels::IBM_SubTask*>(orderTask);
  auto* model = dynamic_cast<CoreGame::UpdatableObject*>(orderTask);
  // Pointer and weak reference are set before the listener is added, because its callback reads
  // both through UpdateProgress.
  currentOrderTask = orderTask;
  currentOrderModel = CoreGame::WeakRef<CoreGame::UpdatableObject>(model);
  if (subTask != nullptr) {
    using CountArg = GameModels::IBM_SubTask::CountProperty::EventArg;
    subTask->ProgressValue().ChangeEvent().AddListener(
        *orderCallbacks, CoreGame::Callback<CountArg>(this, [this](CountArg) { UpdateProgress(); }),
        true);
  }
  UpdateProgress();
}

void V_EnvObject_FoodTruckDriverStand::UpdateProgress() {
  // The raw pointer does not keep the order alive, so it is used only while the weak reference
  // still has a target. A dead order is drawn like no order.
  GameModels::IBM_OrderTask* order =
      currentOrderModel.Target() != nullptr ? currentOrderTask : nullptr;
  const float p = order != nullptr ? order->GetUiProgressPercent(false) : 0.0f;
  const size_t n = progressViews.items.size();
  if (order != nullptr && p > 0.0f && p < 1.0f) {
    if (Engine::SceneObject* done = completedView.Get())
      done->SetActive(false);
    // With 4 views the thresholds are 0, 0.25, 0.5 and 0.75, so p = 0.5 turns on views 0 to 2. The
    // first view is on for any progress in this branch. An empty list skips the loop, so n = 0 is
    // never divided by.
    for (size_t i = 0; i < n; ++i)
      if (Engine::SceneObject* step = progressViews.items[i].Get())
        step->SetActive(1.0f / static_cast<float>(n) * static_cast<float>(i) <= p);
    return;
  }
  // Reached with no order, at p = 0 and from p = 1 up. The steps go off in all three cases, and
  // only the last one turns the completed view on.
  for (size_t i = 0; i < n; ++i)
    if (Engine::SceneObject* step = progressViews.items[i].Get())
      step->SetActive(false);
  if (Engine::SceneObject* done = completedView.Get())
    done->SetActive(order != nullptr && p >= 1.0f);
}
