/*
 * Shows the dates of an offered event and sends its start request on a tap. InitialPrepare
 * connects the button, while MountData supplies the event that the tap later looks up. The event
 * is held weakly, so a tap after it is gone ends early.
 */
#include "view/ui/widgets/UI_EventsWidget.h"

#include <memory>

#include "config_game/config_events_types.pb.h"

#include "core/timing/TimeData.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Event.h"
#include "requests/IRequest.h"

namespace Client::View::UI::Widgets {

UI_EventsWidget::~UI_EventsWidget() {
  MarkDestroyed();
}

void UI_EventsWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("dateFrom", dateFrom);
  visitor.Field("dateTo", dateTo);
  visitor.Field("startBtn", startBtn);
}

void UI_EventsWidget::InitialPrepare() {
  CoreGame::UI_Widget_Content::InitialPrepare();
  if (CoreGame::UI_RequestButton* start = startBtn.Get())
    static_cast<::IUI_TapHandler&>(*start).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { OnClickStartEvent(); }});
}

void UI_EventsWidget::MountData(GameModels::BM_Event& activeEvent) {
  model = CoreGame::WeakRef<GameModels::BM_Event>(&activeEvent);
  // One reading of the clock serves both dates, so they differ by exactly the duration: 1000000
  // with a duration of 86400 gives 1086400.
  const uint64_t now = CoreGame::TimeData::ServerUnixTimeNow();
  if (CoreGame::UI_EventDate* from = dateFrom.Get())
    from->MountData(now);
  if (CoreGame::UI_EventDate* to = dateTo.Get())
    to->MountData(now + activeEvent.StaticData().duration());
}

void UI_EventsWidget::OnClickStartEvent() {
  GameModels::BM_Event* event = model.Target();
  if (event == nullptr)
    return;
  std::shared_ptr<CoreGame::Requests::IRequest> request = event->StartEvent();
  if (request != nullptr)
    if (CoreGame::UI_RequestButton* start = startBtn.Get())
      start->SetActiveRequest(*request);
  // The popup hides even when StartEvent returns no request; only the tracking on the button is
  // skipped.
  ShowWidget(false);
}

}  // namespace Client::View::UI::Widgets
