#include "view/cutscenes/actions/story/CS_StoryCharacterActions.h"

#include "core/Exceptions.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/motion/BM_AITypes.h"
#include "view/world/environment/V_Character.h"

namespace CoreGame {

void CS_SpawnStoryCharacter::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterName", characterName);
  visitor.Field("storyId", storyId);
  visitor.Field("resultCharacterObject", resultCharacterObject);
  visitor.Field("characterReadyEvent", characterReadyEvent);
  visitor.Field("areaUserGroup", areaUserGroup);
  visitor.Field("clearPreviousOutsideGoals", clearPreviousOutsideGoals);
  visitor.Field("isReleaseControlWhenCutsceneEnd", isReleaseControlWhenCutsceneEnd);
  visitor.Field("isGoAwayWhenCutsceneEnd", isGoAwayWhenCutsceneEnd);
}

std::optional<std::string> CS_SpawnStoryCharacter::Validate() const {
  if (IsNullOrNone(characterName))
    return std::string("'characterName' is null or empty.");
  if (IsNullOrNone(storyId))
    return std::string("'storyId' is null.");
  return std::nullopt;
}

void CS_SpawnStoryCharacter::OnEnterImpl() {
  WeakCallbacks().Clear();
  BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner();
  ErrorChecker().IsNotNull(spawner);
  const bool locked = spawner->LockControlOverCharacter(
      storyId.Get(), characterName.Get(),
      WeakCallbacks().CreateDelegate<IV_Character*>([this](IV_Character* character) {
        if (auto* view = dynamic_cast<V_Character*>(character))
          OnReady(*view);
      }));
  ErrorChecker().IsTrue(locked);
  if (!characterReadyEvent.empty() && IsEntered() && !IsFinished())
    Finish();
}

void CS_SpawnStoryCharacter::OnReady(V_Character& character) {
  IBM_Character* ai = character.CharacterInteraction();
  if (ai != nullptr) {
    if (clearPreviousOutsideGoals.Get())
      if (auto* object = dynamic_cast<BM_CharacterInteractionObject*>(ai))
        object->RemoveGoals([](const BM_Goal& goal) { return goal.Source() == eSource::Outside; });
    if (!areaUserGroup.Get().empty())
      BM_LevelManager::Instance().FindFirstLevelArea(areaUserGroup.Get()).ForceComeIn(*ai);
  }
  received = WeakRef<V_Character>(&character);
  resultCharacterObject.Set(&character.GetSceneObject());
  WeakCallbacks().Clear();
  if (!characterReadyEvent.empty())
    SendEvent(characterReadyEvent);
  else if (IsEntered() && !IsFinished())
    Finish();
}

void CS_SpawnStoryCharacter::OnDispose() {
  CS_Action::OnDispose();
  V_Character* character = received.Target();
  if (character == nullptr || !BM_LevelManager::IsAlive())
    return;
  BM_LevelManager& level = BM_LevelManager::Instance();
  IBM_Character* ai = character->CharacterInteraction();
  if (isReleaseControlWhenCutsceneEnd.Get()) {
    if (BM_CharacterSpawner* spawner = level.CharacterSpawner())
      spawner->ReleaseControlOverCharacter(storyId.Get(), character);
    if (ai != nullptr)
      ai->EnableFreeWill(true);
  }
  if (isGoAwayWhenCutsceneEnd.Get() && ai != nullptr)
    level.CreateGoal_GoAway(*ai, eSource::Outside, eMovementType::NotSpecified, std::nullopt,
                            std::string(), std::string());
}

void CS_CharactersSpawnControl::OnEnterImpl() {
  GameModels::GameModelsRoot* models = GameModels::GameModelsRoot::Instance();
  GameModels::BM_Root* root = models != nullptr ? models->BaseModelRoot().Value().get() : nullptr;
  GameModels::BM_Narrative* narrative = root != nullptr ? root->Narrative() : nullptr;
  ErrorChecker().IsNotNull(narrative);
  narrative->SetCustomersSpawnState(isCustomersSpawnDisabled.Get());
  Finish();
}

}  // namespace CoreGame
