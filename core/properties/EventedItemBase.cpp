#include "core/properties/EventedItemBase.h"

#include "core/cycle/GameCycle.h"

namespace CoreGame::EventedDetail {

void QueueChange(IGameCycleChangableItem& item) {
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().AddChangedItem(item);
}

uint64_t UnheardUntilPass() {
  // Inside a flush the change would come in a further pass of that flush,
  // which only runs when something is queued.
  if (GameCycle::AnyFlushRunning() || GameCycle::CurrentWasDestroyed())
    return 0;
  return GameCycle::PassesStarted() + 1;
}

bool PassReached(uint64_t unheardUntilPass) {
  return GameCycle::PassesStarted() >= unheardUntilPass;
}

}  // namespace CoreGame::EventedDetail
