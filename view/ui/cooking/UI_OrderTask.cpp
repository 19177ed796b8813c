/*
 * Fills one order's block in the list and chooses between its completed, in-progress and row
 * views. MountData clears the previous rows, writes the labels, then leaves through exactly one
 * Finish call unless an exception ends it. Finish applies the padding and rebuilds the layout, so
 * it has to come after the rows are created. The first unavailable row found on the way is kept as
 * the problem view, and the order's own availability is read from it.
 */
#include "view/ui/cooking/UI_OrderTask.h"

#include <stdexcept>
#include <string>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskDetails.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/ui/cooking/UI_OrderSubTask.h"

namespace CoreGame {

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& part, bool on) {
  if (Engine::SceneObject* object = part.Get())
    object->SetActive(on);
}

}  // namespace

UI_OrderTask::~UI_OrderTask() {
  MarkDestroyed();
}

void UI_OrderTask::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("numberLabel", numberLabel);
  visitor.Field("customerLabel", customerLabel);
  visitor.Field("subTasksContainer", subTasksContainer);
  visitor.Field("subTasksBottomPadding", subTasksBottomPadding);
  visitor.Field("completedView", completedView);
  visitor.Field("inProgressView", inProgressView);
}

void UI_OrderTask::MountData(GameModels::BM_SubTask_Order& order) {
  Clear();
  // Held weakly, so mounting does not keep the order alive.
  orderTask = WeakRef<GameModels::BM_SubTask_Order>(&order);
  // Ids count from zero while the label counts from one: id 0 shows as "1".
  if (Engine::TextLabel* label = numberLabel.Get())
    label->SetText(std::to_string(order.SubTaskId() + 1));
  if (Engine::TextLabel* label = customerLabel.Get()) {
    GameModels::Base::Tasks::BM_Task* parent = order.ParentTask();
    // The sub-task id also picks the customer's name in the parent's details. Without a parent the
    // header is still written, with an empty name.
    const std::string name =
        parent != nullptr
            ? parent->TaskDetails().GetUi_CustomerName(static_cast<int32_t>(order.SubTaskId()))
            : std::string();
    label->SetText(CompositeFormatter::Format(
        Kelvra::Game::LocalizationManager::GetText("ui_order_task_customer_header"), {name}));
  }
  // Tested before the cooking state, so a completed order is never shown as in progress.
  if (order.IsCompletedNow()) {
    SetActive(completedView, true);
    Finish(0, false);
    return;
  }
  SetActive(completedView, false);
  if (order.TryFindAnyNotCompletelyCookedPortion() == nullptr) {
    Finish(0, true);
    return;
  }
  for (const auto& element : order.OrderPortions().Elements()) {
    auto* portion = dynamic_cast<GameModels::BM_SubTask_OrderPortion*>(element.get());
    // An element of another type ends the mount with an exception instead of being skipped.
    if (portion == nullptr)
      throw InvalidCastException();
    CreateSubTaskView(*portion);
  }
  Finish(subTasksBottomPadding, false);
}

// Only the bottom of the current padding is replaced, so the other sides keep their values. With
// the default setting that is 50 under rows and 0 without them.
void UI_OrderTask::Finish(int32_t bottomPadding, bool inProgress) {
  if (Engine::VerticalLayoutGroup* group = subTasksContainer.Get()) {
    Engine::RectOffset padding = group->Padding();
    padding.bottom = bottomPadding;
    group->SetPadding(padding);
  }
  SetActive(inProgressView, inProgress);
  if (Engine::RectTransform* rect = RectTransform())
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UI_OrderTask::CreateSubTaskView(GameModels::BM_SubTask_OrderPortion& portion) {
  const std::string& path = CookingUi::CheckedTemplatePath(
      "PrefabUiOrderSubTask", CookingUi::GlobalPrefabs().prefab_ui_order_sub_task());
  Engine::VerticalLayoutGroup* group = subTasksContainer.Get();
  // Rows go under this object itself when no container is set.
  Engine::SceneObject* parent = group != nullptr ? &group->GetSceneObject() : &GetSceneObject();
  UI_OrderSubTask& row = CookingUi::LoadRow<UI_OrderSubTask>(path, parent);
  subTaskViews.emplace_back(&row);
  row.MountData(portion);
  // Asked after the mount, because a fresh row reports available by default. IsAvailable reads
  // problemView, so once it is set later rows cannot replace it: with rows fine, missing, missing,
  // the second is kept.
  if (IsAvailable() && !row.IsAvailable())
    problemView = WeakRef<UI_OrderSubTask>(&row);
}

// Leaves orderTask and the labels as they are; the next MountData overwrites them.
void UI_OrderTask::Clear() {
  rowCallbacks.Clear();
  for (const WeakRef<UI_OrderSubTask>& row : subTaskViews)
    BaseUtils::DestroyGo(row.Target());
  subTaskViews.clear();
  problemView.Reset();
}

void UI_OrderTask::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  Clear();
}

}  // namespace CoreGame
