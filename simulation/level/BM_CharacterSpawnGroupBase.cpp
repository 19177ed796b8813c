/*
 * Runs the spawn cycle of a group through non-owning state lists laid over one owning list. Update
 * or a caller picks a spawn data, SpawnCharacter files it as spawned and starts it, and its events
 * come back through OnSpawned and OnDespawned, which finish the set-up or file it again. Spawn
 * data taken out while their character is present pass through the leaving list and then the
 * retired list before they are disposed.
 */
#include "simulation/level/BM_CharacterSpawnGroupBase.h"

#include <algorithm>
#include <utility>

#include <glm/glm.hpp>

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/level/ISpawnResourceController.h"

namespace {

using SpawnDataList = BM_CharacterSpawnGroupBase::SpawnDataList;

bool Remove(SpawnDataList& list, const BM_CharacterSpawnData& data) {
  auto at = std::find(list.begin(), list.end(), &data);
  if (at == list.end())
    return false;
  list.erase(at);
  return true;
}

BM_CharacterSpawnData* FindByUid(const SpawnDataList& list, const std::string& uid) {
  for (BM_CharacterSpawnData* data : list)
    if (data->InstanceUid() == uid)
      return data;
  return nullptr;
}

}  // namespace

BM_CharacterSpawnGroupBase::BM_CharacterSpawnGroupBase(std::string spawnerTypeIdValue,
                                                       float spawnCooldownValue,
                                                       Engine::SceneObject* parent,
                                                       Engine::SceneObject* spawnPoint)
    : spawnerTypeId(std::move(spawnerTypeIdValue)),
      parentNode(parent),
      spawnPointNode(spawnPoint),
      spawnCooldown(spawnCooldownValue) {}

BM_CharacterSpawnGroupBase::~BM_CharacterSpawnGroupBase() {
  Dispose();
}

void BM_CharacterSpawnGroupBase::Dispose() {
  // Goes first, so that events raised by the disposals below no longer reach this group's
  // handlers.
  weakCallbacks.Dispose();
  spawnedDatas.clear();
  availableToSpawnDatas.clear();
  blockedSpawnDatas.clear();
  // Last: a spawn data's own disposal may still call out.
  std::vector<SpawnDataPtr> owned;
  // Ownership moves to a local list, so a call coming back during the disposals finds the group
  // already empty, and a second Dispose, as from the destructors, has nothing left to do.
  owned.swap(allSpawnDatas);
  for (auto* list : {&leavingSpawnDatas, &retiredSpawnDatas})
    for (SpawnDataPtr& data : *list)
      owned.push_back(std::move(data));
  leavingSpawnDatas.clear();
  retiredSpawnDatas.clear();
  stayingSpawnDatas.clear();
  for (SpawnDataPtr& data : owned)
    data->Dispose();
}

BM_CharacterSpawnData& BM_CharacterSpawnGroupBase::AddSpawnData(SpawnDataPtr spawnData) {
  BM_CharacterSpawnData& data = *spawnData;
  allSpawnDatas.push_back(std::move(spawnData));
  data.SpawnEvent().AddListener(weakCallbacks, [this](BM_CharacterSpawnData* d) { OnSpawned(*d); });
  data.DespawnEvent().AddListener(weakCallbacks,
                                  [this](BM_CharacterSpawnData* d) { OnDespawned(*d); });
  data.CharacterTaskAccomplishedEvent().AddListener(
      weakCallbacks, [this](BM_CharacterSpawnData*) { OnTaskAccomplished(); });
  FileAsAvailableOrBlocked(data);
  return data;
}

int32_t BM_CharacterSpawnGroupBase::AvailableToSpawn() const {
  // MaxCount can be lowered below the number already spawned, hence the floor at zero. With
  // MaxCount 5, three spawned and a controller allowing 1, the result is min(2, 1) = 1.
  const int32_t free = std::max(0, MaxCount - static_cast<int32_t>(spawnedDatas.size()));
  if (spawnResourceController == nullptr)
    return free;
  return std::min(free, spawnResourceController->AvailableToSpawn());
}

