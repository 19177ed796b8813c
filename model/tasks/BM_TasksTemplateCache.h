#pragma once
// BM_TasksTemplateCache: the mirror of an entry's TaskTemplateCache (which
// generation template the entry uses, when it last charged, the phase of
// queue periods) and the prediction of the entry's next task.
//
// - A present cache with a template id updates it (the template is looked up
//   only when the id changes; an unknown id fails the lookup) and raises
//   OnDataChanges; anything else resets it: no template, not valid.
// - IsValidCache: a template is known and the entry has charged once.
// - GetNearestSpawnTime: the rules' model prediction for the template (0 when
//   nothing can be predicted). A VisitorQueue with SessionsPerDay 0 or a
//   DailyWithOffset with DayHourLength 0 (outside the data model) predicts
//   nothing instead of dividing by zero.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace config_game {
class TaskTemplateType;
}  // namespace config_game
namespace pdata {
class TaskTemplateCache;
}  // namespace pdata

namespace GameModels::Base::Tasks {

class BM_TasksTemplateCache final
    : public CoreGame::UpdatableObject,
      public CoreGame::IUpdatableObject<const pdata::TaskTemplateCache*> {
 public:
  BM_TasksTemplateCache() = default;
  ~BM_TasksTemplateCache() override { KillLifeToken(); }

  const std::optional<std::string>& TemplateTypeId() const { return templateTypeId; }
  const config_game::TaskTemplateType* StaticData() const { return staticData; }
  uint32_t LastChargeTime() const { return lastChargeTime; }
  uint32_t InitialDeltaTime() const { return initialDeltaTime; }
  CoreGame::IWeakEventArgs0& OnDataChanges() { return onDataChanges; }
  bool IsValidCache() const { return staticData != nullptr && lastChargeTime != 0; }

  bool IsValidData(const pdata::TaskTemplateCache* const& cache) override;
  void UpdateData(const pdata::TaskTemplateCache* const& cache) override;
  bool Reset() override;

  uint32_t GetNearestSpawnTime() const;

 private:
  std::optional<std::string> templateTypeId;
  const config_game::TaskTemplateType* staticData = nullptr;
  uint32_t lastChargeTime = 0;
  uint32_t initialDeltaTime = 0;
  CoreGame::WeakEventArgs0 onDataChanges;
};

}  // namespace GameModels::Base::Tasks
