#pragma once
// The actions that direct a character through its AI: each gives it a goal
// from the outside source and most wait for the goal's end, whatever its
// result. `characterObject` carries a V_Character, `targetObject` an
// interaction object.
// - CS_CharacterAI_MoveTo / CS_CharacterMoveTo: walk or run to the place of
//   `moveToObject`; a customer is first forced into the area "Common". An
//   instant move places it there unless it is within cStopDistance. With
//   `completeEvent` the action finishes at once and the event comes at the
//   end; without it the action finishes at the end. CS_CharacterMoveTo reads
//   `characterObject2` / `moveToObject2` and logs a missing character
//   instead of raising (it then stays unfinished).
// - CS_CharacterAI_DriveTo: drives to `moveToObject` at `targetObject`,
//   first into the first area of `areaUserGroup` when set.
// - CS_CharacterAI_LookAt / CS_CharacterLookAt: turns to `lookAtObject` or
//   the first object of `lookAtObjectWithTag`; instant or by a goal.
// - CS_CharacterAI_ChangeAnimState / CS_CharacterPlayAnim: plays an
//   animation state (a custom task id, or the state's name) and waits.
// - CS_CharacterAI_Eat: eats the stage's first order sub-task, else a fake
//   order made for it (none when it has one already). Finishes at once.
// - CS_CharacterAI_FreeWill, CS_CharacterAI_GoAway,
//   CS_CharacterReleaseControl, CS_CharacterGetInfo: finish at once.
#include <memory>
#include <optional>
#include <string>

#include "view/cutscenes/actions/base/CS_Action.h"

class BM_Goal;
class IBM_Character;
class IBM_InteractionObject;
class V_Character;

namespace CoreGame {

enum class eCsCharacterAiGoal : int32_t { None = 0, Eat = 1 };

class CS_CharacterActionBase : public CS_Action {
 public:
  CS_CharacterActionBase() = default;
  CS_CharacterActionBase(const CS_CharacterActionBase& other) = default;
  ~CS_CharacterActionBase() override = 0;

  static constexpr float cStopDistance = 1.0f;

