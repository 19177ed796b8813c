/*
 * Cutscene actions that steer characters, mostly by asking BM_LevelManager for an AI goal and
 * tying the end of the action to the end of that goal. RequireCharacter and RequireAi turn an
 * object parameter into a character and its AI or throw; WhenGoalEnds and Complete then join the
 * goal's end to a finish or an event. Moving, driving, looking and animating can wait for their
 * goal, while eating, free will, leaving, releasing control and reading info finish within the
 * enter step. Paired actions share one body (Move, LookAt, Play) and differ in how they read and
 * check their parameters.
 */
#include "view/cutscenes/actions/characters/CS_CharacterAiActions.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "core/Exceptions.h"
#include "core/components/GameTagsManager.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_Task.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/BM_Order_Fake.h"
#include "simulation/motion/BM_AITypes.h"
#include "simulation/motion/BM_AnimationConstants.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/world/environment/V_Character.h"

namespace CoreGame {

namespace {

const char* const kNoCharacter = "'characterObject' is null.";
const char* const kNoMoveTo = "'moveToObject' is null.";

// The names serve as task type ids for CreateGoal_ChangeAnimState, so changing one changes which
// task is asked for. A number outside the three states gives an empty id.
const char* AnimStateName(int32_t value) {
  switch (static_cast<eAnimationStateType>(value)) {
    case eAnimationStateType::Stay:
      return "Stay";
    case eAnimationStateType::Sit:
      return "Sit";
    case eAnimationStateType::Drive:
      return "Drive";
  }
  return "";
}

// An empty name means that no use point is asked for; the goal calls then get nullopt instead of
// an empty string.
std::optional<std::string> UsePoint(const Engine::Fsm::StringParam& parameter) {
  const std::string& name = parameter.Get();
  return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

}  // namespace

// ---- base

V_Character& CS_CharacterActionBase::RequireCharacter(
    const Engine::Fsm::ObjectParam& parameter) const {
  Engine::SceneObject* object = parameter.Get();
  // A failed check throws, so the dereference after it is reached only with a live object. The
  // component is guarded in the same way.
  ErrorChecker().IsNotNull(object);
  V_Character* character = object->GetComponent<V_Character>();
  ErrorChecker().IsNotNull(character);
  return *character;
}

IBM_Character& CS_CharacterActionBase::RequireAi(V_Character& character) const {
  IBM_Character* ai = character.CharacterInteraction();
  ErrorChecker().IsNotNull(ai);
  return *ai;
}

// Unlike the Require helpers, this gives null for a missing object or component, because callers
// treat the interaction target as optional.
IBM_InteractionObject* CS_CharacterActionBase::InteractionOf(
    const Engine::Fsm::ObjectParam& parameter) {
  Engine::SceneObject* object = parameter.Get();
  return object != nullptr ? object->GetComponent<BM_InteractionObject>() : nullptr;
}

void CS_CharacterActionBase::WhenGoalEnds(const std::shared_ptr<BM_Goal>& goal,
                                          std::function<void()> done) {
  // A null goal counts as one that has already ended: done runs at once, inside the caller's enter
  // step, so the action may be finished or left by the time this returns.
  if (goal == nullptr) {
    done();
    return;
  }
  // The goal's result is not looked at, so a failed goal ends the action just as a successful one
  // does.
  goal->OnComplete().AddListener(WeakCallbacks(), [this, done](eResult) {
    // Cleared before done runs: done may send an event that enters a state again, and clearing
    // afterwards could drop the listeners of that new entry.
    WeakCallbacks().Clear();
    done();
  });
}

// With an event name, the event alone is sent and Finish is not called here. Without one, the
// action finishes, but only while it is entered and unfinished, so a late goal end cannot finish
// it twice.
void CS_CharacterActionBase::Complete(const std::string& completeEvent) {
  if (!completeEvent.empty())
    SendEvent(completeEvent);
  else if (IsEntered() && !IsFinished())
    Finish();
}

// ---- move

void CS_CharacterAI_MoveTo::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("moveToObject", moveToObject);
  visitor.Field("isInstant", isInstant);
  visitor.Field("isRun", isRun);
  visitor.Field("completeEvent", completeEvent);
}

// Passing this check does not replace the ones on entry: the object behind a set parameter can
// still be missing when the action runs.
std::optional<std::string> CS_CharacterAI_MoveTo::Validate() const {
  if (characterObject.IsNone())
    return std::string(kNoCharacter);
  if (moveToObject.IsNone())
    return std::string(kNoMoveTo);
  return std::nullopt;
}

void CS_CharacterAI_MoveTo::OnEnterImpl() {
  V_Character& character = RequireCharacter(characterObject);
  Engine::SceneObject* target = moveToObject.Get();
  ErrorChecker().IsNotNull(target);
  Move(character, *target);
}

void CS_CharacterAI_MoveTo::Move(V_Character& character, Engine::SceneObject& target) {
  // Drops the listener on an earlier goal, so that its end cannot complete this entry.
  WeakCallbacks().Clear();
  IBM_Character& ai = RequireAi(character);
  BM_LevelManager& level = BM_LevelManager::Instance();
  // Only characters of type "Customer" are brought into the "Common" area first, and this happens
  // for an instant move too.
  if (ai.TypeId() == "Customer")
    level.FindFirstLevelArea("Common").ForceComeIn(ai);
  const glm::vec3 to = target.GetTransform().Position();
  Engine::Transform& own = character.GetTransform();
  if (isInstant.Get()) {
    // Within cStopDistance the character counts as arrived and is not shifted; the action
    // completes either way.
    if (glm::distance(own.Position(), to) > cStopDistance)
      own.SetPosition(to);
    Complete(completeEvent);
    return;
  }
  std::shared_ptr<BM_Goal> goal = level.CreateGoal_MoveTo(ai, to, isRun.Get());
  const bool evented = !completeEvent.empty();
  WhenGoalEnds(goal, [this] { Complete(completeEvent); });
  // With an event the action finishes at once, and the event follows when the goal ends if the
  // listener is still there. Without one, the action lasts until Complete finishes it. For a null
  // goal the event has already been sent and may have left the state, hence the checks.
  if (evented && IsEntered() && !IsFinished())
    Finish();
}

void CS_CharacterMoveTo::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject2", characterObject2);
  visitor.Field("moveToObject2", moveToObject2);
  visitor.Field("isInstant", isInstant);
  visitor.Field("isRun", isRun);
  visitor.Field("completeEvent", completeEvent);
}

