#pragma once
// UI_EventsWidget_Frame: the frame of the events popup (widget type
// EventsInfo). MountData keeps the event and mounts it on the content now
// when it is loaded, else when it loads; the caller shows the frame.
// Main thread only.
#include "core/events/WeakRef.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/hud/IUI_EventsInfo_Frame.h"
#include "view/ui/widgets/UI_EventsWidget.h"

namespace Client::View::UI::Widgets::Frames {

class UI_EventsWidget_Frame final : public CoreGame::UI_ScreenWidget_Specific<UI_EventsWidget>,
                                    public CoreGame::IUI_EventsInfo_Frame {
 public:
  ~UI_EventsWidget_Frame() override;

  void MountData(GameModels::BM_Event& activeEvent) override;
  GameModels::BM_Event* ActiveEvent() const { return activeEvent.Target(); }

 protected:
  void OnSpecificContentLoaded(UI_EventsWidget* loaded) override;

 private:
  CoreGame::WeakRef<GameModels::BM_Event> activeEvent;
};

}  // namespace Client::View::UI::Widgets::Frames
