/*
 * Runs one event's life cycle from two countdowns and a set of required tokens. Init creates the
 * countdowns and wires a chain: the finish countdown sets isActive, which in turn tags or untags
 * the affected areas, while the availability cooldown and the tokens feed isAvailable. UpdateData
 * and Reset only store values and set the countdowns, leaving the flags to that chain. Init
 * therefore has to come before UpdateData.
 */
#include "model/state/BM_Event.h"

#include "client_view_data/view_data_events.pb.h"
#include "config_game/config_events_types.pb.h"
#include "pdata/events_progress.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_Environments.h"
#include "requests/Requester.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

namespace {

// Length from start to end: 100 to 160 gives 60, and 100 to 90 gives 0, where a plain unsigned
// subtraction would wrap to a huge number.
uint32_t Span(uint32_t start, uint32_t end) {
  return end > start ? end - start : 0;
}

}  // namespace

// The view data lookup uses the member eventTypeId, because id has already been moved from; this
// works since eventTypeId is declared before viewData. The config is kept by pointer and has to
// outlive the event.
BM_Event::BM_Event(std::string id, const config_game::EventType& config)
    : eventTypeId(std::move(id)),
      isActive{this},
      isAvailable{this},
      stageLevel{this},
      rewardedStageLevel{this},
      staticData(&config),
      viewData(&CoreGameImpl::ClientConfigsAccessor::Instance()->EventsData().Find(eventTypeId)) {}

BM_Event::~BM_Event() {
  KillLifeToken();
}

void BM_Event::Init() {
  using RunningArg = CoreGame::TimeStamp::RunningProperty::EventArg;
  finishTime = std::make_unique<CoreGame::TimeStamp>();
  // The only place that sets isActive, so an event is active exactly as far as its finish
  // countdown reports running.
  finishTime->IsRunning().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<RunningArg>(this, [this](RunningArg running) {
        isActive.SetValue(running->Value());
      }));

  availableCooldownTime = std::make_unique<CoreGame::TimeStamp>();
  availableCooldownTime->IsRunning().ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<RunningArg>(this, [this](RunningArg) { UpdateAvailableStatus(); }));

  using ActiveArg = IProp<bool>::EventArg;
  isActive.ChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<ActiveArg>(
          this, [this](ActiveArg active) { UpdateAffectedAreas(active->Value()); }),
      false);

  auto& available = GameModelsRoot::BmInventory().SimpleTokens().AvailableSimpleTokens();
  // Availability is worked out again when a tracked token is reported, because the last missing
  // token may arrive long after the cooldown has ended.
  for (const std::string& name : staticData->requiredsimpletokens()) {
    available.StartTrackValue(
        name, WeakCallbacks(),
        CoreGame::Callback<std::shared_ptr<BM_SimpleToken>>(
            this, [this](std::shared_ptr<BM_SimpleToken>) { UpdateAvailableStatus(); }));
  }
}

void BM_Event::UpdateAvailableStatus() {
  // The countdown is null until Init, and this public method may be called earlier; a missing
  // cooldown counts as not running.
  const bool cooldownRunning = availableCooldownTime && availableCooldownTime->Running();
  const auto& required = staticData->requiredsimpletokens();
  isAvailable.SetValue(!cooldownRunning &&
                       GameModelsRoot::BmInventory().SimpleTokens().IsAllAvailable(required));
}

void BM_Event::UpdateAffectedAreas(bool active) {
  auto& areas = GameModelsRoot::BaseRoot().EnvironmentsModel().Areas().Elements();
  for (const config_game::EventAffectedAreaEntry& affected : staticData->affectedareas()) {
    auto it = areas.find(affected.areatypeid());
    // Areas named in the config but absent from the environment are skipped, and the remaining
    // ones are still updated.
    if (it == areas.end())
      continue;
    if (active) {
      it->second->AddGameLogicTag(eventTypeId);
      // The area receives a pointer to this event, which the inactive branch replaces with null.
      it->second->UpdateAffectedEvent(this);
    } else {
      it->second->RemoveGameLogicTag(eventTypeId);
      it->second->UpdateAffectedEvent(nullptr);
    }
  }
}

void BM_Event::UpdateData(const pdata::ActiveEvent& active) {
  // Replaces the previous copy, so a pointer obtained earlier from DynamicData is no longer valid
  // after this call.
  dynamicData = std::make_unique<const pdata::ActiveEvent>(active);
  stageLevel.SetValue(active.stagelevel());
  rewardedStageLevel.SetValue(active.rewardedstagelevel());
  const CoreGame::TimePoint start = CoreGame::TimeData::FromUnixTime(active.starttime());
  // Both countdowns share one start. With start 1000, finish 4600 and rotate 8200 they last 3600
  // and 7200 seconds, so the event ends well before it can become available again.
  finishTime->UpdateData(start, Span(active.starttime(), active.finishtime()));
  availableCooldownTime->UpdateData(start, Span(active.starttime(), active.rotatetime()));
}

// Does not touch isActive or the areas itself; stopping the finish countdown lets the listeners
// from Init do that. DynamicData returns null afterwards.
bool BM_Event::Reset() {
  dynamicData.reset();
  stageLevel.SetValue(0);
  rewardedStageLevel.SetValue(0);
  const CoreGame::TimePoint epoch = CoreGame::TimeData::FromUnixTime(0);
  // Both countdowns are checked because Reset, unlike UpdateData, can run before Init.
  if (finishTime)
    finishTime->UpdateData(epoch, 0u);
  if (availableCooldownTime)
    availableCooldownTime->UpdateData(epoch, 0u);
  return true;
}

// Sends only the event id and changes no local state; the caller gets the queued request back.
std::shared_ptr<CoreGame::Requests::IRequest> BM_Event::StartEvent() {
  tavrel::OpenEventRequest request;
  request.set_eventtypeid(eventTypeId);
  return CoreGame::Requests::Requester::Instance()->Add(std::move(request));
}

// Takes the first configured area, even when the event affects several.
const std::string& BM_Event::AreaTypeId() const {
  if (staticData->affectedareas().empty())
    throw CoreGame::InvalidOperationException("Sequence contains no elements");
  return staticData->affectedareas(0).areatypeid();
}

// The countdowns exist only after Init, so an event disposed before that has nothing to release
// here.
void BM_Event::OnDisposed() {
  if (finishTime)
    finishTime->Dispose();
  if (availableCooldownTime)
    availableCooldownTime->Dispose();
}

}  // namespace GameModels
