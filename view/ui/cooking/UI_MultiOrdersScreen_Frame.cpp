#include "view/ui/cooking/UI_MultiOrdersScreen_Frame.h"

#include "model/tasks/BM_Task.h"

namespace CoreGame {

void UI_MultiOrdersScreen_Frame::MountData(GameModels::Base::Tasks::BM_Task& value) {
  SetTask(&value);
  UpdateLoadedContent();
}

void UI_MultiOrdersScreen_Frame::SetTask(GameModels::Base::Tasks::BM_Task* value) {
  task = WeakRef<GameModels::Base::Tasks::BM_Task>(value);
}

void UI_MultiOrdersScreen_Frame::UpdateLoadedContent() {
  UI_MultiOrdersScreen* loaded = Content().Value();
  GameModels::Base::Tasks::BM_Task* shown = task.Target();
  if (loaded != nullptr && shown != nullptr)
    loaded->MountData(*shown);
}

void UI_MultiOrdersScreen_Frame::OnSpecificContentLoaded(UI_MultiOrdersScreen* loaded) {
  UI_Screen_Specific<UI_MultiOrdersScreen>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace CoreGame
