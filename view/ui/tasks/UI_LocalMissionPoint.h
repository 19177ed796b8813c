#pragma once
// UI_LocalMissionPoint: one point of the missions table, for one entry of
// the "Table" task group. It shows the entry's best available mission with
// its reward and its time left ("c_missions_delivery_label" while its wait
// has started, "c_missions_completed_label" with the state icon once all is
// done), or, without a mission, the countdown to the next one
// ("new_order_in_time"). It follows the best available task from the
// mount on, the one already there included; a task stops being followed
// once all its sub-tasks are completed. A spawn or despawn time of
// 4294967295 means none. Each showing tilts the point by a fresh angle in
// [minAngle, maxAngle] degrees. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "core/timing/TimeStamp.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels::Base::Tasks {
class BM_CombinedTaskGroupEntry;
class BM_Task;
}  // namespace GameModels::Base::Tasks

namespace CoreGame {

class VA_Anim;

class UI_LocalMissionPoint : public UI_Widget {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;

  UI_LocalMissionPoint();
  ~UI_LocalMissionPoint() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& value);
  Task* GetCurrentMission() const;
  void PlayOneShotAttentionAnim();
  void ClearAttentionData();
  void RandomizeView();
  void UpdateView();
  void UpdateLifeTimeState();
  void AddListnersForTask(Task* task);
  void RemoveListnersForTask(Task* task);
  void OnAllSubTasksCompleted(IEventedProperty<Task, bool>* prop);
  const std::string& PointTypeId() const { return pointTypeId; }
  bool DeliveryStarted() const { return deliveryStarted; }
  TimeStamp& SpawnNextCooldown() { return *spawnNextCooldown; }
  TimeStamp& SpawnedLifeTime() { return *spawnedLifeTime; }

  // ---- editor settings ----
  float minAngle = -7.0f;
  float maxAngle = 7.0f;
  Engine::Ref<UI_Button> pointBtn;
  Engine::Ref<Engine::Image> flyerBackground;
  Engine::Ref<Engine::Image> stateIcon;
  Engine::Ref<Engine::TextLabel> lifetimeLabel;
  Engine::Ref<Engine::TextLabel> numberLabel;
  Engine::Ref<Engine::SceneObject> spawnNextView;
  Engine::Ref<Engine::TextLabel> spawnNextLabel;
  Engine::Ref<UI_RewardWidget> rewards;
  std::string pointTypeId;
  // The attention animation's data asset (under the animation data folder).
  std::string attentionAnimData;

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;

 private:
  void RemoveAttentionAnim();

  std::unique_ptr<TimeStamp> spawnNextCooldown;
  std::unique_ptr<TimeStamp> spawnedLifeTime;
  GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* model = nullptr;
  WeakCallbacksStorage modelCallbacks;
  // The subscriptions of each followed task.
  std::map<const Task*, std::unique_ptr<WeakCallbacksStorage>> taskCallbacks;
  bool deliveryStarted = false;
  std::shared_ptr<VA_Anim> attentionAnim;
};

}  // namespace CoreGame