 protected:
  // The character on the parameter's object (asserted).
  V_Character& RequireCharacter(const Engine::Fsm::ObjectParam& parameter) const;
  // Its AI side (asserted).
  IBM_Character& RequireAi(V_Character& character) const;
  static IBM_InteractionObject* InteractionOf(const Engine::Fsm::ObjectParam& parameter);
  // Calls `done` once the goal ends; none: at once.
  void WhenGoalEnds(const std::shared_ptr<BM_Goal>& goal, std::function<void()> done);
  // The end of a waiting action: the event when set, else finish.
  void Complete(const std::string& completeEvent);
};

inline CS_CharacterActionBase::~CS_CharacterActionBase() = default;

class CS_CharacterAI_MoveTo : public CS_CharacterActionBase {
 public:
  CS_CharacterAI_MoveTo() = default;
  CS_CharacterAI_MoveTo(const CS_CharacterAI_MoveTo& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::ObjectParam moveToObject;
  Engine::Fsm::BoolParam isInstant{false};
  Engine::Fsm::BoolParam isRun{false};
  std::string completeEvent;

 protected:
  void OnEnterImpl() override;
  void Move(V_Character& character, Engine::SceneObject& target);
};

class CS_CharacterMoveTo final : public CS_CharacterAI_MoveTo {
 public:
  CS_CharacterMoveTo() = default;
  CS_CharacterMoveTo(const CS_CharacterMoveTo& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject2;
  Engine::Fsm::ObjectParam moveToObject2;

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterAI_DriveTo final : public CS_CharacterActionBase {
 public:
  CS_CharacterAI_DriveTo() = default;
  CS_CharacterAI_DriveTo(const CS_CharacterAI_DriveTo& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::ObjectParam moveToObject;
  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::EnumParam preferredMoveType{"eMovementType", "NotSpecified"};
  Engine::Fsm::StringParam areaUserGroup;
  std::string completeEvent;

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterAI_LookAt : public CS_CharacterActionBase {
 public:
  CS_CharacterAI_LookAt() = default;
  CS_CharacterAI_LookAt(const CS_CharacterAI_LookAt& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::ObjectParam lookAtObject;
  Engine::Fsm::StringParam lookAtObjectWithTag;
  Engine::Fsm::BoolParam isInstant{false};

 protected:
  void OnEnterImpl() override;
  void LookAt(bool instant, bool gameTags);
};

class CS_CharacterLookAt final : public CS_CharacterAI_LookAt {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterAI_ChangeAnimState : public CS_CharacterActionBase {
 public:
  CS_CharacterAI_ChangeAnimState() = default;
  CS_CharacterAI_ChangeAnimState(const CS_CharacterAI_ChangeAnimState& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::EnumParam characterMainState;
  Engine::Fsm::StringParam customAnimTaskId;
  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::StringParam usePointName;
  Engine::Fsm::BoolParam isInstant{false};
  Engine::Fsm::EnumParam preferredMoveType{"eMovementType", "NotSpecified"};

 protected:
  void OnEnterImpl() override;
  void Play(IBM_Character& ai, const std::string& taskTypeId);
};

class CS_CharacterPlayAnim final : public CS_CharacterAI_ChangeAnimState {
 public:
  CS_CharacterPlayAnim() : CS_CharacterAI_ChangeAnimState() {
    characterMainState = Engine::Fsm::EnumParam("eAnimationStateType", "Stay");
  }
  CS_CharacterPlayAnim(const CS_CharacterPlayAnim& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override;

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterAI_Eat final : public CS_CharacterActionBase {
 public:
  CS_CharacterAI_Eat() = default;
  CS_CharacterAI_Eat(const CS_CharacterAI_Eat& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::ObjectParam targetObject;
  Engine::Fsm::StringParam usePointName;
  Engine::Fsm::BoolParam isInstant{false};
  Engine::Fsm::EnumParam preferredMoveType{"eMovementType", "NotSpecified"};

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterAI_FreeWill final : public CS_CharacterActionBase {
 public:
  CS_CharacterAI_FreeWill() = default;
  CS_CharacterAI_FreeWill(const CS_CharacterAI_FreeWill& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("characterObject", characterObject);
    visitor.Field("enable", enable);
  }
  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::BoolParam enable{false};

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterAI_GoAway final : public CS_CharacterActionBase {
 public:
  CS_CharacterAI_GoAway() = default;
  CS_CharacterAI_GoAway(const CS_CharacterAI_GoAway& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("characterObject", characterObject);
    visitor.Field("moveToObject", moveToObject);
  }
  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::ObjectParam moveToObject;

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterReleaseControl final : public CS_CharacterActionBase {
 public:
  CS_CharacterReleaseControl() = default;
  CS_CharacterReleaseControl(const CS_CharacterReleaseControl& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("characterObject", characterObject);
    visitor.Field("storyId", storyId);
    visitor.Field("switchToAiGoal", switchToAiGoal);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::ObjectParam characterObject;
  Engine::Fsm::StringParam storyId;
  Engine::Fsm::EnumParam switchToAiGoal{"eCsCharacterAiGoal", "None"};

 protected:
  void OnEnterImpl() override;
};

class CS_CharacterGetInfo final : public CS_CharacterActionBase {
 public:
  CS_CharacterGetInfo() = default;
  CS_CharacterGetInfo(const CS_CharacterGetInfo& other) = default;
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetCharacterObject", targetCharacterObject);
    visitor.Field("resultCharacrerInstanceId", resultCharacrerInstanceId);
  }
  std::optional<std::string> Validate() const override {
    if (targetCharacterObject.IsNone())
      return std::string("'targetCharacterObject' is null.");
    return std::nullopt;
  }
  Engine::Fsm::ObjectParam targetCharacterObject;
  Engine::Fsm::StringParam resultCharacrerInstanceId{Engine::Fsm::kOutput};

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
