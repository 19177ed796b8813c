#pragma once
// UI_EventStagesInfo: an event's stages along a bar. One reward marker at
// the end of every stage after the first (the last one right-aligned at the
// bar's end), a separator between stages, and the bar filled by the
// player's "event_score" (ViewRules::EventStagesFill) with the score shown.
// Markers and separators beyond the event's stages are switched off; a
// template with fewer than the event needs shows what it has. A stage
// without a token in its required condition stops the fill and is logged.
// It shows the state at mount time only. Main thread only.
//
// UI_EventReward: one marker; its reward is not shown (the marker keeps its
// template's look).
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace config_game {
class Reward;
}
namespace GameModels {
class BM_Event;
}

namespace CoreGame {

class UI_EventReward : public UI_Behaviour {
 public:
  ~UI_EventReward() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const config_game::Reward& reward) { (void)reward; }

  // ---- editor settings ----
  Engine::Ref<Engine::Image> icon;
};

class UI_EventStagesInfo : public UI_Behaviour {
 public:
  ~UI_EventStagesInfo() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_Event& model);

  // ---- editor settings ----
  Engine::Ref<Engine::Image> progress;
  Engine::RefList<UI_EventReward> rewards;
  Engine::RefList<Engine::RectTransform> separations;
  Engine::Ref<Engine::TextLabel> score;

 private:
  GameModels::BM_Event* model = nullptr;
};

}  // namespace CoreGame
