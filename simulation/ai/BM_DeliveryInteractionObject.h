#pragma once
// BM_DeliveryInteractionObject: a vehicle that hands an item to a target
// object: the item goes into the vehicle's own inventory and the level gets
// a food-truck goal to carry it over. A target given by type id is the
// object of the level's first Inventory interaction whose object has that
// type id; none found (or no target) creates nothing. Main thread only.
#include <memory>
#include <string>

#include "simulation/ai/BM_InteractionObject.h"

class BM_DeliveryInteractionObject : public BM_InteractionObject {
 public:
  ~BM_DeliveryInteractionObject() override { KillLifeToken(); }

  void CreateDeliveryTask(const std::shared_ptr<const IBM_Item>& deliveryItem,
                          const std::string& targetTypeId);
  // `target` null: nothing.
  void CreateDeliveryTask(const std::shared_ptr<const IBM_Item>& deliveryItem,
                          IBM_InteractionObject* target);
};
