#pragma once
// IUI_SubTask_ActionButton: what the sub-task button factory and the food
// truck screen ask of an action button: bind it to a task, a sub-task (or
// order portion) and the button's view data (null: keep the template's
// look). Main thread only.
namespace client_view_data {
class ViewData_Button;
}
namespace GameModels {
class IBM_SubTask;
}
namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class IUI_SubTask_ActionButton {
 public:
  virtual ~IUI_SubTask_ActionButton() = default;
  virtual void MountModel(GameModels::Base::Tasks::BM_Task* taskModel,
                          GameModels::IBM_SubTask* model,
                          const client_view_data::ViewData_Button* viewData) = 0;
};

}  // namespace CoreGame
