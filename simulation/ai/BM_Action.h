#pragma once
// BM_Action: one running action of an action tree node (SD_ActionTree.h),
// base of the interaction actions.
//
// Life: made for one node of one walk, started (Start), updated once a frame
// while its behaviour runs (Update) until Completed or broken (Break), then
// dropped. Update:
//   1. nothing once Completed;
//   2. InProgress turns InWaiting when CanProgress is false; InWaiting
//      resumes when CanProgress is true, else fails once waitingTime has
//      reached WaitingDuration, else OnWait and waitingTime += delta;
//   3. stops unless InProgress now;
//   4. OnUpdate(delta);
//   5. with a Duration above 0: finishes with GetProgressFinishedResult once
//      progressDuration has reached it, and adds delta to progressDuration
//      afterwards either way (so a timed action finishes on the first update
//      that starts at or past its Duration, never before the second).
// Waiting time is not progress time. Finish and Break dispose weakCallbacks,
// ending the action's subscriptions. Main thread only.
#include <cstdint>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/platform/RecycledBlocks.h"
#include "simulation/ai/AIEnums.h"
#include "simulation/ai/SD_Action.h"

class IBM_Character;

// Actions start and end at every step of a character: their storage is
// recycled.
class BM_Action : public Engine::RecycledStorage {
 public:
  using SD_Action = GameModels::Base::Level::AI::Behaviours::StaticData::SD_Action;

  BM_Action(const SD_Action& staticData, IBM_Character& owner);
  virtual ~BM_Action() = default;
  BM_Action(const BM_Action&) = delete;
  BM_Action& operator=(const BM_Action&) = delete;

  void Start();
  void Update(float deltaTime);
  void Finish(eResult resultType);
  void Break();
  void Wait();
  virtual void Resume();

  const SD_Action& StaticData() const { return staticData; }
  eProcessState State() const { return state; }
  eResult Result() const { return result; }
  float ProgressDuration() const { return progressDuration; }
  float WaitingTime() const { return waitingTime; }

 protected:
  virtual bool CanProgress() = 0;
  virtual eResult GetProgressFinishedResult() = 0;
  virtual void OnStart() {}
  virtual void OnUpdate(float /*deltaTime*/) {}
  virtual void OnFinish(eResult /*resultType*/) {}
  virtual void OnBreak() {}
  virtual void OnWait() {}

  IBM_Character& Owner() const { return owner; }

  CoreGame::WeakCallbacksStorage weakCallbacks;

 private:
  void CheckState(float deltaTime);

  IBM_Character& owner;
  const SD_Action& staticData;
  eProcessState state = eProcessState::InProgress;
  eResult result = eResult::Failed;
  float progressDuration = 0.0f;
  float waitingTime = 0.0f;
};