std::optional<std::string> CS_CharacterMoveTo::Validate() const {
  if (characterObject2.IsNone())
    return std::string(kNoCharacter);
  if (moveToObject2.IsNone())
    return std::string(kNoMoveTo);
  return std::nullopt;
}

void CS_CharacterMoveTo::OnEnterImpl() {
  Engine::SceneObject* object = characterObject2.Get();
  // A missing object or character component is logged here instead of thrown as in
  // CS_CharacterAI_MoveTo, and the enter step stops. A missing target still throws.
  if (object == nullptr) {
    CS_Manager::Logger().Error("'characterObject' is null");
    return;
  }
  V_Character* character = object->GetComponent<V_Character>();
  if (character == nullptr) {
    CS_Manager::Logger().Error("'character' is null");
    return;
  }
  Engine::SceneObject* target = moveToObject2.Get();
  ErrorChecker().IsNotNull(target);
  Move(*character, *target);
}

// ---- drive

void CS_CharacterAI_DriveTo::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("moveToObject", moveToObject);
  visitor.Field("targetObject", targetObject);
  visitor.Field("preferredMoveType", preferredMoveType);
  visitor.Field("areaUserGroup", areaUserGroup);
  visitor.Field("completeEvent", completeEvent);
}

std::optional<std::string> CS_CharacterAI_DriveTo::Validate() const {
  if (characterObject.IsNone())
    return std::string(kNoCharacter);
  if (moveToObject.IsNone())
    return std::string(kNoMoveTo);
  return std::nullopt;
}

void CS_CharacterAI_DriveTo::OnEnterImpl() {
  WeakCallbacks().Clear();
  V_Character& character = RequireCharacter(characterObject);
  Engine::SceneObject* target = moveToObject.Get();
  ErrorChecker().IsNotNull(target);
  IBM_Character& ai = RequireAi(character);
  BM_LevelManager& level = BM_LevelManager::Instance();
  // The area comes from the parameter and not from the character's type as in Move; an empty group
  // skips this step.
  if (!areaUserGroup.Get().empty())
    level.FindFirstLevelArea(areaUserGroup.Get()).ForceComeIn(ai);
  std::shared_ptr<BM_Goal> goal =
      level.CreateGoal_DriveTo(ai, target->GetTransform().Position(), InteractionOf(targetObject),
                               preferredMoveType.As<eMovementType>());
  const bool evented = !completeEvent.empty();
  WhenGoalEnds(goal, [this] { Complete(completeEvent); });
  // A set event lets the drive go on behind a finished action; with no event, the action lasts as
  // long as the goal.
  if (evented && IsEntered() && !IsFinished())
    Finish();
}

// ---- look at

void CS_CharacterAI_LookAt::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("lookAtObject", lookAtObject);
  visitor.Field("lookAtObjectWithTag", lookAtObjectWithTag);
  visitor.Field("isInstant", isInstant);
}

