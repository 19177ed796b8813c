#pragma once
// BM_Narrative: the narrative stages present now, one per narrative task
// (source Narrative) that is not completed, keyed by stage type id. Made by
// the root's Init, after the task collection; it follows every combined
// entry's task list at the flush (deferred batches): an arriving narrative
// task makes (or rebinds) its stage, a leaving one removes the stage, which
// the dictionary then disposes.
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/BM_NarrativeStage.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class BM_NarrativeStage;

class BM_Narrative final : public CoreGame::UpdatableObject {
 public:
  using StageMap =
      CoreGame::EventedDictionary<BM_Narrative, std::string, std::shared_ptr<BM_NarrativeStage>>;
  using TaskPtr = std::shared_ptr<Base::Tasks::BM_Task>;

  BM_Narrative();
  ~BM_Narrative() override;

  StageMap& NarrativeStages() { return narrativeStages; }

 protected:
  void OnDisposed() override;

 private:
  void OnTasksAdded(const std::vector<TaskPtr>& tasks);
  void OnTasksRemoved(const std::vector<TaskPtr>& tasks);

  StageMap narrativeStages{this};
};

}  // namespace GameModels
