#pragma once
// IBM_OrderTask: one ordered dish of an order, real (an order portion) or a
// decorative visitor's fake one.
#include <cstdint>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace GameModels {
class BM_Recipe;
}

namespace GameModels {

class IBM_OrderTask {
 public:
  virtual ~IBM_OrderTask() = default;
  virtual bool IsSpecial() const = 0;
  virtual BM_Recipe* RecipeModel() const = 0;
  virtual bool IsNotCompletelyCooked() const = 0;
  virtual CoreGame::IEventedProperty<CoreGame::UpdatableObject, uint32_t>& InCookingValue() = 0;
  virtual std::string GetUiProgressValue(bool includeInCooking) const = 0;
  virtual float GetUiProgressPercent(bool includeInCooking) const = 0;
  virtual std::string GetUiProgress(bool includeInCooking) const = 0;
};

}  // namespace GameModels
