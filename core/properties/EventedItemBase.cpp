/*
 * Forwards changed evented items to the current game cycle for its next flush.
 */
#include "core/properties/EventedItemBase.h"

#include "core/cycle/GameCycle.h"

namespace CoreGame::EventedDetail {

void QueueChange(IGameCycleChangableItem& item, uint32_t& cycleSlot) {
  // On null the request is dropped silently and cycleSlot keeps its value.
  if (GameCycle* cycle = GameCycle::CurrentUnlessDestroyed())
    cycle->AddChangedItem(item, cycleSlot);
}

}  // namespace CoreGame::EventedDetail
