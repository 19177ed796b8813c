#pragma once
// IBM_StoveInteractionObject: what the start-production task and action
// need of a stove: that an interaction object is one, and that it starts
// cooking a dish for an order. The stove object implements it beside its
// interaction object; callers find it by a cross-cast from the object and
// hold it weakly through the object's life token.
#include <cstdint>
#include <string>

namespace GameModels {
class IBM_Order;
}

class IBM_StoveInteractionObject {
 public:
  virtual ~IBM_StoveInteractionObject() = default;
  // `dish` is the recipe's result token type id.
  virtual void StartProduction(const std::string& dish,
                               GameModels::IBM_Order& order,
                               uint32_t count) = 0;
};
