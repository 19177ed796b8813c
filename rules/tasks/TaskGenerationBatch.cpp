/*
 * Counts nested runs in a static depth and notes a requested recount in a static flag, which the
 * outermost Finish turns into one update.
 */
#include "rules/tasks/TaskGenerationBatch.h"

#include "pdata/pdata_game_base.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "rules/HandlersUtils.h"

namespace CoreGameImpl::Requests::Handlers {

TaskGenerationBatch::~TaskGenerationBatch() {
  // Clearing the flag keeps a run left without Finish from passing its recount to the next.
  if (--depth_ == 0)
    due_ = false;
}

void TaskGenerationBatch::Finish(pdata::PDataGameBase& basePdata) {
  if (depth_ != 1 || !due_)
    return;
  due_ = false;
  HandlersUtils::UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeHasEnvObjects, "", 0, false);
}

bool TaskGenerationBatch::Defer() {
  if (depth_ == 0)
    return false;
  due_ = true;
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
