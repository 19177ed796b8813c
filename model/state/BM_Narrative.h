#pragma once
// BM_Narrative: the story as the cutscene runtime and the level manager read
// it: one stage per narrative task present (not completed when it arrives),
// whether customers may spawn, the story seasons and the chapters. It
// follows the task lists of every combined task-group entry; stages come and
// go only with their tasks: a stage goes when its task is removed, or at the
// next added batch once its task is completed with a waiting time after
// completion.
//
// Two narrative tasks of one unique id share one stage; the scan that
// retires completed tasks moves on past a task whose stage is already gone,
// so it always ends.
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedDictionary.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_StorySeason.h"

namespace GameModels {

namespace Base::Tasks {
class BM_Task;
}

class BM_Narrative final : public CoreGame::UpdatableObject {
 public:
  using TaskPtr = std::shared_ptr<Base::Tasks::BM_Task>;
  using StagesDictionary =
      CoreGame::EventedDictionary<BM_Narrative, std::string, std::shared_ptr<BM_NarrativeStage>>;
  using StageMap = StagesDictionary;
  using TasksList = CoreGame::EventedList<BM_Narrative, TaskPtr>;

  BM_Narrative();
  ~BM_Narrative() override;

  StagesDictionary& NarrativeStages() { return *narrativeStages; }
  CoreGame::IEventedProperty<BM_Narrative, bool>& IsCustomersSpawnDisabled() {
    return *isCustomersSpawnDisabled;
  }
  const std::vector<std::unique_ptr<BM_StorySeason>>& Seasons() const { return seasons; }
  TasksList& AllNarrativeTasks() { return *allNarrativeTasks; }
  BM_Chapters& Chapters() const { return *chapters; }

  void SetCustomersSpawnState(bool isDisabled) { isCustomersSpawnDisabled->SetValue(isDisabled); }

 protected:
  void OnDisposed() override;

 private:
  void OnTasksAdded(const std::vector<TaskPtr>& added);
  void OnTasksRemoved(const std::vector<TaskPtr>& removed);
  void UpdateAddedTask(const TaskPtr& task);
  void UpdateRemoveTask(const TaskPtr& task);
  void UpdateState();

  std::vector<std::unique_ptr<BM_StorySeason>> seasons;
  std::unique_ptr<TasksList> allNarrativeTasks;
  std::unique_ptr<BM_Chapters> chapters;
  std::unique_ptr<StagesDictionary> narrativeStages;
  std::unique_ptr<CoreGame::EventedProperty<BM_Narrative, bool>> isCustomersSpawnDisabled;
};

}  // namespace GameModels