void BM_CharacterSpawnGroupBase::Update(float dt) {
  // Runs even while characters are disabled, so retired spawn data do not wait for them to be
  // enabled.
  ReleaseRetired();
  if (!isCharactersEnabled)
    return;
  if (AvailableToSpawn() >= 1)
    noSpawnTime += dt;
  else
    noSpawnTime = 0.0f;
  if (noSpawnTime >= spawnCooldown) {
    // Reset before the attempt: a failed or throwing one waits a full cooldown too, and time
    // beyond the cooldown is not carried over.
    noSpawnTime = 0.0f;
    TrySpawnCharacter(eSpawnType::Default);
  }
}

BM_CharacterSpawnData* BM_CharacterSpawnGroupBase::TrySpawnCharacter(eSpawnType spawnType) {
  if (availableToSpawnDatas.empty())
    return nullptr;
  if (spawnResourceController != nullptr && spawnResourceController->AvailableToSpawn() <= 0)
    return nullptr;
  const auto index = static_cast<std::size_t>(
      Engine::Random::Source().Range(0, static_cast<int32_t>(availableToSpawnDatas.size())));
  BM_CharacterSpawnData* data = availableToSpawnDatas[index];
  SpawnCharacter(*data, spawnType);
  return data;
}

void BM_CharacterSpawnGroupBase::SpawnCharacter(BM_CharacterSpawnData& data, eSpawnType spawnType) {
  if (data.IsSpawned() || data.IsSpawnInProccess())
    return;
  // Listed as spawned before StartSpawn, so a character that is still loading already takes up a
  // place in AvailableToSpawn.
  Unlist(data);
  spawnedDatas.push_back(&data);
  glm::vec3 position(0.0f);
  if (Engine::SceneObject* point = spawnPointNode.Target())
    position = point->GetTransform().Position();
  Engine::IRandom& random = Engine::Random::Source();
  // x and z are drawn in separate statements, which keeps the order of draws fixed. A point at x =
  // 10 gives 8, 9, 10 or 11; with no live spawn point the offset is taken from the origin.
  const auto x = static_cast<float>(random.Range(-2, 2));
  const auto z = static_cast<float>(random.Range(-2, 2));
  position += glm::vec3(x, 0.0f, z);
  try {
    data.StartSpawn(spawnType, position, parentNode.Target());
  } catch (...) {
    // A spawn that failed before it got going must not keep its place as spawned; it is filed
    // again and the error still goes to the caller.
    if (!data.IsSpawned() && !data.IsSpawnInProccess())
      FileAsAvailableOrBlocked(data);
    throw;
  }
}

bool BM_CharacterSpawnGroupBase::IsCharacterSpawned(const std::string& instanceUid) const {
  return FindByUid(spawnedDatas, instanceUid) != nullptr;
}

IV_Character* BM_CharacterSpawnGroupBase::TryFindSpawnedCharacter(
    const std::string& instanceUid) const {
  for (BM_CharacterSpawnData* data : spawnedDatas)
    if (data->InstanceUid() == instanceUid)
      if (IV_Character* character = data->Character())
        return character;
  return nullptr;
}

bool BM_CharacterSpawnGroupBase::HoldsCharacter(const IV_Character& character) const {
  for (const auto* list : {&allSpawnDatas, &leavingSpawnDatas})
    for (const SpawnDataPtr& data : *list)
      if (data->Character() == &character)
        return true;
  return false;
}

void BM_CharacterSpawnGroupBase::OnSpawned(BM_CharacterSpawnData& data) {
  IV_Character* character = data.Character();
  if (character == nullptr)
    return;
  // The flag may have changed while the character was loading, so the state is applied on arrival.
  if (isCharactersEnabled)
    character->Enable();
  else
    character->Disable();
  if (spawnResourceController != nullptr) {
    spawnResourceController->LockToSpawn(1);
    character->SetIsLockedSpawnResource(true);
  }
  // Taken out of the group while it was loading: it leaves again at once.
  for (const SpawnDataPtr& leaving : leavingSpawnDatas)
    if (leaving.get() == &data && std::find(stayingSpawnDatas.begin(), stayingSpawnDatas.end(),
                                            &data) == stayingSpawnDatas.end())
      data.StartDespawn();
}

