#pragma once
// BM_CharacterSpawnGroupBase: owns the spawn data of one group of
// characters and decides when one of them comes: at its own cadence, under
// a maximum count, under an optional outside limit (the spawn resource
// controller), never while blocked, and on demand when a cutscene locks one
// of its characters.
//
// - Every spawn data of AllSpawnDatas stands in exactly one of
//   AvailableToSpawnDatas, SpawnedDatas (on the scene or loading) and
//   BlockedSpawnDatas. Filing always takes it out of the other two first, so
//   a blocked character that despawns is not listed twice, and unblocking
//   moves it whole (back to SpawnedDatas while it is still on the scene).
// - Update(dt): nothing while characters are disabled; the cooldown counts
//   only time during which a spawn was possible (AvailableToSpawn >= 1,
//   else it restarts), then one TrySpawnCharacter(Default).
// - TrySpawnCharacter picks an available spawn data uniformly at random;
//   MaxCount is not looked at there (callers bound their loops by it).
//   Spawn positions are the spawn point plus a random whole offset in
//   [-2, 1] on x and z. Draws come from Engine::Random::Source().
// - A spawn data a subclass removes while its character is on the scene or
//   loading stays owned (and heard) until that character has despawned; it
//   is released at the next Update or at Dispose.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "simulation/level/BM_CharacterSpawnData.h"

namespace Engine {
class SceneObject;
}
class ISpawnResourceController;

class BM_CharacterSpawnGroupBase {
 public:
  using SpawnDataPtr = std::unique_ptr<BM_CharacterSpawnData>;
  using SpawnDataList = std::vector<BM_CharacterSpawnData*>;

  BM_CharacterSpawnGroupBase(std::string spawnerTypeId,
                             float spawnCooldown,
                             Engine::SceneObject* parentNode,
                             Engine::SceneObject* spawnPointNode);
  virtual ~BM_CharacterSpawnGroupBase();
  BM_CharacterSpawnGroupBase(const BM_CharacterSpawnGroupBase&) = delete;
  BM_CharacterSpawnGroupBase& operator=(const BM_CharacterSpawnGroupBase&) = delete;

  virtual void UpdateMaxCount(int32_t maxCount) { MaxCount = maxCount; }
  virtual void Dispose();

  BM_CharacterSpawnData& AddSpawnData(SpawnDataPtr spawnData);
  void MountSpawnResourceController(ISpawnResourceController* controller) {
    spawnResourceController = controller;
  }
  ISpawnResourceController* SpawnResourceController() const { return spawnResourceController; }
  int32_t AvailableToSpawn() const;

  void Update(float dt);
  BM_CharacterSpawnData* TrySpawnCharacter(eSpawnType spawnType);
  void SpawnCharacter(BM_CharacterSpawnData& charSpawnData, eSpawnType spawnType);
  bool TrySpawnCharacterInside() {
    return TrySpawnCharacter(eSpawnType::UrgentlyInside) != nullptr;
  }
  bool TrySpawnCharacterOutside() {
    return TrySpawnCharacter(eSpawnType::UrgentlyOutside) != nullptr;
  }
  bool IsCharacterSpawned(const std::string& instanceUid) const;

  void UpdateCharactersBlockData(const std::vector<std::string>& blockedCharacters);
  bool LockControlOverCharacter(const std::string& lockUid,
                                const std::string& charTypeId,
                                BM_CharacterSpawnData::LockCallbackType readyCallback);
  bool ReleaseControlOverCharacter(const std::string& lockUid, const IV_Character* characterObj);
  void EnableCharacters();
  void DisableCharacters();
  // The group ends (its event is over): nothing more spawns, idle spawn data
  // go at once, and those whose characters are on the scene or loading stay
  // owned (and heard) until they have left, so their looks come back; they
  // are not sent away. IsEnded: nothing is left to wait for.
  void Retire();
  bool IsEnded() const { return allSpawnDatas.empty() && leavingSpawnDatas.empty(); }
  bool IsRetired() const { return isRetired; }
  // The live character of the first spawned spawn data with that uid.
  IV_Character* TryFindSpawnedCharacter(const std::string& instanceUid) const;
  // Whether the character is one of the group's, spawned or still leaving.
  bool HoldsCharacter(const IV_Character& character) const;

  const std::vector<SpawnDataPtr>& AllSpawnDatas() const { return allSpawnDatas; }
  const SpawnDataList& SpawnedDatas() const { return spawnedDatas; }
  const SpawnDataList& AvailableToSpawnDatas() const { return availableToSpawnDatas; }
  const SpawnDataList& BlockedSpawnDatas() const { return blockedSpawnDatas; }
  // Removed spawn data whose characters have not left yet.
  std::size_t LeavingCount() const { return leavingSpawnDatas.size(); }
  const std::string& SpawnerTypeId() const { return spawnerTypeId; }
  Engine::SceneObject* ParentNode() const { return parentNode.Target(); }
  Engine::SceneObject* SpawnPointNode() const { return spawnPointNode.Target(); }
  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }
  bool IsCharactersEnabled() const { return isCharactersEnabled; }
  float NoSpawnTime() const { return noSpawnTime; }

  int32_t MaxCount = 0;

 protected:
  // Takes one spawn data out of the group: the first blocked, else the
  // first available, else the first spawned (sent away). Always true.
  bool RemoveExtraSpawnData();

 private:
  void OnSpawned(BM_CharacterSpawnData& data);
  void SetCharactersEnabled(bool enabled);
  void OnDespawned(BM_CharacterSpawnData& data);
  void OnTaskAccomplished();
  // Out of every state list, then into blocked or available by the block list.
  void FileAsAvailableOrBlocked(BM_CharacterSpawnData& data);
  void Unlist(BM_CharacterSpawnData& data);
  bool IsBlockedName(const std::string& uid) const;
  void ReleaseRetired();

  std::string spawnerTypeId;
  CoreGame::WeakRef<Engine::SceneObject> parentNode;
  CoreGame::WeakRef<Engine::SceneObject> spawnPointNode;
  CoreGame::WeakCallbacksStorage weakCallbacks;
  std::vector<SpawnDataPtr> allSpawnDatas;
  SpawnDataList spawnedDatas;
  SpawnDataList availableToSpawnDatas;
  SpawnDataList blockedSpawnDatas;
  std::vector<SpawnDataPtr> leavingSpawnDatas;
  // Leaving spawn data that are not sent away (their group has ended).
  std::vector<const BM_CharacterSpawnData*> stayingSpawnDatas;
  std::vector<SpawnDataPtr> retiredSpawnDatas;
  ISpawnResourceController* spawnResourceController = nullptr;
  std::vector<std::string> blockedCharacterNames;
  bool isCharactersEnabled = true;
  bool isRetired = false;
  float spawnCooldown;
  float noSpawnTime = 0.0f;
};
