#pragma once
// BM_Events: every configured event, made at construction and never
// removed, with the events that can be opened now (AvailableEvents, in the
// order they became available), the running ones, and CurrentActiveEvent
// (the first running one, or none). Taking an event out of a list never ends
// it.
//
// - The lists follow each event's IsAvailable / IsActive instant events, so
//   they change during the flush that delivers the countdowns' running flags.
// - UpdateData: the document's active events go to their events (no
//   creation; entries of unknown events are ignored; unlisted events are
//   reset by the pass), then UpdateRewardedStageLvl: at most one
//   LevelUpRequest (LevelUpTypeEvent) in flight for all events, the first
//   event in config order whose rewarded stage is behind its stage first.
//   It is forgotten at its local completion, whatever the result.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/BM_Event.h"
#include "requests/IRequest.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_Event;

class BM_Events final : public CoreGame::UpdatableObject {
 public:
  using EventPtr = std::shared_ptr<BM_Event>;
  using EventMap = CoreGame::UpdatableDictionary<BM_Events, std::string, EventPtr>;
  using EventList = CoreGame::EventedList<BM_Events, EventPtr>;

  BM_Events();
  ~BM_Events() override;

  void Init();
  void UpdateData(const pdata::PDataGameBase& document);
  void UpdateRewardedStageLvl();

  EventMap& AllEvents() { return allEvents; }
  // AllEvents in the config's order.
  const std::vector<EventPtr>& AllEventsInOrder() const { return inOrder; }
  EventList& AvailableEvents() { return availableEvents; }
  EventList& ActiveEvents() { return activeEvents; }
  CoreGame::IEventedProperty<BM_Events, EventPtr>& CurrentActiveEvent() {
    return currentActiveEvent;
  }
  const std::shared_ptr<CoreGame::Requests::IRequest>& PendingLevelUpRequest() const {
    return pendingLevelUp;
  }

 private:
  EventMap allEvents;
  EventList availableEvents;
  CoreGame::EventedProperty<BM_Events, EventPtr> currentActiveEvent;
  EventList activeEvents;
  std::shared_ptr<CoreGame::Requests::IRequest> pendingLevelUp;
  std::vector<EventPtr> inOrder;
};

}  // namespace GameModels
