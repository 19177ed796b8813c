#pragma once
// BM_CharacterSpawner: which characters are on the restaurant scene. It
// holds the staff group (cook and waiter), the customers group of generated
// visitors, the story group and one group per running event.
//
// - Update(dt) steps the staff group, the customers group and every event
//   group, in that order. The story group is never stepped: story
//   characters come only when a cutscene locks them.
// - SpawnCharactersInside: the first wave. With customers: the customers
//   group's AvailableToSpawn visitors, seated at once for the free eating
//   places (eating places of "Common" minus customers inside) and queued
//   at the entrance for the rest; then per event group as many seated
//   visitors as its areas have eating places, stopping at the first that
//   spawns nobody. Then staff up to their maximum, likewise.
// - Locks, releases and finds ask the groups in the order staff, story,
//   customers, events (finds: story, staff, customers, events).
// - Event groups: RemoveEventSpawner ends every group of that type id: it
//   spawns no more and is dropped once the characters it has on the scene
//   have left (shown and hidden with the rest meanwhile).
//   SetActiveEvent follows the running event: any change (to another event
//   or to none) removes the previous event's groups, so visitors of an
//   ended event stop coming; a new event gets the group `makeGroup` builds.
// - It is the environment editor's IBM_CharacterSpawner (Enable/Disable
//   Characters) while its level manager installs it.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "simulation/level/BM_CharacterSpawnGroupBase.h"
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"
#include "simulation/level/IBM_CharacterSpawner.h"

class IBM_CharacterSpawnLevel;

class BM_CharacterSpawner final : public IBM_CharacterSpawner {
 public:
  using GroupPtr = std::unique_ptr<BM_CharacterSpawnGroupBase>;
  using GeneratingPtr = std::unique_ptr<BM_CharacterSpawnGroup_Generating>;

  BM_CharacterSpawner(GroupPtr stuffSpawnGroup,
                      GeneratingPtr customersSpawnGroup,
                      GroupPtr storySpawnGroup);
  ~BM_CharacterSpawner() override;
  BM_CharacterSpawner(const BM_CharacterSpawner&) = delete;
  BM_CharacterSpawner& operator=(const BM_CharacterSpawner&) = delete;

  void Update(float dt);
  void SpawnCharactersInside(bool isSpawnCustomers, IBM_CharacterSpawnLevel& level);
  void UpdateCharacterBlockStatus(const std::vector<std::string>& blockedCharacters);
  bool LockControlOverCharacter(const std::string& lockUid,
                                const std::string& charTypeId,
                                BM_CharacterSpawnData::LockCallbackType readyCallback);
  bool ReleaseControlOverCharacter(const std::string& lockUid, const IV_Character* characterObj);
  void EnableCharacters() override;
  void DisableCharacters() override;
  IV_Character* TryFindSpawnedCharacter(const std::string& instanceId) const;
  // Whether a group holds the character, spawned or still leaving; the
  // groups of an ended event count until their visitors have left.
  bool HoldsCharacter(const IV_Character& character) const;
  // Whether the group of an ended event holds the character.
  bool HoldsEndedEventsCharacter(const IV_Character& character) const;
  BM_CharacterSpawnGroup_Generating& AddEventSpawner(GeneratingPtr eventSpawner);
  void RemoveEventSpawner(const std::string& spawnerTypeId);
  // `eventTypeId` empty: no event runs.
  void SetActiveEvent(const std::string& eventTypeId,
                      const std::function<GeneratingPtr(const std::string&)>& makeGroup);
  const std::string& ActiveEventTypeId() const { return activeEventTypeId; }
  void Dispose();

  BM_CharacterSpawnGroupBase& StuffSpawnGroup() const { return *stuffSpawnGroup; }
  BM_CharacterSpawnGroup_Generating& CustomersSpawnGroup() const { return *customersSpawnGroup; }
  BM_CharacterSpawnGroupBase& StorySpawnGroup() const { return *storySpawnGroup; }
  const std::vector<GeneratingPtr>& EventSpawners() const { return eventSpawners; }
  std::size_t EndingEventSpawnersCount() const { return endingEventSpawners.size(); }
  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }

 private:
  // Staff, story, customers, then the event groups.
  std::vector<BM_CharacterSpawnGroupBase*> LockOrder() const;

  GroupPtr stuffSpawnGroup;
  GeneratingPtr customersSpawnGroup;
  GroupPtr storySpawnGroup;
  std::vector<GeneratingPtr> eventSpawners;
  // Groups of ended events whose characters have not all left.
  std::vector<GeneratingPtr> endingEventSpawners;
  std::string activeEventTypeId;
  CoreGame::WeakCallbacksStorage weakCallbacks;
};
