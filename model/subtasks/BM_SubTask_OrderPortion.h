#pragma once
// BM_SubTask_OrderPortion: one ordered dish of an order: its index in the
// order (PortionIndex, the OrderSubTaskID of requests about it), the dish's
// result token, served and required counts, and the recipe that makes the
// dish (from the productions model, absent when none does).
#include <cstdint>
#include <memory>
#include <string>

#include "pdata/orders.pb.h"

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace GameModels {

class BM_Recipe;

class BM_SubTask_OrderPortion final : public CoreGame::UpdatableObject,
                                      public CoreGame::IUpdatableObject<pdata::OrderTask> {
 public:
  BM_SubTask_OrderPortion(uint32_t parentSubTaskId, uint32_t portionIdx, std::string entryTypeId);
  ~BM_SubTask_OrderPortion() override;

  uint32_t SubTaskId() const { return subTaskId; }
  uint32_t PortionIndex() const { return portionIndex; }
  const std::string& EntryTypeId() const { return entryTypeId; }
  CoreGame::IEventedProperty<BM_SubTask_OrderPortion, uint32_t>& ProgressValue() {
    return progressValue;
  }
  CoreGame::IEventedProperty<BM_SubTask_OrderPortion, uint32_t>& ProgressMax() {
    return progressMax;
  }
  const std::shared_ptr<BM_Recipe>& RecipeModel() const { return recipeModel; }

  bool IsValidData(const pdata::OrderTask&) override { return true; }
  void UpdateData(const pdata::OrderTask& orderTask) override;
  bool Reset() override;

 private:
  uint32_t subTaskId;
  uint32_t portionIndex;
  std::string entryTypeId;
  std::shared_ptr<BM_Recipe> recipeModel;
  CoreGame::EventedProperty<BM_SubTask_OrderPortion, uint32_t> progressValue{this};
  CoreGame::EventedProperty<BM_SubTask_OrderPortion, uint32_t> progressMax{this};
};

}  // namespace GameModels
