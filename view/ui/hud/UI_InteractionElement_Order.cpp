/*
 * Binds an order task to a bubble, redraws it from the model and decides what a tap does. Init
 * subscribes first and then draws; later redraws run UpdateOrderStateView, which picks between the
 * ready view and the default one and rebuilds from the task instead of tracking changes.
 * IsReadyToInteract and StartInteract test the same conditions in the same order, so a change to
 * one usually needs the other changed too. The ready tags and the pointer notification reach
 * outside the bubble, and so have to be taken back when the state ends or the bubble is cleared.
 */
#include "view/ui/hud/UI_InteractionElement_Order.h"

#include <limits>

#include "pdata/tasks_progress.pb.h"

#include "core/helpers/TransformExtension.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/inventory/BM_InvCookingItem.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_TaskUtils.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/framework/UiModelHelpers.h"
#include "view/ui/hud/IUI_MultiOrdersScreen_Frame.h"
#include "view/ui/hud/IUI_OrderScreeen_Frame.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Icons = UI_CommonIconsStorage;

using UiHelpers::TokenPackage;

// Picks the icon from the task's group id and, for three of the groups, its entry id as well.
// "Visitors" with "Regular" gives the common icon, while "Visitors" with another entry falls
// through to the last line, where isSpecial decides. "Narrative" matches whatever the entry is. A
// task without an entry or group also ends at the last line.
const Engine::AssetRef& IconByGroup(const GameModels::Base::Tasks::BM_Task& task, bool isSpecial) {
  const auto* entry = task.ParentGroupEntry();
  const auto* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  const std::string none;
  const std::string& groupId = group != nullptr ? group->TaskGroupId() : none;
  const std::string& entryId = entry != nullptr ? entry->TaskGroupEntryId() : none;
  if (groupId == "Visitors" && entryId == "Regular")
    return Icons::GetCustomerOrderIcon_Common();
  if (groupId == "SpecialVisitors" && entryId == "Regular")
    return Icons::GetCustomerOrderIcon_Special();
  if (groupId == "Idlers" && entryId == "Regular")
    return Icons::GetCustomerOrderIcon_Idler();
  if (groupId == "Narrative")
    return Icons::GetCustomerOrderIcon_Narrative();
  return isSpecial ? Icons::GetCustomerOrderIcon_Special() : Icons::GetCustomerOrderIcon_Idler();
}

}  // namespace

void UI_InteractionElement_Order::Init(Task& task,
                                       Engine::Transform& parent,
                                       const glm::vec3& offset,
                                       const std::string& owner) {
  ownerName = owner;
  UI_AttachedHUD::Init(parent, offset);
  countBack = FindPart(cCountBackPart);
  // The badge parts are optional: if the template lacks one, its reference stays empty and
  // SetCount skips it.
  if (Engine::SceneObject* label = FindPart(cCountTextPart))
    countText = label->GetComponent<Engine::TextLabel>();
  taskModel = WeakRef<Task>(&task);
  isSpecial = GameModels::Base::Tasks::BM_TaskUtils::IsSpecialOrderTask(task);
  task.TaskAccomplishedEvent().AddListener(WeakCallbacks(),
                                           {this, [this](Task*) { RaiseComplete(); }});
  SetCount(0);
  if (GameModels::BM_InvTokenPackage* package = TokenPackage())
    package->CookingUpdated().AddListener(WeakCallbacks(),
                                          {this, [this]() { UpdateOrderStateView(); }});
  if (V_EnvManager::IsAlive())
    V_EnvManager::Instance().EnvObjects().AddedEvent().AddListener(
        WeakCallbacks(),
        {this, [this](const std::map<uint32_t, V_EnvObject*>&) { UpdateOrderStateView(); }});
  SetBackgroundSprite(Icons::GetCustomerOrderBackground());
  if (Engine::RectTransform* rect = GetSceneObject().GetRectTransform())
    rect->SetSizeDelta({cDefaultSize, cDefaultSize});
  UpdateOrderStateView();
  // Runs last so that a subclass starts from a bubble that is already bound and drawn; the
  // food-truck bubble may hide itself at this point.
  OnInit();
}

bool UI_InteractionElement_Order::IsActualModel(const UpdatableObject* model) const {
  return model != nullptr && model == taskModel.Target();
}

