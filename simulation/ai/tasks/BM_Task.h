#pragma once
// BM_Task (the AI task): one step of a goal. It names what to do (TypeId,
// matched by interactions), optionally on which object (a fixed target and
// use point), and answers for the character whether it is valid, whether it
// is available now and which interaction to use. Actions complete it.
//
// - Complete runs once; later calls change nothing.
// - The fixed target is held weakly and tested before every use: a dead
//   target makes the task invalid, unavailable and without interaction.
// - Without a fixed target the level manager is asked; once it is gone the
//   task is unavailable and finds nothing.
// - Its type id's text keeps a recycled buffer (ids often outgrow the
//   string's inline room).
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakRef.h"
#include "engine/platform/RecycledBlocks.h"
#include "simulation/ai/IBM_InteractionObject.h"
#include "simulation/motion/BM_AITypes.h"

class IBM_Character;
class IBM_Interaction;

namespace GameModels::Base::Level::AI::Tasks {

class BM_Task : public Engine::RecycledStorage {
 public:
  BM_Task(std::string_view typeId,
          IBM_InteractionObject* target,
          std::optional<std::string> usePointName);
  virtual ~BM_Task();
  BM_Task(const BM_Task&) = delete;
  BM_Task& operator=(const BM_Task&) = delete;

  // `user` may be null.
  virtual bool IsValid(IBM_Character* user);
  virtual bool IsAvailable(IBM_Character& user);
  virtual bool AvailableTargetCheck(IBM_InteractionObject& target);
  IBM_Interaction* TryFindInteraction(IBM_Character& user);
  void Complete(eResult result);
  void Reset() { isComplete = false; }

  const std::string& TypeId() const { return typeId; }
  void SetTypeId(std::string_view id);
  eSource Source() const { return source; }
  void SetSource(eSource value) { source = value; }
  eResult CompletedResult() const { return completedResult; }
  void SetCompletedResult(eResult value) { completedResult = value; }
  eMovementType PreferredMoveType() const { return preferredMoveType; }
  void SetPreferredMoveType(eMovementType value) { preferredMoveType = value; }
  eInteractionSearchType InteractionSearchType() const { return interactionSearchType; }
  void SetInteractionSearchType(eInteractionSearchType value) { interactionSearchType = value; }
  bool IsComplete() const { return isComplete; }
  void SetIsComplete(bool value) { isComplete = value; }
  const std::optional<std::string>& FixedUsePointName() const { return fixedUsePointName; }
  void SetFixedUsePointName(std::optional<std::string> name) {
    fixedUsePointName = std::move(name);
  }
  bool IsTargetFixed() const { return isTargetFixed; }
  IBM_InteractionObject* TargetObject() const { return targetObject.Target(); }

 protected:
  virtual void OnComplete() {}

 private:
  std::string typeId;
  eSource source = eSource::FreeWill;
  eResult completedResult = eResult::Failed;
  eMovementType preferredMoveType = eMovementType::NotSpecified;
  eInteractionSearchType interactionSearchType = eInteractionSearchType::MoreAvailable;
  bool isComplete = false;
  bool isTargetFixed = false;
  CoreGame::WeakRef<IBM_InteractionObject> targetObject;
  std::optional<std::string> fixedUsePointName;
};

}  // namespace GameModels::Base::Level::AI::Tasks
