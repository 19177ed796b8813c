#pragma once
// UI_EventsWidget: the content of the events popup (widget type
// EventsInfo), the offer to start a timed event.
//
// - MountData(event): keeps the event; the dates show today and today plus
//   the event's configured duration (UTC, server time), as of the mount:
//   they are not refreshed while shown.
// - The start button sends the event's start request, tracks it and the
//   popup hides. With no event mounted the button does nothing.
// Main thread only.
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "model/state/BM_Event.h"
#include "view/ui/controls/UI_RequestButton.h"
#include "view/ui/events/UI_EventDate.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace Client::View::UI::Widgets {

class UI_EventsWidget final : public CoreGame::UI_Widget_Content {
 public:
  ~UI_EventsWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_Event& activeEvent);
  void OnClickStartEvent();
  GameModels::BM_Event* Model() const { return model.Target(); }

  // ---- editor settings ----
  Engine::Ref<CoreGame::UI_EventDate> dateFrom;
  Engine::Ref<CoreGame::UI_EventDate> dateTo;
  Engine::Ref<CoreGame::UI_RequestButton> startBtn;

 protected:
  void InitialPrepare() override;

 private:
  CoreGame::WeakRef<GameModels::BM_Event> model;
};

}  // namespace Client::View::UI::Widgets
