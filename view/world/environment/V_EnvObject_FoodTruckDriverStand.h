#pragma once
// V_EnvObject_FoodTruckDriverStand: the stand where the food truck's
// orders are taken. It follows the best task of the group "FoodTruck"
// (looked up softly: without the group it shows nothing).
//
// - A best task mounts it (MountData): the same task again does nothing;
//   another one first drops the old task's listeners and the bubble, then
//   becomes current, is accepted once if it is not yet (the only request
//   the stand sends), gets an order bubble (view data
//   PrefabCharacterHudAvailableAction, tag "UI_InteractionHud__FoodTruck")
//   and is followed: its accomplishment mounts no task, and every order
//   sub-task (optional ones too) that becomes complete counts once and asks
//   the delivery object for a box ("FoodTruckBox", data "box") to the
//   interaction object of type "FoodTruck".
// - The group losing its best task only drops the bubble and hides the box
//   view; the current task and its listeners stay, so the same task coming
//   back builds no second bubble.
// - Each frame the bubble is available exactly while it exists, is ready
//   to tap and the gesture router lets scene-overlay input through; the
//   bubble is enabled or disabled with that.
// - TrackOrderTask shows one order's progress: with n progress views, view
//   i is on while i / n <= p for 0 < p < 1; otherwise all are off and the
//   completed view shows once p reaches 1.
// Taps (after the click): a ready bubble takes it; without a bubble
// "c_food_truck_stand_dont_have_tasks". Always ready to tap. Main thread
// only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "engine/scene/Ref.h"
#include "shell/resources/ResourceManager.h"
#include "simulation/ai/BM_DeliveryInteractionObject.h"
#include "view/world/environment/V_EnvObject_Decor.h"

class IUI_InteractionElement;
namespace GameModels {
class IBM_OrderTask;
}
namespace GameModels::Base::Tasks {
class BM_Task;
}

class V_EnvObject_FoodTruckDriverStand : public V_EnvObject_Decor {
 public:
  static constexpr std::string_view cFoodTruckTaskGroupId = "FoodTruck";
  static constexpr std::string_view cDeliveryItemTypeId = "FoodTruckBox";
  static constexpr std::string_view cDeliveryItemDataId = "box";
  static constexpr std::string_view cDeliveryToObjTypeId = "FoodTruck";
  static constexpr std::string_view cNoTasksText = "c_food_truck_stand_dont_have_tasks";
  static constexpr std::string_view cInteractionHudTag = "UI_InteractionHud__FoodTruck";

  V_EnvObject_FoodTruckDriverStand();
  ~V_EnvObject_FoodTruckDriverStand() override;

  bool IsReadyToTap() override { return true; }
  void OnTap() override;

  using V_EnvObject_Decor::MountData;
  void MountData(GameModels::Base::Tasks::BM_Task* task);
  void TrackOrderTask(GameModels::IBM_OrderTask* orderTask);

  Engine::Transform* HudTransform() const;
  IUI_InteractionElement* CurrentAvailableInteraction() const;
  GameModels::Base::Tasks::BM_Task* CurrentTask() const { return currentTask.Target(); }
  bool IsAvailableForInteraction() const { return isAvailableForInteraction.Value(); }
  int32_t CompletedCount() const { return completedCount; }
  bool IsBubbleLoading() const { return loading; }

  void Describe(Engine::FieldVisitor& v) override;

  // Template values.
  Engine::Ref<Engine::SceneObject> hudTransform;
  Engine::Ref<Engine::SceneObject> boxView;
  Engine::Ref<Engine::SceneObject> completedView;
  Engine::RefList<Engine::SceneObject> progressViews;
  Engine::Ref<BM_DeliveryInteractionObject> aiDeliveryObj;

 protected:
  void InitialPrepare() override;
  void OnUpdate() override;
  void ClearBeforeDespawn() override;

 private:
  void LoadBubble();
  void OnBubbleLoaded(Engine::SceneObject* loaded);
  void DropBubble();
  void UpdateBubble();
  void UpdateProgress();
  void OnOrderCompleted();

  int32_t completedCount = 0;
  CoreGame::EventedProperty<V_EnvObject_FoodTruckDriverStand, bool> isAvailableForInteraction{true};
  CoreGame::WeakRef<Engine::SceneObject> bubble;
  CoreGameImpl::ResourceManager::Handle<Engine::SceneObject> loader;
  bool loading = false;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_Task> currentTask;
  // The order tracked: its pointer, read only while its model lives.
  GameModels::IBM_OrderTask* currentOrderTask = nullptr;
  CoreGame::WeakRef<CoreGame::UpdatableObject> currentOrderModel;
  std::unique_ptr<CoreGame::WeakCallbacksStorage> taskCallbacks;
  std::unique_ptr<CoreGame::WeakCallbacksStorage> orderCallbacks;
};
