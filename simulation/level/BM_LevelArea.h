#pragma once
// BM_LevelArea: one region of the restaurant, a scene component with a
// trigger volume and a list of entrances. It answers the AI's questions
// about the region and admits characters.
//
// - Permissions: exactly the union of its entrances' user groups, taken at
//   initial preparation (when it also registers with the level manager and
//   registers every entrance as one of its objects).
// - Objects register when a shape of theirs enters the trigger volume (an
//   object already registered is ignored) and unregister when one leaves;
//   outside objects never do. A character's shape only switches its view's
//   shadows: characters become members through TryComeIn / ForceComeIn.
// - TryComeIn: refused for a group the area does not admit; true at once
//   for a character inside; a "Customer" needs a free eating place and a
//   "StoryCharacter" a free story place (one character per place); then the
//   character joins (area-change event, registered as an object, off the
//   level's outside list). ForceComeIn joins without any check.
// - GoOut clears the character and puts it on the level's outside list.
// - Unregistering leaves an object's current area as it was.
// Objects and characters are held weakly. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "simulation/ai/BM_EntranceInteractionObject.h"
#include "simulation/ai/IBM_LevelArea.h"
#include "simulation/level/BM_InteractionsByType.h"
#include "simulation/motion/BM_AITypes.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_Task;
}
class IBM_Character;
class IBM_Interaction;
class IBM_InteractionObject;

class BM_LevelArea : public CoreGame::GameBehaviour, public IBM_LevelArea {
 public:
  using AITask = GameModels::Base::Level::AI::Tasks::BM_Task;
  using ObjectRef = CoreGame::WeakRef<IBM_InteractionObject>;

  BM_LevelArea();
  ~BM_LevelArea() override;
  void Describe(Engine::FieldVisitor& v) override;

  const Engine::LifeToken& GetLifeToken() const override {
    return CoreGame::GameBehaviour::GetLifeToken();
  }
  const std::string& AreaName() const override;

  // ---- queries ----
  bool IsAvailableForUse(const std::string& userGroupTypeId) const override;
  bool HasAvailableObjectForUse(AITask& task, IBM_Character& user);
  IBM_Interaction* TryFindBestInteraction(AITask& task,
                                          IBM_Character& user,
                                          eInteractionSearchType searchType);
  IBM_InteractionObject* GetObject(int32_t objInstanceId) const;
  bool HasProductionWithTokenTypeId(const std::string& storedTokenTypeId) const;
  int32_t GetSpecificTypeInteractionsCount(eInteractionType type) const;
  int32_t GetSpecificUserCount(const std::string& characterTypeId) const;
  // Every registered object drops the ordered items of that order.
  void RemoveFormInventory(uint32_t gameCycleUid);
  const BM_InteractionsByType& AllInteractions() const { return allInteractions; }
  const std::vector<CoreGame::WeakRef<IBM_Character>>& CharactersInside() const {
    return charactersInside;
  }
  // Raised with the new count whenever an object's registration changes the
  // number of eating places (the event spawn groups size themselves by it).
  CoreGame::IWeakEventArgs1<int32_t>& EatingPlacesChanged() { return eatingPlacesChanged; }

  // ---- membership ----
  bool TryComeIn(IBM_Character& character) override;
  void ForceComeIn(IBM_Character& character) override;
  bool GoOut(IBM_Character& character) override;
  void ClearCharacter(IBM_Character& character) override;

  // ---- objects ----
  void RegistryInteractionObject(IBM_InteractionObject& interactionObject);
  void UnregistryInteractionObject(IBM_InteractionObject& interactionObject);

  // Set in the scene.
  Engine::RefList<BM_EntranceInteractionObject> entrances;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  struct ObjectEntry {
    int32_t id = 0;
    ObjectRef object;
  };
  bool IsInside(const IBM_Character& character) const;
  void Admit(IBM_Character& character);
  void NotifyEatingPlaces(int32_t before);

  BM_InteractionsByType allInteractions;
  std::vector<ObjectEntry> allObjects;
  std::vector<std::string> availableUseFor;
  std::vector<CoreGame::WeakRef<IBM_Character>> charactersInside;
  // Reused by every search so a steady frame allocates nothing.
  std::vector<IBM_InteractionObject*> searchObjects;
  std::vector<IBM_Interaction*> searchAnswers;
  CoreGame::WeakEventArgs1<int32_t> eatingPlacesChanged;
};
