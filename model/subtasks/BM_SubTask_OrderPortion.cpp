#include "model/subtasks/BM_SubTask_OrderPortion.h"

#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_SubTask_OrderPortion::BM_SubTask_OrderPortion(uint32_t parentSubTaskId,
                                                 uint32_t portionIdx,
                                                 std::string resultTokenTypeId)
    : subTaskId(parentSubTaskId),
      portionIndex(portionIdx),
      entryTypeId(std::move(resultTokenTypeId)) {
  if (GameModelsRoot* holder = GameModelsRoot::Instance())
    recipeModel = holder->BaseModelRoot()->Productions().TryFindRecipeByResult(entryTypeId);
}

BM_SubTask_OrderPortion::~BM_SubTask_OrderPortion() = default;

void BM_SubTask_OrderPortion::UpdateData(const pdata::OrderTask& orderTask) {
  progressValue.SetValue(orderTask.progressvalue());
  progressMax.SetValue(orderTask.requiredcount());
}

bool BM_SubTask_OrderPortion::Reset() {
  progressValue.SetValue(0);
  progressMax.SetValue(0);
  return true;
}

}  // namespace GameModels
