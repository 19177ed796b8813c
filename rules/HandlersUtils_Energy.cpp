#include <algorithm>

#include "config_game/config_beauty_level_grades.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

uint32_t MaxEnergy(const pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_stats())
    return 0;
  return RulesSupport::Configs()
      .BeautyLevelingGrades()
      .Find(basePdata.stats().beautylevel())
      .maxenergy();
}

}  // namespace

void HandlersUtils::RefreshEnergy(pdata::PDataGameBase& basePdata, bool canRefreshGameState) {
  if (!basePdata.has_energy())
    return;
  const uint32_t maximum = MaxEnergy(basePdata);
  const uint32_t count = RulesSupport::TokenCount(basePdata, cEnergyTokenTypeId);
  const uint32_t interval = RulesSupport::GlobalSettings().energysettings().energyrestoretime();
  pdata::Energy& energy = *basePdata.mutable_energy();
  // Full or not regenerating: no running timer.
  if (count >= maximum || interval == 0) {
    energy.set_startrestoretime(0);
    return;
  }
  if (energy.startrestoretime() == 0) {
    energy.set_startrestoretime(CurrentUtcTime());
    return;
  }
  // A request made before the timer started (an older request replayed
  // after a reload) has no elapsed time; it must not wrap into a full refill.
  const uint32_t now = CurrentUtcTime();
  const uint32_t elapsed = now > energy.startrestoretime() ? now - energy.startrestoretime() : 0;
  const uint32_t points = std::min(elapsed / interval, maximum - count);
  if (points == 0)
    return;
  AddTokenValue(basePdata, cEnergyTokenTypeId, points, nullptr);
  UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeGetResources, cEnergyTokenTypeId, points,
                        false);
  if (count + points < maximum) {
    // The seconds already run toward the next point still count.
    energy.set_startrestoretime(energy.startrestoretime() + points * interval);
  } else {
    energy.set_startrestoretime(0);
  }
  if (canRefreshGameState)
    MarkNeedChangeStateFlagDirty();
}

void HandlersUtils::FillEnergyToMax(pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_stats())
    return;
  const uint32_t maximum = MaxEnergy(basePdata);
  if (maximum == 0)
    return;
  const uint32_t count = RulesSupport::TokenCount(basePdata, cEnergyTokenTypeId);
  if (count >= maximum)
    return;
  AddTokenValue(basePdata, cEnergyTokenTypeId, maximum - count, nullptr);
  MarkNeedChangeStateFlagDirty();
}

}  // namespace CoreGameImpl::Requests::Handlers
