#pragma once
// IUI_OrderScreeen_Frame: the frame of the order screen (screen type OrderScreen): one customer's
// order task, as the bubbles over the world open it. MountData keeps the task and hands it to the
// content as soon as the content is loaded; the screen is shown after it
// (UI_Manager::ShowScreenMounted). Task: the task kept, null before the first mount or once it is
// gone. Main thread only.
namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class IUI_OrderScreeen_Frame {
 public:
  virtual ~IUI_OrderScreeen_Frame() = default;
  virtual void MountData(GameModels::Base::Tasks::BM_Task& task) = 0;
  virtual GameModels::Base::Tasks::BM_Task* Task() const = 0;
};

}  // namespace CoreGame
