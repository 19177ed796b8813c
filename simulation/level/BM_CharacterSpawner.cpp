/*
 * Passes each call on to the character groups and manages the life of the event groups. A running
 * event's group sits in eventSpawners; RemoveEventSpawner retires it and, if characters remain,
 * moves it to endingEventSpawners, which Update empties as they leave. Locks, releases, block
 * updates and searches by instance id skip the ending groups, while enabling, disabling,
 * HoldsCharacter and Dispose include them.
 */
#include "simulation/level/BM_CharacterSpawner.h"

#include <algorithm>
#include <utility>

#include "simulation/ai/BM_Interaction.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"

// None of the three groups may be null: the methods use them unchecked, and so does the destructor
// through Dispose.
BM_CharacterSpawner::BM_CharacterSpawner(GroupPtr stuff, GeneratingPtr customers, GroupPtr story)
    : stuffSpawnGroup(std::move(stuff)),
      customersSpawnGroup(std::move(customers)),
      storySpawnGroup(std::move(story)) {}

// Dispose leaves the groups in place, so after an explicit Dispose this reaches them a second
// time; a group's Dispose has to bear being repeated.
BM_CharacterSpawner::~BM_CharacterSpawner() {
  Dispose();
}

// The event loop reads the size again on each round, so a group added by a listener still gets
// this dt. Growing the vector moves only the owning pointers, so the group whose Update is running
// stays where it is.
void BM_CharacterSpawner::Update(float dt) {
  stuffSpawnGroup->Update(dt);
  customersSpawnGroup->Update(dt);
  // By index: a spawn may start an event's listener that adds a group.
  for (std::size_t i = 0; i < eventSpawners.size(); ++i)
    eventSpawners[i]->Update(dt);
  for (const GeneratingPtr& group : endingEventSpawners)
    group->Update(0.0f);  // spawns nothing (ended); releases who has left
  // The predicate also does the clean-up: a group is disposed just before its pointer is erased,
  // and those not yet ended are kept for the next Update.
  std::erase_if(endingEventSpawners, [](const GeneratingPtr& group) {
    if (!group->IsEnded())
      return false;
    group->Dispose();
    return true;
  });
}

void BM_CharacterSpawner::SpawnCharactersInside(bool isSpawnCustomers,
                                                IBM_CharacterSpawnLevel& level) {
  if (isSpawnCustomers) {
    BM_CharacterSpawnGroup_Generating& customers = *customersSpawnGroup;
    const int32_t seats = level.GetSpecificTypeInteractionsCount(eInteractionType::EatingPlace,
                                                                 customers.SpawnerTypeId());
    const int32_t inside = level.GetSpecificCharactersInsideCount("Customer");
    const int32_t count = customers.AvailableToSpawn();
    // With 4 seats, 1 customer inside and a count of 5, visitors 0 to 2 are seated and 3 and 4 go
    // outside. If the customers inside already fill the seats, the difference is zero or less and
    // all go outside. The three numbers are read before the loop, so the spawns made in it do not
    // shift the split.
    for (int32_t i = 0; i < count; ++i)
      customers.TrySpawnCharacter(i < seats - inside ? eSpawnType::UrgentlyInside
                                                     : eSpawnType::UrgentlyOutside);
    for (std::size_t e = 0; e < eventSpawners.size(); ++e) {
      BM_CharacterSpawnGroup_Generating& group = *eventSpawners[e];
      const int32_t places = level.GetSpecificTypeInteractionsCount(eInteractionType::EatingPlace,
                                                                    group.SpawnerTypeId());
      for (int32_t i = 0; i < places; ++i)
        if (!group.TrySpawnCharacterInside())
          break;
    }
  }
  // Staff are spawned whether or not customers were asked for. MaxCount only bounds the attempts;
  // the first one that fails ends the loop.
  for (int32_t i = 0; i < stuffSpawnGroup->MaxCount; ++i)
    if (!stuffSpawnGroup->TrySpawnCharacterInside())
      break;
}

void BM_CharacterSpawner::UpdateCharacterBlockStatus(
    const std::vector<std::string>& blockedCharacters) {
  stuffSpawnGroup->UpdateCharactersBlockData(blockedCharacters);
  storySpawnGroup->UpdateCharactersBlockData(blockedCharacters);
  customersSpawnGroup->UpdateCharactersBlockData(blockedCharacters);
  for (const GeneratingPtr& group : eventSpawners)
    group->UpdateCharactersBlockData(blockedCharacters);
}

// The pointers do not own the groups, so the list is built afresh for each call and should not be
// kept across a change of event groups.
std::vector<BM_CharacterSpawnGroupBase*> BM_CharacterSpawner::LockOrder() const {
  std::vector<BM_CharacterSpawnGroupBase*> order{stuffSpawnGroup.get(), storySpawnGroup.get(),
                                                 customersSpawnGroup.get()};
  for (const GeneratingPtr& group : eventSpawners)
    order.push_back(group.get());
  return order;
}

bool BM_CharacterSpawner::LockControlOverCharacter(
    const std::string& lockUid,
    const std::string& charTypeId,
    BM_CharacterSpawnData::LockCallbackType readyCallback) {
  // The callback is passed on as a copy, not moved, because a group that refuses the lock must
  // leave it intact for the next one.
  for (BM_CharacterSpawnGroupBase* group : LockOrder())
    if (group->LockControlOverCharacter(lockUid, charTypeId, readyCallback))
      return true;
  return false;
}

