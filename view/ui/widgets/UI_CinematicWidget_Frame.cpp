/*
 * Passes a wanted mode on to bars that may not be loaded yet. UpdateLoadedContent runs at each
 * request and again at each load, so either may come first.
 */
#include "view/ui/widgets/UI_CinematicWidget_Frame.h"

namespace Client::View::UI::Widgets::Frames {

UI_CinematicWidget_Frame::~UI_CinematicWidget_Frame() {
  MarkDestroyed();
}

void UI_CinematicWidget_Frame::SwitchToMode(eCinematicWidgetMode nextMode, bool isCheckActiveMode) {
  NextMode = nextMode;
  IsCheckActiveMode = isCheckActiveMode;
  UpdateLoadedContent();
}

void UI_CinematicWidget_Frame::UpdateLoadedContent() {
  // Null while no content is loaded; the stored request then waits.
  if (UI_CinematicWidget* shown = Content().Value())
    shown->SwitchToMode(NextMode, IsCheckActiveMode);
}

void UI_CinematicWidget_Frame::OnSpecificContentLoaded(UI_CinematicWidget* loaded) {
  CoreGame::UI_ScreenWidget_Specific<UI_CinematicWidget>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace Client::View::UI::Widgets::Frames