std::optional<std::string> CS_CharacterAI_LookAt::Validate() const {
  if (characterObject.IsNone())
    return std::string(kNoCharacter);
  // One of the two is enough; when both are set, LookAt uses the tag.
  if (lookAtObject.IsNone() && IsNullOrNone(lookAtObjectWithTag))
    return std::string("'lookAtObject' and 'lookAtObjectWithTag' is null.");
  return std::nullopt;
}

void CS_CharacterAI_LookAt::OnEnterImpl() {
  LookAt(isInstant.Get(), true);
}

void CS_CharacterAI_LookAt::LookAt(bool instant, bool gameTags) {
  WeakCallbacks().Clear();
  V_Character& character = RequireCharacter(characterObject);
  const std::string& tag = lookAtObjectWithTag.Get();
  Engine::SceneObject* target = nullptr;
  // A tag that is not empty wins over lookAtObject, with no fallback: if the registry is missing
  // or finds nothing for the tag, target stays null and the check below throws.
  if (tag.empty()) {
    target = lookAtObject.Get();
  } else {
    // The scene has no object tags of its own: both look-ups use the
    // game tags.
    (void)gameTags;
    if (GameTagsManager* tags = GameTagsManager::ExistingInstance())
      target = tags->TryFindEntity(tag, true);
  }
  ErrorChecker().IsNotNull(target);
  if (instant) {
    Engine::Transform& own = character.GetTransform();
    // The height difference is kept, so a target above or below the character tilts it as well as
    // turning it.
    glm::vec3 direction = target->GetTransform().Position() - own.Position();
    // A zero direction cannot be normalized. When both stand on the same spot the present rotation
    // stays, and the action still finishes.
    if (glm::length2(direction) > 0.0f)
      own.SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
    Finish();
    return;
  }
  // Asked for only after the instant branch, so a character without an AI can still be turned
  // instantly.
  IBM_Character& ai = RequireAi(character);
  WhenGoalEnds(BM_LevelManager::Instance().CreateGoal_LookAt(ai, target), [this] {
    if (IsEntered() && !IsFinished())
      Finish();
  });
}

void CS_CharacterLookAt::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("lookAtObject", lookAtObject);
  visitor.Field("lookAtObjectWithTag", lookAtObjectWithTag);
}

void CS_CharacterLookAt::OnEnterImpl() {
  // This variant always goes through a goal. The second argument makes no difference, since LookAt
  // does not use it.
  LookAt(false, false);
}

// ---- animation states

void CS_CharacterAI_ChangeAnimState::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("characterMainState", characterMainState);
  visitor.Field("customAnimTaskId", customAnimTaskId);
  visitor.Field("targetObject", targetObject);
  visitor.Field("usePointName", usePointName);
  visitor.Field("isInstant", isInstant);
  visitor.Field("preferredMoveType", preferredMoveType);
}

std::optional<std::string> CS_CharacterAI_ChangeAnimState::Validate() const {
  if (characterObject.IsNone())
    return std::string(kNoCharacter);
  return std::nullopt;
}

void CS_CharacterAI_ChangeAnimState::OnEnterImpl() {
  IBM_Character& ai = RequireAi(RequireCharacter(characterObject));
  std::string taskTypeId = customAnimTaskId.Get();
  // The id is chosen in order: the custom id, then the literal state name, then the name of the
  // numeric state. With no custom id and the literal "Sit" the result is "Sit"; if the state comes
  // from a variable, the literal is passed over and the number goes through AnimStateName.
  if (taskTypeId.empty())
    taskTypeId = characterMainState.UsesVariable() || characterMainState.LiteralName().empty()
                     ? AnimStateName(characterMainState.Get())
                     : characterMainState.LiteralName();
  Play(ai, taskTypeId);
}

void CS_CharacterAI_ChangeAnimState::Play(IBM_Character& ai, const std::string& taskTypeId) {
  WeakCallbacks().Clear();
  // isInstant is handed to the goal and not handled here, so even an instant change waits for the
  // goal's end, unless no goal comes back.
  std::shared_ptr<BM_Goal> goal = BM_LevelManager::Instance().CreateGoal_ChangeAnimState(
      taskTypeId, isInstant.Get(), ai, InteractionOf(targetObject), UsePoint(usePointName),
      preferredMoveType.As<eMovementType>());
  WhenGoalEnds(goal, [this] {
    if (IsEntered() && !IsFinished())
      Finish();
  });
}

void CS_CharacterPlayAnim::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("characterMainState", characterMainState);
  visitor.Field("targetObject", targetObject);
  visitor.Field("usePointName", usePointName);
  visitor.Field("isInstant", isInstant);
  visitor.Field("preferredMoveType", preferredMoveType);
}