void BM_CharacterSpawnGroupBase::OnDespawned(BM_CharacterSpawnData& data) {
  // Data taken out of the group is looked for first: filing it again would put a pointer in the
  // state lists that allSpawnDatas no longer owns.
  for (auto it = leavingSpawnDatas.begin(); it != leavingSpawnDatas.end(); ++it) {
    if (it->get() != &data)
      continue;
    // Its own despawn is still running: released at the next Update.
    std::erase(stayingSpawnDatas, &data);
    retiredSpawnDatas.push_back(std::move(*it));
    leavingSpawnDatas.erase(it);
    return;
  }
  FileAsAvailableOrBlocked(data);
}

void BM_CharacterSpawnGroupBase::OnTaskAccomplished() {
  if (spawnResourceController != nullptr)
    spawnResourceController->SpentFromSpawned(1);
}

void BM_CharacterSpawnGroupBase::Unlist(BM_CharacterSpawnData& data) {
  Remove(spawnedDatas, data);
  Remove(availableToSpawnDatas, data);
  Remove(blockedSpawnDatas, data);
}

bool BM_CharacterSpawnGroupBase::IsBlockedName(const std::string& uid) const {
  return std::find(blockedCharacterNames.begin(), blockedCharacterNames.end(), uid) !=
         blockedCharacterNames.end();
}

void BM_CharacterSpawnGroupBase::FileAsAvailableOrBlocked(BM_CharacterSpawnData& data) {
  Unlist(data);
  if (IsBlockedName(data.InstanceUid()))
    blockedSpawnDatas.push_back(&data);
  else
    availableToSpawnDatas.push_back(&data);
}

void BM_CharacterSpawnGroupBase::UpdateCharactersBlockData(
    const std::vector<std::string>& blockedCharacters) {
  // First pass: names still blocked are struck from the old list, so what remains is what has been
  // unblocked. Old {A, B} and new {B, C} leave A. A spawned character under a control lock is not
  // sent away; its name is in the stored list, so it is filed as blocked when it despawns.
  for (const std::string& uid : blockedCharacters) {
    if (BM_CharacterSpawnData* available = FindByUid(availableToSpawnDatas, uid)) {
      Remove(availableToSpawnDatas, *available);
      blockedSpawnDatas.push_back(available);
    } else if (BM_CharacterSpawnData* spawned = FindByUid(spawnedDatas, uid);
               spawned != nullptr && !spawned->IsControlLocked()) {
      Remove(spawnedDatas, *spawned);
      blockedSpawnDatas.push_back(spawned);
      spawned->StartDespawn();
    }
    std::erase(blockedCharacterNames, uid);
  }
  for (const std::string& uid : blockedCharacterNames) {
    BM_CharacterSpawnData* blocked = FindByUid(blockedSpawnDatas, uid);
    if (blocked == nullptr)
      continue;
    Remove(blockedSpawnDatas, *blocked);
    // Still on the scene (it was walking out): it counts as spawned again.
    if (blocked->IsSpawned() || blocked->IsSpawnInProccess())
      spawnedDatas.push_back(blocked);
    else
      availableToSpawnDatas.push_back(blocked);
  }
  blockedCharacterNames = blockedCharacters;
}

bool BM_CharacterSpawnGroupBase::LockControlOverCharacter(
    const std::string& lockUid,
    const std::string& charTypeId,
    BM_CharacterSpawnData::LockCallbackType readyCallback) {
  for (const SpawnDataPtr& data : allSpawnDatas) {
    if (data->InstanceUid() != charTypeId)
      continue;
    // Locked before the spawn starts, so the lock is already in place when the character arrives.
    data->LockControl(lockUid, std::move(readyCallback));
    // SpawnCharacter takes the data out of the blocked list too, so neither a block, MaxCount nor
    // the controller holds back a locked character; one already loading is left alone by its first
    // check.
    if (!data->IsSpawned() || data->IsDespawnInProccess())
      SpawnCharacter(*data, eSpawnType::Default);
    return true;
  }
  return false;
}

