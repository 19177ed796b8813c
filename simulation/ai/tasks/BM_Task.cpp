/*
 * Answers a character's questions about one task by two routes. With a fixed target the object
 * itself is asked; otherwise the task is passed to the level manager, which searches for an
 * object. Complete then closes the task and calls the derived class's hook.
 */
#include "simulation/ai/tasks/BM_Task.h"

#include "engine/platform/RecycledTexts.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_LevelManager.h"

namespace GameModels::Base::Level::AI::Tasks {

namespace {
const std::string kNoUsePoint;
}

BM_Task::BM_Task(std::string_view id,
                 IBM_InteractionObject* target,
                 std::optional<std::string> usePointName)
    : typeId(Engine::RecycledTexts::Make(id)),
      isTargetFixed(target != nullptr),
      targetObject(target),
      fixedUsePointName(std::move(usePointName)) {}

BM_Task::~BM_Task() {
  Engine::RecycledTexts::Keep(typeId);
}

void BM_Task::SetTypeId(std::string_view id) {
  Engine::RecycledTexts::Assign(typeId, id);
}

bool BM_Task::IsValid(IBM_Character* user) {
  // Without a fixed target there is nothing that could die, so only IsAvailable can refuse.
  if (!isTargetFixed)
    return true;
  IBM_InteractionObject* target = targetObject.Target();
  return target != nullptr && target->IsValidFor(user);
}

bool BM_Task::IsAvailable(IBM_Character& user) {
  if (!isTargetFixed) {
    IBM_LevelManager* level = IBM_LevelManager::Instance();
    return level != nullptr && level->HasAvailableObjectForUse(*this, user);
  }
  IBM_InteractionObject* target = targetObject.Target();
  // The order matters: AvailableTargetCheck takes a reference, so it runs last, on a live target
  // that already accepts this user.
  return target != nullptr &&
         target->AvailableForUse(typeId, user, fixedUsePointName.value_or(kNoUsePoint)) &&
         AvailableTargetCheck(*target);
}

bool BM_Task::AvailableTargetCheck(IBM_InteractionObject&) {
  return true;
}

IBM_Interaction* BM_Task::TryFindInteraction(IBM_Character& user) {
  if (isTargetFixed) {
    IBM_InteractionObject* target = targetObject.Target();
    if (target == nullptr)
      return nullptr;
    return target->TryFindInteraction(*this, user, interactionSearchType,
                                      fixedUsePointName.value_or(kNoUsePoint));
  }
  IBM_LevelManager* level = IBM_LevelManager::Instance();
  return level != nullptr ? level->TryFindBestInteraction(*this, user, interactionSearchType)
                          : nullptr;
}

void BM_Task::Complete(eResult result) {
  if (isComplete)
    return;
  // The flag and result are set before the hook, so OnComplete can read them and a nested Complete
  // returns at once.
  isComplete = true;
  completedResult = result;
  OnComplete();
}

}  // namespace GameModels::Base::Level::AI::Tasks