// The badge appears only from 2 upwards: a count of 3 shows the back and the text "3", while 1 or
// 0 hides both and leaves the old text in the hidden label.
void UI_InteractionElement_Order::SetCount(int32_t count) {
  if (Engine::SceneObject* back = countBack.Get())
    back->SetActive(count > 1);
  if (Engine::TextLabel* label = countText.Get()) {
    label->GetSceneObject().SetActive(count > 1);
    if (count > 1)
      label->SetText(std::to_string(count));
  }
}

void UI_InteractionElement_Order::SetReadyTags(bool on) {
  // Redraws can repeat the same state many times. This guard keeps registering and unregistering
  // paired, so three ready redraws in a row add the tags once.
  if (tagsOn == on)
    return;
  tagsOn = on;
  const std::vector<std::string> own{std::string(cReadyTag)};
  TaggedBehaviour* owner = nullptr;
  std::string ownerTag;
  // The nearest character above wins, and a world object is looked for only if there is none. The
  // owner is searched again on removal, not remembered, so the bubble must still sit under the
  // same owner when the tags are taken off.
  if (auto* character =
          TransformExtension::GetComponentInParentRecursive<V_Character>(GetTransform())) {
    owner = character;
    ownerTag = cCharacterReadyTag;
  } else if (auto* object =
                 TransformExtension::GetComponentInParentRecursive<V_EnvObject>(GetTransform())) {
    owner = object;
    ownerTag = cEnvObjReadyTag;
  }
  if (on) {
    RegisterDynamicGameTag(own);
    if (owner != nullptr)
      owner->RegisterDynamicGameTag({ownerTag});
  } else {
    UnregisterDynamicGameTag(own);
    if (owner != nullptr)
      owner->UnregisterDynamicGameTag({ownerTag});
  }
}

// The pointer is identified by the icon's transform, the same one passed to
// ShowPointerNotification, so both calls have to use the same image.
void UI_InteractionElement_Order::ReleasePointer() {
  Engine::Image* icon = IconImage();
  if (icon != nullptr && UI_Notifications::IsAlive())
    UI_Notifications::Instance().HidePointerNotification(icon->GetSceneObject().GetTransform());
}

void UI_InteractionElement_Order::UpdateOrderStateView() {
  Task* task = taskModel.Target();
  if (task == nullptr)
    return;
  // Any cooked portion selects the ready view, even if other portions are still cooking or not
  // begun. The early return keeps the default view below from undoing it.
  if (task->IsAnyPortionCooked()) {
    isReadyView = true;
    clickAudioType = eAudioEventType::FoodDelivery;
    PlayAnimation(std::string(cReadyClip));
    if (Engine::Image* icon = IconImage(); icon != nullptr && UI_Notifications::IsAlive()) {
      const uint32_t finish = task->CompleteTime().Running()
                                  ? task->CompleteTime().RemainingTimeMilliseconds()
                                  : std::numeric_limits<uint32_t>::max();
      UI_Notifications::Instance().ShowPointerNotification(
          Icons::GetCustomerOrderIcon_Ready(), icon->GetSceneObject().GetTransform(), finish);
    }
    SetBackgroundSprite(Icons::GetCustomerOrderBackground());
    SetIconSprite(Icons::GetCustomerOrderIcon_Ready(), false);
    const int32_t cooked = task->CoockedItemsCount();
    SetCount(cooked > 1 ? cooked : 0);
    SetReadyTags(true);
    return;
  }
  isReadyView = false;
  clickAudioType = eAudioEventType::ButtonClick;
  ReleasePointer();
  SetBackgroundSprite(GameModels::Base::Tasks::BM_TaskUtils::IsAvailable(*task)
                          ? Icons::GetCustomerOrderBackground()
                          : Icons::GetCustomerOrderBackground_Problem());
  // The waiting view needs at least one dish cooking and no portion left to cook. With two dishes
  // ordered and only one cooking, the bubble keeps the order look; with both cooking it shows the
  // wait icon and a badge of 2.
  if (task->CoockingItemsCount() < 1 || task->TryFindAnyNotCompletelyCookedPortion() != nullptr) {
    if (task->TaskSourceTypeId() == pdata::TaskSourceType_Events)
      SetBackgroundSprite(isSpecial ? Icons::GetCustomerOrderBackground_SeasonSpecial()
                                    : Icons::GetCustomerOrderBackground_Season());
    else
      SetIconSprite(IconByGroup(*task, isSpecial), false);
  } else {
    // The plain background replaces the availability one chosen above, since every remaining dish
    // is already being cooked.
    SetIconSprite(Icons::GetCustomerOrderIcon_Wait(), false);
    SetBackgroundSprite(Icons::GetCustomerOrderBackground());
    const int32_t cooking = task->CoockingItemsCount();
    SetCount(cooking > 1 ? cooking : 0);
  }
  StopAnimation();
  SetReadyTags(false);
}

