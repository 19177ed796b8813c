/*
 * Passes the answer callback from the caller to the content, whichever of the two arrives first.
 */
#include "view/ui/widgets/UI_RateRequestWidget_Frame.h"

#include <utility>

namespace Client::View::UI::Widgets::Frames {

UI_RateRequestWidget_Frame::~UI_RateRequestWidget_Frame() {
  MarkDestroyed();
}

void UI_RateRequestWidget_Frame::MountDataImpl(
    std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback) {
  CloseButtonCallback = std::move(closeButtonCallback);
  UpdateLoadedContent();
}

// The content gets a copy and the frame keeps its own, so Close in the content does not empty this
// one and a content loaded later is given it again.
void UI_RateRequestWidget_Frame::UpdateLoadedContent() {
  if (UI_RateRequestWidget* shown = Content().Value())
    shown->MountData(CloseButtonCallback);
}

void UI_RateRequestWidget_Frame::OnSpecificContentLoaded(UI_RateRequestWidget* loaded) {
  CoreGame::UI_ScreenWidget_Specific<UI_RateRequestWidget>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace Client::View::UI::Widgets::Frames
