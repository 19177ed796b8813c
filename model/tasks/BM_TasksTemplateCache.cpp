/*
 * Keeps the template id and timing values of an entry's last cache record, resolves the id to its
 * config template, and predicts the next spawn time from them through ConfigRules.
 */
#include "model/tasks/BM_TasksTemplateCache.h"

#include "config_game/config_task_template_types.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "core/app/AppSinglePoint.h"
#include "core/timing/TimeData.h"
#include "rules/tasks/TaskSystemTemplateTime.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels::Base::Tasks {

void BM_TasksTemplateCache::UpdateData(const pdata::TaskTemplateCache* const& cache) {
  // The id is stored after the lookup, so if Find throws, the old id remains and the next update
  // tries again. After Reset there is no id, which forces a new lookup even for the same template.
  if (!templateTypeId || *templateTypeId != cache->templatetypeid()) {
    staticData = &CoreGameImpl::GameConfigsAccessor::Instance()->TasksGeneratingTemplates().Find(
        cache->templatetypeid());
  }
  templateTypeId = cache->templatetypeid();
  lastChargeTime = cache->lastchargetime();
  initialDeltaTime = cache->initialdeltatime();
  if (staticData != nullptr)
    onDataChanges.Invoke();
}

bool BM_TasksTemplateCache::Reset() {
  // The two time values keep their old contents; IsValidCache still answers false because
  // staticData is null.
  templateTypeId.reset();
  staticData = nullptr;
  return true;
}

uint32_t BM_TasksTemplateCache::GetNearestSpawnTime() const {
  if (staticData == nullptr)
    return 0;
  if (staticData->has_visitorqueue() && staticData->visitorqueue().sessionsperday() == 0)
    return 0;
  if (staticData->has_dailywithoffset() && staticData->dailywithoffset().dayhourlength() == 0)
    return 0;
  // Without an AppSinglePoint the offset stays 0, so the prediction is made in UTC.
  int64_t utcOffsetMinutes = 0;
  if (const auto* point = CoreGame::AppSinglePoint::Instance())
    utcOffsetMinutes = ConfigRules::UtcOffsetMinutesFromHeader(point->AppData().UTCOffset());
  return ConfigRules::ModelSpawnPrediction(staticData, {lastChargeTime, initialDeltaTime},
                                           CoreGame::TimeData::ServerUnixTimeNow(),
                                           utcOffsetMinutes);
}

bool BM_TasksTemplateCache::IsValidData(const pdata::TaskTemplateCache* const& cache) {
  return !cache->templatetypeid().empty();
}

}  // namespace GameModels::Base::Tasks
