#pragma once
// BM_StoveInteractionObject: a stove. Starting production puts the dish, as
// an item ordered for the order, into the stove's own inventory and asks
// the level for a waiter's goal to serve it. The dish's token view data is
// required (a dish without it raises the lookup error). Main thread only.
#include <cstdint>
#include <string>

#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/IBM_StoveInteractionObject.h"

namespace GameModels {
class IBM_Order;
}

class BM_StoveInteractionObject : public BM_InteractionObject, public IBM_StoveInteractionObject {
 public:
  ~BM_StoveInteractionObject() override { KillLifeToken(); }

  // The item's data id is "pizza" or "snack" by the dish's first such token
  // group, else empty. Without a level manager the item stays unserved.
  void StartProduction(const std::string& dish,
                       GameModels::IBM_Order& order,
                       uint32_t count) override;
};
