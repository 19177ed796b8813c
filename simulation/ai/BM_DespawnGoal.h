#pragma once
// BM_DespawnGoal: a goal whose success removes its character from the
// level; a failed one leaves the character where it is.
#include "simulation/ai/BM_Goal.h"

class BM_DespawnGoal : public BM_Goal {
 public:
  using BM_Goal::BM_Goal;

 protected:
  void AfterComplete() override;
};