bool BM_CharacterSpawnGroupBase::ReleaseControlOverCharacter(const std::string& lockUid,
                                                             const IV_Character* characterObj) {
  for (const SpawnDataPtr& data : allSpawnDatas) {
    IV_Character* character = data->Character();
    if (character == nullptr || character != characterObj)
      continue;
    // A lock that holds nothing here releases nothing: the caller hears so.
    return data->ReleaseControl(lockUid);
  }
  return false;
}

void BM_CharacterSpawnGroupBase::EnableCharacters() {
  SetCharactersEnabled(true);
}

void BM_CharacterSpawnGroupBase::DisableCharacters() {
  SetCharactersEnabled(false);
}

void BM_CharacterSpawnGroupBase::SetCharactersEnabled(bool enabled) {
  // Set first and kept: a character still loading has nothing to apply yet and picks the flag up
  // in OnSpawned.
  isCharactersEnabled = enabled;
  auto apply = [enabled](BM_CharacterSpawnData& data) {
    if (IV_Character* character = data.Character()) {
      if (enabled)
        character->Enable();
      else
        character->Disable();
    }
  };
  for (BM_CharacterSpawnData* data : spawnedDatas)
    apply(*data);
  // Those still on their way out are shown and hidden with the rest.
  for (const SpawnDataPtr& data : leavingSpawnDatas)
    apply(*data);
}

void BM_CharacterSpawnGroupBase::Retire() {
  isRetired = true;
  MaxCount = 0;
  // The raw pointers go before any owner is disposed below. With the available list empty and
  // MaxCount 0, Update finds nothing to spawn.
  spawnedDatas.clear();
  availableToSpawnDatas.clear();
  blockedSpawnDatas.clear();
  std::vector<SpawnDataPtr> all;
  all.swap(allSpawnDatas);
  for (SpawnDataPtr& data : all) {
    if (data->IsSpawned() || data->IsSpawnInProccess()) {
      // The mark keeps OnSpawned from sending a loading character away; the pointer is read before
      // the move empties data.
      stayingSpawnDatas.push_back(data.get());
      leavingSpawnDatas.push_back(std::move(data));
    } else {
      data->Dispose();
    }
  }
}

bool BM_CharacterSpawnGroupBase::RemoveExtraSpawnData() {
  BM_CharacterSpawnData* chosen = nullptr;
  if (!blockedSpawnDatas.empty())
    chosen = blockedSpawnDatas.front();
  else if (!availableToSpawnDatas.empty())
    chosen = availableToSpawnDatas.front();
  else if (!spawnedDatas.empty())
    chosen = spawnedDatas.front();
  if (chosen == nullptr)
    return true;
  Unlist(*chosen);
  auto owned = std::find_if(allSpawnDatas.begin(), allSpawnDatas.end(),
                            [&](const SpawnDataPtr& d) { return d.get() == chosen; });
  SpawnDataPtr data = std::move(*owned);
  allSpawnDatas.erase(owned);
  if (data->IsSpawned() || data->IsSpawnInProccess()) {
    // Ownership is handed over before StartDespawn, so OnDespawned finds the data among the
    // leaving. A character still loading is sent away by OnSpawned once it arrives.
    leavingSpawnDatas.push_back(std::move(data));
    chosen->StartDespawn();
  } else {
    data->Dispose();
  }
  return true;
}

void BM_CharacterSpawnGroupBase::ReleaseRetired() {
  if (retiredSpawnDatas.empty())
    return;
  std::vector<SpawnDataPtr> retired;
  // Swapped out first, so anything a disposal adds to retiredSpawnDatas waits for the next call
  // instead of disturbing this loop.
  retired.swap(retiredSpawnDatas);
  for (SpawnDataPtr& data : retired)
    data->Dispose();
}
