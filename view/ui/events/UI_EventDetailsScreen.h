#pragma once
// UI_EventDetailsScreen: a running event: its first and last day, its
// stages along the score bar, and buttons to where event score is earned
// (orders: the main screen, recipes, missions) and to close. It shows the
// event as it is at mount time; a new mount refreshes it. Main thread only.
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "view/ui/events/UI_EventDate.h"
#include "view/ui/events/UI_EventStagesInfo.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_Event;
}

namespace CoreGame {

class UI_EventDetailsScreen : public UI_Widget_Content {
 public:
  ~UI_EventDetailsScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_Event& value);
  GameModels::BM_Event* Model() const { return model; }

  // ---- editor settings ----
  Engine::Ref<Engine::Button> closeBtn;
  Engine::Ref<Engine::Button> ordersBtn;
  Engine::Ref<Engine::Button> recipesBtn;
  Engine::Ref<Engine::Button> missionsBtn;
  Engine::Ref<UI_EventStagesInfo> stagesInfo;
  Engine::Ref<UI_EventDate> dateFrom;
  Engine::Ref<UI_EventDate> dateTo;

 protected:
  void InitialPrepare() override;

 private:
  GameModels::BM_Event* model = nullptr;
  bool clicksWired = false;
};

}  // namespace CoreGame