bool BM_CharacterSpawner::ReleaseControlOverCharacter(const std::string& lockUid,
                                                      const IV_Character* characterObj) {
  for (BM_CharacterSpawnGroupBase* group : LockOrder())
    if (group->ReleaseControlOverCharacter(lockUid, characterObj))
      return true;
  return false;
}

void BM_CharacterSpawner::EnableCharacters() {
  stuffSpawnGroup->EnableCharacters();
  customersSpawnGroup->EnableCharacters();
  storySpawnGroup->EnableCharacters();
  for (const GeneratingPtr& group : eventSpawners)
    group->EnableCharacters();
  // Characters of ended events are still on the scene, so they have to follow the same switch as
  // the others.
  for (const GeneratingPtr& group : endingEventSpawners)
    group->EnableCharacters();
}

void BM_CharacterSpawner::DisableCharacters() {
  stuffSpawnGroup->DisableCharacters();
  customersSpawnGroup->DisableCharacters();
  storySpawnGroup->DisableCharacters();
  for (const GeneratingPtr& group : eventSpawners)
    group->DisableCharacters();
  for (const GeneratingPtr& group : endingEventSpawners)
    group->DisableCharacters();
}

// Story comes before staff here, unlike in LockOrder, so a story character wins if two groups know
// the same instance id. The result is null when no group has it.
IV_Character* BM_CharacterSpawner::TryFindSpawnedCharacter(const std::string& instanceId) const {
  std::vector<BM_CharacterSpawnGroupBase*> order{storySpawnGroup.get(), stuffSpawnGroup.get(),
                                                 customersSpawnGroup.get()};
  for (const GeneratingPtr& group : eventSpawners)
    order.push_back(group.get());
  for (BM_CharacterSpawnGroupBase* group : order)
    if (IV_Character* character = group->TryFindSpawnedCharacter(instanceId))
      return character;
  return nullptr;
}

bool BM_CharacterSpawner::HoldsCharacter(const IV_Character& character) const {
  // The cast gives the braced list a single element type; the customers pointer has a derived
  // type, and the list could not be deduced from mixed pointers.
  for (const BM_CharacterSpawnGroupBase* group :
       {stuffSpawnGroup.get(), storySpawnGroup.get(),
        static_cast<BM_CharacterSpawnGroupBase*>(customersSpawnGroup.get())})
    if (group->HoldsCharacter(character))
      return true;
  for (const auto* groups : {&eventSpawners, &endingEventSpawners})
    for (const GeneratingPtr& group : *groups)
      if (group->HoldsCharacter(character))
        return true;
  return false;
}

bool BM_CharacterSpawner::HoldsEndedEventsCharacter(const IV_Character& character) const {
  return std::any_of(endingEventSpawners.begin(), endingEventSpawners.end(),
                     [&](const GeneratingPtr& group) { return group->HoldsCharacter(character); });
}

BM_CharacterSpawnGroup_Generating& BM_CharacterSpawner::AddEventSpawner(
    GeneratingPtr eventSpawner) {
  eventSpawners.push_back(std::move(eventSpawner));
  return *eventSpawners.back();
}

// Works in two passes: matching groups first leave eventSpawners and are retired afterwards, so no
// iterator into that list is held while Retire runs. A group that has ended at once is disposed
// and freed with the local list; the others wait in endingEventSpawners.
void BM_CharacterSpawner::RemoveEventSpawner(const std::string& spawnerTypeId) {
  std::vector<GeneratingPtr> removed;
  for (auto it = eventSpawners.begin(); it != eventSpawners.end();) {
    if ((*it)->SpawnerTypeId() == spawnerTypeId) {
      removed.push_back(std::move(*it));
      it = eventSpawners.erase(it);
    } else {
      ++it;
    }
  }
  for (GeneratingPtr& group : removed) {
    group->Retire();
    if (group->IsEnded())
      group->Dispose();
    else
      endingEventSpawners.push_back(std::move(group));
  }
}

// Going from event A to B, the id is emptied, A's groups are removed, B's group is added and only
// then is B stored. If makeGroup throws, the id stays empty and a later call with B tries again.
// makeGroup must return a group, not null, and its SpawnerTypeId must equal the event id, because
// removal searches by that id.
void BM_CharacterSpawner::SetActiveEvent(
    const std::string& eventTypeId,
    const std::function<GeneratingPtr(const std::string&)>& makeGroup) {
  if (eventTypeId == activeEventTypeId)
    return;
  const std::string previous = std::exchange(activeEventTypeId, std::string());
  if (!previous.empty())
    RemoveEventSpawner(previous);
  if (eventTypeId.empty())
    return;
  AddEventSpawner(makeGroup(eventTypeId));
  activeEventTypeId = eventTypeId;
}

void BM_CharacterSpawner::Dispose() {
  // The callbacks storage is disposed before the groups, so it is already shut down while they are
  // being torn down.
  weakCallbacks.Dispose();
  stuffSpawnGroup->Dispose();
  customersSpawnGroup->Dispose();
  storySpawnGroup->Dispose();
  for (const GeneratingPtr& group : eventSpawners)
    group->Dispose();
  for (const GeneratingPtr& group : endingEventSpawners)
    group->Dispose();
}
