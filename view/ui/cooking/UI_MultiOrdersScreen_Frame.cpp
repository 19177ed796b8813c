#include "view/ui/cooking/UI_MultiOrdersScreen_Frame.h"

#include <exception>
#include <string>

#include "core/logging/LogManager.h"
#include "model/tasks/BM_Task.h"
#include "view/ui/cooking/CookingUiHelpers.h"

namespace CoreGame {

namespace {

ILog& MultiOrdersScreenFrameLog() {
  static const auto log = LogManager::GetLogger("UI_MultiOrdersScreen_Frame");
  return *log;
}

}  // namespace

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
  if (loaded == nullptr || shown == nullptr)
    return;
  try {
    loaded->MountData(*shown);
  } catch (const std::exception& error) {
    // The content arrives while the screen shows: a task it cannot show
    // (a missing view-data or config entry) takes the screen down again.
    MultiOrdersScreenFrameLog().Error(
        "The screen cannot show task " + std::to_string(shown->TaskInvId()), error);
    CookingUi::GoBack();
  }
}

void UI_MultiOrdersScreen_Frame::OnSpecificContentLoaded(UI_MultiOrdersScreen* loaded) {
  UI_Screen_Specific<UI_MultiOrdersScreen>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace CoreGame
