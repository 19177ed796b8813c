/*
 * Brings an event and the popup's content together in whichever order they arrive.
 */
#include "view/ui/widgets/UI_EventsWidget_Frame.h"

#include "model/state/BM_Event.h"

namespace Client::View::UI::Widgets::Frames {

UI_EventsWidget_Frame::~UI_EventsWidget_Frame() {
  MarkDestroyed();
}

void UI_EventsWidget_Frame::MountData(GameModels::BM_Event& event) {
  activeEvent = CoreGame::WeakRef<GameModels::BM_Event>(&event);
  if (UI_EventsWidget* shown = Content().Value())
    shown->MountData(event);
}

void UI_EventsWidget_Frame::OnSpecificContentLoaded(UI_EventsWidget* loaded) {
  CoreGame::UI_ScreenWidget_Specific<UI_EventsWidget>::OnSpecificContentLoaded(loaded);
  // The event is held weakly, so one that has gone before the content loads is skipped and the
  // content stays without an event.
  if (GameModels::BM_Event* event = activeEvent.Target(); event != nullptr && loaded != nullptr)
    loaded->MountData(*event);
}

}  // namespace Client::View::UI::Widgets::Frames
