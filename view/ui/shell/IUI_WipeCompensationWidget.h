#pragma once
// IUI_WipeCompensationWidget: the dialog that shows what a progress wipe is
// compensated with; a UI widget that also implements this face. The
// callback runs when the player closes it. Main thread only.
#include "core/events/WeakDelegate.h"

namespace GameModels {
class BM_RewardList;
}

namespace CoreGame {

class IUI_WipeCompensationWidget {
 public:
  virtual ~IUI_WipeCompensationWidget() = default;
  virtual void Show(const GameModels::BM_RewardList& rewards, WeakDelegateArgs0 closeCallback) = 0;
};

}  // namespace CoreGame
