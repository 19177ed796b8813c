/*
 * Carries the area from the caller to the popup's content whichever arrives first, by keeping a
 * weak reference that both MountData and the load handler use.
 */
#include "view/ui/widgets/UI_BuyAreaWidget_Frame.h"

#include "model/state/environment/BM_EnvArea.h"

namespace Client::View::UI::Widgets::Frames {

UI_BuyAreaWidget_Frame::~UI_BuyAreaWidget_Frame() {
  MarkDestroyed();
}

void UI_BuyAreaWidget_Frame::MountData(GameModels::BM_EnvArea& area) {
  model = CoreGame::WeakRef<GameModels::BM_EnvArea>(&area);
  if (UI_BuyAreaWidget* shown = Content().Value())
    shown->MountData(area);
}

void UI_BuyAreaWidget_Frame::OnSpecificContentLoaded(UI_BuyAreaWidget* loaded) {
  CoreGame::UI_ScreenWidget_Specific<UI_BuyAreaWidget>::OnSpecificContentLoaded(loaded);
  // The area may be unset or already gone when loading ends; the content then stays unmounted.
  if (GameModels::BM_EnvArea* area = model.Target(); area != nullptr && loaded != nullptr)
    loaded->MountData(*area);
}

}  // namespace Client::View::UI::Widgets::Frames
