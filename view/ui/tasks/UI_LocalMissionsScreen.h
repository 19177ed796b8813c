#pragma once
// UI_LocalMissionsScreen: the missions table. Each point is mounted with the
// "Table" group's entry its PointTypeId names (a point without one is
// disabled); the state panel follows the tasks model's current active
// task: Delivery while its wait has started and is not completed, else
// Order while its order is open, else no panel. A missing "Table" group
// fails the set-up with the model's lookup error. Main thread only.
#include <map>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/tasks/UI_LocalMissionPoint.h"
#include "view/ui/tasks/UI_LocalMissionsScreenStateWidget.h"

namespace CoreGame {

class UI_LocalMissionsScreen : public UI_Widget_Content {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  ~UI_LocalMissionsScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  const std::vector<Engine::Ref<UI_LocalMissionPoint>>& MissionsPoints() const {
    return missions.items;
  }
  std::vector<Task*> GetActivePointsTasks() const;
  void ShowAvailableMissions();
  void UpdateView();
  void SetState(eTaskViewState state);
  void AddMissionListners(Task* mission);
  void RemoveMissionListners(Task* mission);

  // ---- editor settings ----
  glm::vec4 DefaultTextColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 ActiveTextColor{0.0f, 0.0f, 0.0f, 1.0f};
  Engine::RefList<UI_LocalMissionPoint> missions;
  Engine::RefList<UI_LocalMissionsScreenStateWidget> states;

 protected:
  void InitialPrepare() override;

 private:
  std::map<const Task*, std::unique_ptr<WeakCallbacksStorage>> missionCallbacks;
};

}  // namespace CoreGame
