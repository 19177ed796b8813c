/*
 * Joins two events that can come in either order, the station being given and the content being
 * loaded: both end in UpdateLoadedContent, which mounts only when it has the two of them.
 */
#include "view/ui/widgets/UI_OpenCookingSlotWidget_Frame.h"

namespace Client::View::UI::Widgets::Frames {

UI_OpenCookingSlotWidget_Frame::~UI_OpenCookingSlotWidget_Frame() {
  MarkDestroyed();
}

void UI_OpenCookingSlotWidget_Frame::MountData(GameModels::BM_EnvObject_Prod& station) {
  model = CoreGame::WeakRef<GameModels::BM_EnvObject_Prod>(&station);
  UpdateLoadedContent();
}

void UI_OpenCookingSlotWidget_Frame::UpdateLoadedContent() {
  UI_OpenCookingSlotWidget* shown = Content().Value();
  // Asked anew at each update, since the weak reference may have lost its station meanwhile.
  GameModels::BM_EnvObject_Prod* station = model.Target();
  if (shown != nullptr && station != nullptr)
    shown->MountData(*station);
}

void UI_OpenCookingSlotWidget_Frame::OnSpecificContentLoaded(UI_OpenCookingSlotWidget* loaded) {
  CoreGame::UI_ScreenWidget_Specific<UI_OpenCookingSlotWidget>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace Client::View::UI::Widgets::Frames
