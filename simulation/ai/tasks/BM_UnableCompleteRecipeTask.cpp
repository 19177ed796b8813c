/*
 * Skips the fake order portion when the task completes.
 */
#include "simulation/ai/tasks/BM_UnableCompleteRecipeTask.h"

#include "simulation/ai/IBM_OrderTask_Fake.h"

namespace GameModels::Base::Level::AI::Tasks {

void BM_UnableCompleteRecipeTask::OnComplete() {
  // A dead portion gives null, which the cast passes on.
  if (auto* fake = dynamic_cast<IBM_OrderTask_Fake*>(OrderTask.Target()))
    fake->Skip();
}

}  // namespace GameModels::Base::Level::AI::Tasks