// A cooked dish is ready whatever the hand widget does. With the hand closed, a dish in cooking
// counts as well, because a tap can then lead to its appliance.
bool UI_InteractionElement_Order::IsReadyToInteract() {
  Task* task = taskModel.Target();
  if (task == nullptr)
    return false;
  if (task->IsAnyPortionCooked())
    return true;
  if (handWatch.IsOpen())
    return false;
  return task->TryFindAnyNotCompletelyCookedPortion() != nullptr || task->IsAnyPortionInCooking();
}

void UI_InteractionElement_Order::StartInteract() {
  UI_InteractionElement::StartInteract();
  Task* task = taskModel.Target();
  if (task == nullptr)
    return;
  if (GameModels::BM_InvCookingItem* cooked = task->TryFindAnyCookedItem()) {
    if (GameModels::BM_InvTokenPackage* package = TokenPackage())
      package->CompleteCooking(*cooked);
    // A cooked item ends the tap even when there is no token package, so the order screen does not
    // open while a dish waits to be served.
    return;
  }
  if (handWatch.IsOpen())
    return;
  if (task->TryFindAnyNotCompletelyCookedPortion() != nullptr) {
    OpenOrderScreen();
    return;
  }
  GameModels::BM_InvCookingItem* cooking = task->TryFindAnyCookingItem();
  if (cooking == nullptr || !V_EnvManager::IsAlive())
    return;
  const auto& objects = V_EnvManager::Instance().EnvObjects().Elements();
  const auto found = objects.find(cooking->EnvObjectInvId());
  // The cooking item names its appliance by inventory id. An id absent from the world's objects,
  // or an object of another type, gives null and the tap ends without effect.
  auto* appliance =
      found == objects.end() ? nullptr : dynamic_cast<V_EnvObject_Prod*>(found->second);
  if (appliance == nullptr)
    return;
  BM_LevelManager::ShowTarget(appliance->GetSceneObject());
  // The filter only compares the task's address and never dereferences it, so items of other tasks
  // on the same appliance are left out.
  appliance->ShowCookingItems(
      [task](GameModels::BM_InvCookingItem& item) { return item.Task().get() == task; });
}

void UI_InteractionElement_Order::OpenOrderScreen() {
  Task* task = taskModel.Target();
  IUI_Manager* ui = IUI_Manager::Instance();
  if (task == nullptr || ui == nullptr)
    return;
  // A task without a group entry is not a courier task and gets the single order screen.
  const auto* entry = task->ParentGroupEntry();
  const auto* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  const bool courier = group != nullptr &&
                       (group->TaskGroupId() == "Courier" || group->TaskGroupId() == "Courier_2");
  if (courier)
    ui->ShowScreenMounted<IUI_MultiOrdersScreen_Frame>(eScreenType::MultiOrders, *task);
  else
    ui->ShowScreenMounted<IUI_OrderScreeen_Frame>(eScreenType::OrderScreen, *task);
}

// The pointer belongs to UI_Notifications, so hiding the bubble alone would leave it aimed at a
// hidden icon.
void UI_InteractionElement_Order::Hide(bool isInstant) {
  UI_InteractionElement::Hide(isInstant);
  ReleasePointer();
}

// The owner's tag and the pointer live outside this object and would otherwise remain after it is
// gone. SetReadyTags does nothing here if the bubble was not in the ready state.
void UI_InteractionElement_Order::ClearBeforeDespawn() {
  UI_InteractionElement::ClearBeforeDespawn();
  SetReadyTags(false);
  ReleasePointer();
  SetCount(0);
  handWatch.Detach();
}

}  // namespace CoreGame
