#pragma once
// UI_CinematicWidget_Frame: the frame of the cinematic bars (widget type
// Cinematic). SwitchToMode keeps the mode and the check and hands them to
// the content now when it is loaded, else when it loads. The caller shows
// the frame. Main thread only.
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/widgets/UI_CinematicWidget.h"

namespace Client::View::UI::Widgets::Frames {

class UI_CinematicWidget_Frame final
    : public CoreGame::UI_ScreenWidget_Specific<UI_CinematicWidget> {
 public:
  ~UI_CinematicWidget_Frame() override;

  void SwitchToMode(eCinematicWidgetMode nextMode, bool isCheckActiveMode);
  void UpdateLoadedContent();

  eCinematicWidgetMode NextMode = eCinematicWidgetMode::None;
  bool IsCheckActiveMode = true;

 protected:
  void OnSpecificContentLoaded(UI_CinematicWidget* loaded) override;
};

}  // namespace Client::View::UI::Widgets::Frames
