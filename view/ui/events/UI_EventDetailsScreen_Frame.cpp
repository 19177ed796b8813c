/*
 * Brings an event and a separately loaded screen together, whichever comes first. Both MountData
 * and the load callback end in UpdateLoadedContent, which does nothing until the two are present,
 * so neither order loses the event.
 */
#include "view/ui/events/UI_EventDetailsScreen_Frame.h"

#include "model/state/BM_Event.h"

namespace CoreGame {

void UI_EventDetailsScreen_Frame::MountData(GameModels::BM_Event& value) {
  model = WeakRef<GameModels::BM_Event>(&value);
  UpdateLoadedContent();
}

void UI_EventDetailsScreen_Frame::UpdateLoadedContent() {
  UI_EventDetailsScreen* loaded = Content().Value();
  GameModels::BM_Event* shown = model.Target();
  if (loaded != nullptr && shown != nullptr)
    loaded->MountData(*shown);
}

void UI_EventDetailsScreen_Frame::OnSpecificContentLoaded(UI_EventDetailsScreen* loaded) {
  UI_Screen_Specific<UI_EventDetailsScreen>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace CoreGame
