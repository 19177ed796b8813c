/*
 * Builds one model per configured event and keeps the lists of available and running events in
 * step with each model's own flags. The constructor subscribes to both flags before storing a
 * model, so the subscriptions exist by the time Init reaches the events. UpdateData hands document
 * data to the models and then lets UpdateRewardedStageLvl look for an unrewarded stage. The held
 * request is the state that limits level-ups to one at a time.
 */
#include "model/state/BM_Events.h"

#include "config_game/config_events_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "model/state/BM_Event.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_Events::BM_Events()
    : allEvents{this},
      availableEvents{this, false},
      currentActiveEvent{this},
      activeEvents{this, false} {
  const auto& configEvents = CoreGameImpl::GameConfigsAccessor::Instance()->Events();
  inOrder.reserve(configEvents.size());
  using Arg = BM_Event::IProp<bool>::EventArg;
  for (const auto& [id, config] : configEvents) {
    auto event = std::make_shared<BM_Event>(id, config);
    // The events model's storage holds the event for its listener; the
    // event holds nothing of the events model.
    event->IsAvailable().InstantChangeEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<Arg>(this, [this, held = event](Arg available) {
          if (available->Value())
            availableEvents.Add(held);
          else
            availableEvents.Remove(held);
        }));
    event->IsActive().InstantChangeEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<Arg>(this, [this, held = event](Arg active) {
          if (active->Value())
            activeEvents.Add(held);
          else
            activeEvents.Remove(held);
          // Recomputed after the list has changed. With A then B running, A stopping leaves B at
          // the front and makes it current; when B stops too, the value becomes null.
          currentActiveEvent.SetValue(
              activeEvents.Elements().empty() ? nullptr : activeEvents.Elements().front());
        }));
    // The dictionary and the vector share the same model. The move into the vector must stay last,
    // because the pointer is still needed here.
    allEvents.Add(id, event);
    inOrder.push_back(std::move(event));
  }
}

BM_Events::~BM_Events() {
  KillLifeToken();
}

void BM_Events::Init() {
  for (const EventPtr& event : inOrder)
    event->Init();
}

void BM_Events::UpdateData(const pdata::PDataGameBase& document) {
  // Without this section the events keep the data they hold, and the reward check below still runs
  // on it.
  if (document.has_eventsprogress()) {
    allEvents.UpdateDataNoCreate(document.eventsprogress().activeevents(),
                                 [](const pdata::ActiveEvent& active) -> const std::string& {
                                   return active.eventtypeid();
                                 });
  }
  UpdateRewardedStageLvl();
}

void BM_Events::UpdateRewardedStageLvl() {
  for (const EventPtr& event : inOrder) {
    // Tested on every pass because the loop body itself sets the field: once a request is queued,
    // the next iteration returns.
    if (pendingLevelUp)
      return;
    const pdata::ActiveEvent* data = event->DynamicData();
    // Rewarded level 2 at stage 3 asks for a level-up; 3 at stage 3 does not, nor does an event
    // without document data.
    if (data == nullptr || data->rewardedstagelevel() >= data->stagelevel())
      continue;
    tavrel::LevelUpRequest request;
    request.set_type(tavrel::LevelUpTypeEvent);
    request.set_eventtypeid(event->EventTypeId());
    pendingLevelUp = CoreGame::Requests::Requester::Instance()->Add(std::move(request));
    pendingLevelUp->CompleteEvent().AddListener(WeakCallbacks(),
                                                CoreGame::Callback<CoreGame::Requests::IRequest&>(
                                                    this,
                                                    [this](CoreGame::Requests::IRequest& done) {
                                                      // Only the request still held may clear the field;
                                                      // the completion of another one leaves it in place.
                                                      if (pendingLevelUp.get() == &done)
                                                        pendingLevelUp.reset();
                                                    }),
                                                false);
  }
}

}  // namespace GameModels
