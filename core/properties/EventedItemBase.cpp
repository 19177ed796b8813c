#include "core/properties/EventedItemBase.h"

#include "core/cycle/GameCycle.h"

namespace CoreGame::EventedDetail {

void QueueChange(IGameCycleChangableItem& item) {
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().AddChangedItem(item);
}

}  // namespace CoreGame::EventedDetail
