#pragma once
// IBM_CharacterSpawnLevel: what the spawner, its groups and spawn data ask
// of the level: the first goals of a spawned character, the goal that sends
// it away, and the level areas' counts. The level manager hands one to the
// spawner it builds; tests give a recording fake. Main thread only.
#include <cstdint>
#include <string>

#include "core/events/BoundFunction.h"
#include "core/events/WeakCallbacksStorage.h"
#include "simulation/motion/BM_AITypes.h"

enum class eInteractionType : int32_t;

class IBM_Character;

class IBM_CharacterSpawnLevel {
 public:
  virtual ~IBM_CharacterSpawnLevel() = default;

  // ---- goals (the level manager's builders) ----
  virtual void CreateGoal_ComeInsideAndMakeOrder(IBM_Character& customer) = 0;
  virtual void CreateGoal_AlreadyInQueue(IBM_Character& customer) = 0;
  // Seated at once with the mediator's next order.
  virtual void CreateGoal_EatOrGoAway_Forced(IBM_Character& customer) = 0;
  // The free-will go-away goal with no given point; the character leaves the
  // scene when it succeeds.
  virtual void CreateGoal_GoAway_Despawn(IBM_Character& character) = 0;

  // ---- areas ----
  // Interactions of that type in the areas serving the user group.
  virtual int32_t GetSpecificTypeInteractionsCount(eInteractionType interactionType,
                                                   const std::string& userGroupTypeId) = 0;
  // Characters of that type id inside all areas.
  virtual int32_t GetSpecificCharactersInsideCount(const std::string& characterTypeId) = 0;
  // The first area serving the user group lets the character come in.
  virtual void LetComeIn(IBM_Character& character, const std::string& userGroupTypeId) = 0;
  // The eating places of the first area serving the user group, and a
  // listener (in `storage`) called on every change of them. No area serving
  // the group is an error that names it.
  virtual int32_t WatchEatingPlaces(const std::string& userGroupTypeId,
                                    CoreGame::WeakCallbacksStorage& storage,
                                    CoreGame::Callback<int32_t> eatingPlacesChanged) = 0;
};
