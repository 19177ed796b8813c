#include "view/ui/cooking/UI_OrderScreeen_Frame.h"

#include "model/tasks/BM_Task.h"

namespace CoreGame {

void UI_OrderScreeen_Frame::MountData(GameModels::Base::Tasks::BM_Task& value) {
  SetTask(&value);
  UpdateLoadedContent();
}

void UI_OrderScreeen_Frame::SetTask(GameModels::Base::Tasks::BM_Task* value) {
  task = WeakRef<GameModels::Base::Tasks::BM_Task>(value);
}

void UI_OrderScreeen_Frame::UpdateLoadedContent() {
  UI_OrderScreeen* loaded = Content().Value();
  GameModels::Base::Tasks::BM_Task* shown = task.Target();
  if (loaded != nullptr && shown != nullptr)
    loaded->MountData(*shown);
}

void UI_OrderScreeen_Frame::OnSpecificContentLoaded(UI_OrderScreeen* loaded) {
  UI_Screen_Specific<UI_OrderScreeen>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace CoreGame