void CS_CharacterPlayAnim::OnEnterImpl() {
  Engine::SceneObject* object = characterObject.Get();
  // A missing object, component or AI all collapse into a null AI, so the one check below covers
  // the three cases with the same failure.
  V_Character* character = object != nullptr ? object->GetComponent<V_Character>() : nullptr;
  IBM_Character* ai = character != nullptr ? character->CharacterInteraction() : nullptr;
  ErrorChecker().IsNotNull(ai);
  Play(*ai, AnimStateName(characterMainState.Get()));
}

// ---- eat, free will, go away

void CS_CharacterAI_Eat::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("targetObject", targetObject);
  visitor.Field("usePointName", usePointName);
  visitor.Field("isInstant", isInstant);
  visitor.Field("preferredMoveType", preferredMoveType);
}

void CS_CharacterAI_Eat::OnEnterImpl() {
  V_Character& character = RequireCharacter(characterObject);
  IBM_Character& ai = RequireAi(character);
  BM_LevelManager& level = BM_LevelManager::Instance();
  GameModels::IBM_Order* order = nullptr;
  // Without a manager, or without an order task for this stage, the search is skipped and the fake
  // order below is considered.
  if (CS_Manager::IsAlive())
    if (auto* task = CS_Manager::Instance().TryGetOrderTaskFromStage(Owner()))
      for (const auto& subTask : task->SubTasksToUpdate().Elements()) {
        auto* orderSubTask = dynamic_cast<GameModels::BM_SubTask_Order*>(subTask.get());
        // The first order sub-task that is not optional wins; later ones are not looked at.
        if (orderSubTask != nullptr && !orderSubTask->IsOptional()) {
          order = orderSubTask;
          break;
        }
      }
  // A fake order is made only when the stage gave none and the character has none yet. If it
  // already has one, order stays null, no goal is created and the action just finishes, so
  // entering again does not start a second meal on a fake order.
  if (order == nullptr && level.TryFindFakeOrderByCharacter(character) == nullptr)
    order = &level.SetFakeOrderForCharacter(character, true);
  if (order != nullptr)
    level.CreateGoal_Eat(isInstant.Get(), ai, *order, InteractionOf(targetObject),
                         UsePoint(usePointName), preferredMoveType.As<eMovementType>());
  // The eating goal is not waited for: the action ends while the character may still be eating.
  Finish();
}

void CS_CharacterAI_FreeWill::OnEnterImpl() {
  RequireAi(RequireCharacter(characterObject)).EnableFreeWill(enable.Get());
  Finish();
}

void CS_CharacterAI_GoAway::OnEnterImpl() {
  IBM_Character& ai = RequireAi(RequireCharacter(characterObject));
  // Stays empty when moveToObject holds nothing; the goal is then requested without a point and no
  // error is raised.
  std::optional<glm::vec3> point;
  if (Engine::SceneObject* to = moveToObject.Get())
    point = to->GetTransform().Position();
  BM_LevelManager::Instance().CreateGoal_GoAway(ai, eSource::Outside, eMovementType::NotSpecified,
                                                point, std::string(), std::string());
  Finish();
}

// ---- control and info

std::optional<std::string> CS_CharacterReleaseControl::Validate() const {
  if (characterObject.IsNone())
    return std::string(kNoCharacter);
  if (IsNullOrNone(storyId))
    return std::string("'storyId' is null.");
  return std::nullopt;
}

void CS_CharacterReleaseControl::OnEnterImpl() {
  Engine::SceneObject* object = characterObject.Get();
  // A null character is tolerated up to the switch: the spawner is called with the story id and
  // whatever was found, and only the Eat case insists on a character.
  V_Character* character = object != nullptr ? object->GetComponent<V_Character>() : nullptr;
  BM_LevelManager& level = BM_LevelManager::Instance();
  BM_CharacterSpawner* spawner = level.CharacterSpawner();
  // A missing spawner and a refused release give the same log entry, and neither stops the goal
  // switch below.
  if (spawner == nullptr || !spawner->ReleaseControlOverCharacter(storyId.Get(), character))
    CS_Manager::Logger().Error("Can't release control over character.");
  switch (switchToAiGoal.As<eCsCharacterAiGoal>()) {
    case eCsCharacterAiGoal::None:
      break;
    case eCsCharacterAiGoal::Eat: {
      ErrorChecker().IsNotNull(character);
      level.CreateGoal_AlreadyInsideAndMakeOrder(RequireAi(*character));
      break;
    }
    // Goals other than None and Eat throw before Finish, at a point where the release above has
    // already been attempted.
    default:
      throw NotImplementedException("Not supported AI goal " +
                                    std::to_string(switchToAiGoal.Get()) + ".");
  }
  Finish();
}

void CS_CharacterGetInfo::OnEnterImpl() {
  V_Character& character = RequireCharacter(targetCharacterObject);
  // Written before Finish, so that whatever runs after the action can already read the id.
  resultCharacrerInstanceId.Set(character.InstanceUid());
  Finish();
}

}  // namespace CoreGame
