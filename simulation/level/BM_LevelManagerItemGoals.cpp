// The level manager's builders of the goals that carry items between
// objects (the stove's serving and the vehicles' deliveries).
#include <memory>
#include <utility>

#include "core/events/WeakRef.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_OrderGoal.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_GiveItemTask.h"
#include "simulation/ai/tasks/BM_TakeItemTask.h"
#include "simulation/level/BM_LevelManager.h"

namespace Tasks = GameModels::Base::Level::AI::Tasks;

// Queues a two-step goal for a waiter: take count units of the item from fromObj, then give the
// same count to the order's customer. For a count of 3, both tasks are built with 3, so what is
// picked up matches what is handed over.
void BM_LevelManager::CreateGoal_ServeProduct(IBM_InteractionObject& fromObj,
                                              GameModels::IBM_Order& order,
                                              std::shared_ptr<const IBM_Item> item,
                                              uint32_t count) {
  // The goal gets a weak reference, so it does not keep the order alive while it waits in the
  // list.
  CoreGame::WeakRef<GameModels::IBM_Order> weakOrder(
      dynamic_cast<Engine::WeakReferenceable*>(&order));
  IBM_Character* customer = TryGetCustomerByOrder(order.OrderGameCycleUniqueId());
  BM_Goal::Tasks tasks;
  // The item is copied into this task and moved only into the next one; moving it here would leave
  // the second task with a null item.
  tasks.push_back(std::make_unique<Tasks::BM_TakeItemTask>("TakeProduct", &fromObj, item, count));
  tasks.push_back(
      std::make_unique<Tasks::BM_GiveItemTask>("GiveProduct", customer, std::move(item), count));
  auto goal = std::make_shared<BM_OrderGoal>(eSource::FreeWill, ePriority::Low, weakOrder,
                                             std::move(tasks), eRole::Waiter);
  goal->SetDebugInfo("ServeProduct");
  goals.push_back(std::move(goal));
}

// Builds the same take-then-give pair between two objects, but as a plain goal with no order
// attached, at Medium priority and for whichever role the caller passes.
void BM_LevelManager::CreateGoal_DeliveryProduct(IBM_InteractionObject& fromObj,
                                                 IBM_InteractionObject& toObj,
                                                 std::shared_ptr<const IBM_Item> item,
                                                 uint32_t count,
                                                 eRole availableForRole) {
  BM_Goal::Tasks tasks;
  tasks.push_back(
      std::make_unique<Tasks::BM_TakeItemTask>("PickUpDelivery", &fromObj, item, count));
  tasks.push_back(
      std::make_unique<Tasks::BM_GiveItemTask>("DropOffDelivery", &toObj, std::move(item), count));
  auto goal = std::make_shared<BM_Goal>(eSource::FreeWill, ePriority::Medium, std::move(tasks),
                                        availableForRole);
  goal->SetDebugInfo("DeliveryProduct");
  goals.push_back(std::move(goal));
}
