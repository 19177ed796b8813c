#pragma once
// BM_TrackOrdersCountGoal: a goal that fails in the first frame the level
// has no order waiting, or its owner is outside every area and came for an
// event that has ended, and then calls its callback (once: a completed goal
// fails no more). Success calls nothing.
#include "core/events/BoundFunction.h"
#include "simulation/ai/BM_Goal.h"

class BM_TrackOrdersCountGoal : public BM_Goal {
 public:
  BM_TrackOrdersCountGoal(eSource goalSource,
                          ePriority goalPriority,
                          Tasks goalTasks,
                          CoreGame::BoundFunction<void()> callback,
                          eRole role)
      : BM_Goal(goalSource, goalPriority, std::move(goalTasks), role),
        noOrdersCallback(std::move(callback)) {}

 protected:
  void OnUpdate() override;
  void AfterComplete() override;

 private:
  // Closures too large to sit inline take a recycled block.
  CoreGame::BoundFunction<void()> noOrdersCallback;
};
