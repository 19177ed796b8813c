#pragma once
// BM_Account: the player's three levels as rewarded (account, beauty, flow)
// with their progress values and next grades, the tasks of the current flow
// grade, and the level-up requests, which it sends itself.
//
// - UpdateData (the root's pass; nothing without Stats): rewarded levels,
//   the previous and next steps of each level (NextLevelGrade,
//   NextBeautyLevelGrade and NextFlowGrade are absent at the last grade:
//   level + 1 not below the number of grades, whatever the grades' keys),
//   then at most one level-up request in flight for all kinds together:
//   account first, then beauty, then flow (with the tasks the level's
//   characters carry). A request is forgotten at its local completion,
//   whatever its result, so a refused one is sent again by a later pass.
// - AccountXp follows the "xp" valuable element at the flush (deferred);
//   Beauty follows the placed objects at the flush.
// - Missing grades for the current account or beauty level, or a next
//   account grade without an "xp" condition, fail with "Element with <key>
//   not found.".
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_Task.h"
#include "requests/IRequest.h"

namespace client_view_data {
class ViewData_FlowGrade;
}  // namespace client_view_data
namespace config_game {
class BeautyLevelGradeEntry;
class FlowGradeEntry;
class LevelGradeEntry;
}  // namespace config_game
namespace pdata {
class PDataGameBase;
}  // namespace pdata

namespace pdata {
class PDataGameBase;
}

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class BM_NarrativeStage;
class BM_RewardList;
class BM_ValuableElement;

class BM_Account final : public CoreGame::UpdatableObject {
 public:
  template <class T>
  using Prop = CoreGame::EventedProperty<BM_Account, T>;
  template <class T>
  using IProp = CoreGame::IEventedProperty<BM_Account, T>;
  using TaskPtr = std::shared_ptr<Base::Tasks::BM_Task>;
  using TaskList = CoreGame::EventedList<BM_Account, TaskPtr>;

  BM_Account();
  ~BM_Account() override;

  void Init();
  void UpdateData(const pdata::PDataGameBase& document);
  void UpdateFlowLevelData();
  void OnStageAdded(const std::string& stageTypeId, BM_NarrativeStage& stage);
  void OnStageRemoved(const std::string& stageTypeId, BM_NarrativeStage& stage);

  float GetFlowLevelProgressPercent() const;
  int64_t GetCurrentXpUiValue() const;
  uint64_t GetNextLevelXpUiValue() const;
  int64_t GetCurrentBeautyUiValue() const;
  uint64_t GetNextLevelBeautyUiValue() const;

  IProp<uint32_t>& AccountLevel() { return accountLevel; }
  IProp<int32_t>& AccountXp() { return accountXp; }
  IProp<uint32_t>& FlowLevel() { return flowLevel; }
  IProp<uint32_t>& ExpForNextLvl() { return expForNextLvl; }
  IProp<uint32_t>& PreviousStepExp() { return previousStepExp; }
  const config_game::LevelGradeEntry* NextLevelGrade() const { return nextLevelGrade; }
  const config_game::FlowGradeEntry* NextFlowGrade() const { return nextFlowGrade; }
  IProp<int32_t>& Beauty() { return beauty; }
  IProp<uint32_t>& BeautyForNextLvl() { return beautyForNextLvl; }
  IProp<uint32_t>& PreviousStepBeauty() { return previousStepBeauty; }
  const config_game::BeautyLevelGradeEntry* NextBeautyLevelGrade() const {
    return nextBeautyLevelGrade;
  }
  IProp<const config_game::FlowGradeEntry*>& FlowLevelStaticData() { return flowLevelStaticData; }
  const client_view_data::ViewData_FlowGrade* FlowGradeViewData() const {
    return flowGradeViewData;
  }
  const std::shared_ptr<BM_RewardList>& FlowLevelRewards() const { return flowLevelRewards; }
  TaskList& FlowLevelTasks() { return flowLevelTasks; }
  IProp<uint32_t>& BeautyLevel() { return beautyLevel; }
  // The level-up request in flight, or null.
  const std::shared_ptr<CoreGame::Requests::IRequest>& PendingLevelUpRequest() const {
    return pendingLevelUp;
  }

 private:
  void TrackXp(BM_ValuableElement* element);
  void UpdateBeauty();
  void SendLevelUp(int levelUpType);

  Prop<const config_game::FlowGradeEntry*> flowLevelStaticData{};
  Prop<uint32_t> accountLevel;
  Prop<int32_t> accountXp;
  Prop<uint32_t> flowLevel;
  Prop<uint32_t> expForNextLvl;
  Prop<uint32_t> previousStepExp;
  const config_game::LevelGradeEntry* nextLevelGrade = nullptr;
  const config_game::FlowGradeEntry* nextFlowGrade = nullptr;
  Prop<int32_t> beauty{};
  Prop<uint32_t> beautyForNextLvl;
  Prop<uint32_t> previousStepBeauty;
  const config_game::BeautyLevelGradeEntry* nextBeautyLevelGrade = nullptr;
  std::shared_ptr<CoreGame::Requests::IRequest> pendingLevelUp;
  const client_view_data::ViewData_FlowGrade* flowGradeViewData = nullptr;
  std::shared_ptr<BM_RewardList> flowLevelRewards;
  // Not owning: the raw task tree owns the tasks, and a task of a stage
  // that another task still carries must not be disposed from here.
  TaskList flowLevelTasks;
  Prop<uint32_t> beautyLevel;
  BM_ValuableElement* trackedXp = nullptr;
};

}  // namespace GameModels
