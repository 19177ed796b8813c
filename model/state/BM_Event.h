#pragma once
// BM_Event: one configured event: idle, then opened (the document lists it:
// FinishTime runs from StartTime to FinishTime, the availability cooldown
// from StartTime to RotateTime), then finished, then available again once
// the cooldown has come and every required simple token is set.
//
// - IsActive follows FinishTime's running flag, IsAvailable the cooldown and
//   the tokens, both at the flush (deferred running flags); the affected
//   areas are tagged with the event type id one flush step after IsActive.
// - UpdateData copies the entry; a finish or rotate time before the start
//   counts as a countdown of 0 seconds (never a wrapped, endless one).
// - Reset (not listed in the document) drops the data, sets the stage levels
//   to 0 and stops both countdowns at Unix time 0; the event stays.
// - StartEvent queues an OpenEventRequest each time it is called (the rules
//   judge repeats).
// - ViewData must exist ("Element with <id> not found." at construction);
//   AreaTypeId of an event without affected areas is
//   InvalidOperationException "Sequence contains no elements".
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "core/timing/TimeStamp.h"
#include "requests/IRequest.h"

namespace client_view_data {
class ViewData_Event;
}  // namespace client_view_data
namespace config_game {
class EventType;
}  // namespace config_game
namespace pdata {
class ActiveEvent;
}  // namespace pdata

namespace GameModels {

class BM_Event final : public CoreGame::UpdatableObject,
                       public CoreGame::IUpdatableObject<pdata::ActiveEvent> {
 public:
  template <class T>
  using Prop = CoreGame::EventedProperty<BM_Event, T>;
  template <class T>
  using IProp = CoreGame::IEventedProperty<BM_Event, T>;

  BM_Event(std::string eventTypeId, const config_game::EventType& staticData);
  ~BM_Event() override;

  void Init();
  void UpdateAvailableStatus();
  std::shared_ptr<CoreGame::Requests::IRequest> StartEvent();

  bool IsValidData(const pdata::ActiveEvent&) override { return true; }
  void UpdateData(const pdata::ActiveEvent& active) override;
  bool Reset() override;

  const std::string& EventTypeId() const { return eventTypeId; }
  CoreGame::TimeStamp* FinishTime() const { return finishTime.get(); }
  CoreGame::TimeStamp* AvailableCooldownTime() const { return availableCooldownTime.get(); }
  IProp<bool>& IsActive() { return isActive; }
  IProp<bool>& IsAvailable() { return isAvailable; }
  IProp<uint32_t>& StageLevel() { return stageLevel; }
  IProp<uint32_t>& RewardedStageLevel() { return rewardedStageLevel; }
  const config_game::EventType& StaticData() const { return *staticData; }
  const pdata::ActiveEvent* DynamicData() const { return dynamicData.get(); }
  const client_view_data::ViewData_Event& ViewData() const { return *viewData; }
  const std::string& AreaTypeId() const;

 protected:
  void OnDisposed() override;

 private:
  void UpdateAffectedAreas(bool active);

  std::string eventTypeId;
  std::unique_ptr<CoreGame::TimeStamp> finishTime;
  std::unique_ptr<CoreGame::TimeStamp> availableCooldownTime;
  Prop<bool> isActive;
  Prop<bool> isAvailable;
  Prop<uint32_t> stageLevel;
  Prop<uint32_t> rewardedStageLevel;
  const config_game::EventType* staticData;
  std::unique_ptr<const pdata::ActiveEvent> dynamicData;
  const client_view_data::ViewData_Event* viewData;
};

}  // namespace GameModels
