#pragma once
// BM_DummyTask: a step with no target and no data of its own ("Default"
// for the idle goal, "Emotion_Riot"); the interaction's tree decides.
#include <string>
#include <string_view>

#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_DummyTask : public BM_Task {
 public:
  explicit BM_DummyTask(std::string_view id) : BM_Task(id, nullptr, std::nullopt) {}
};

}  // namespace GameModels::Base::Level::AI::Tasks
