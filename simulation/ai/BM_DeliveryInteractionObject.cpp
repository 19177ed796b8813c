/*
 * Turns a delivery request into stock in this object's inventory plus a level goal for one unit of
 * it; the overload with a type id only looks up the target and leaves the work to the other.
 */
#include "simulation/ai/BM_DeliveryInteractionObject.h"

#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_LevelManager.h"

void BM_DeliveryInteractionObject::CreateDeliveryTask(
    const std::shared_ptr<const IBM_Item>& deliveryItem,
    const std::string& targetTypeId) {
  // Without a level manager the target stays null, which the other overload takes as nothing to
  // do.
  IBM_LevelManager* level = IBM_LevelManager::Instance();
  CreateDeliveryTask(deliveryItem, level != nullptr ? level->FindObjectByInteraction(
                                                          eInteractionType::Inventory, targetTypeId)
                                                    : nullptr);
}

void BM_DeliveryInteractionObject::CreateDeliveryTask(
    const std::shared_ptr<const IBM_Item>& deliveryItem,
    IBM_InteractionObject* target) {
  if (target == nullptr)
    return;
  AddToInventory(deliveryItem, 1);
  if (IBM_LevelManager* level = IBM_LevelManager::Instance())
    level->CreateGoal_DeliveryProduct(*this, *target, deliveryItem, 1, eRole::FoodTruck);
}
