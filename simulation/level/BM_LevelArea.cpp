/*
 * Tracks which characters and interaction objects are inside one level area and answers task
 * searches over them. Objects arrive from the entrances in InitialPrepare, from trigger events and
 * from admitted characters; registration keeps allObjects (by instance id) and allInteractions (by
 * type) in step. The user groups collected from the entrances decide who passes TryComeIn and
 * HasAvailableObjectForUse. Characters move between this area's list and the level manager's
 * outside list through Admit and GoOut. References are weak, so lookups skip whatever has been
 * destroyed.
 */
#include "simulation/level/BM_LevelArea.h"

#include <algorithm>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "simulation/ai/BM_AIUtils.h"
#include "simulation/ai/BM_ProductionInteractionObject.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_Interaction.h"
#include "simulation/ai/tasks/BM_Task.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"

namespace {

const std::string kCustomer = "Customer";
const std::string kStoryCharacter = "StoryCharacter";

// Null when no manager is alive, so the callers skip their level calls instead of reaching for an
// instance that is gone.
BM_LevelManager* LevelManager() {
  return BM_LevelManager::IsAlive() ? &BM_LevelManager::Instance() : nullptr;
}

}  // namespace

BM_LevelArea::BM_LevelArea() = default;

// The body runs before the members are destroyed, so the token is dead while the lists still
// exist.
BM_LevelArea::~BM_LevelArea() {
  KillLifeToken();
}

// Only the entrances are described here; availableUseFor is filled from them in InitialPrepare.
void BM_LevelArea::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("entrances", entrances);
}

const std::string& BM_LevelArea::AreaName() const {
  return GetSceneObject().Name();
}

// ---- queries ----

bool BM_LevelArea::IsAvailableForUse(const std::string& userGroupTypeId) const {
  return std::find(availableUseFor.begin(), availableUseFor.end(), userGroupTypeId) !=
         availableUseFor.end();
}

bool BM_LevelArea::HasAvailableObjectForUse(AITask& task, IBM_Character& user) {
  if (!IsAvailableForUse(user.UserGroupTypeId()))
    return false;
  // A named static lets the reference below bind without a copy and stay valid for the whole loop.
  static const std::string kNoUsePoint;
  const std::string& usePoint = task.FixedUsePointName() ? *task.FixedUsePointName() : kNoUsePoint;
  // The index is checked against the current size each turn, so the loop stays valid if a check
  // registers another object.
  for (std::size_t i = 0; i < allObjects.size(); ++i) {
    IBM_InteractionObject* object = allObjects[i].object.Target();
    if (object != nullptr && object->AvailableForUse(task.TypeId(), user, usePoint) &&
        task.AvailableTargetCheck(*object))
      return true;
  }
  return false;
}

// Searches a snapshot of the live objects, so the list being walked does not change if
// registrations do. The snapshot and searchAnswers are members reused by each search, so a search
// must not start another one on the same area. The user's group is not checked here.
IBM_Interaction* BM_LevelArea::TryFindBestInteraction(AITask& task,
                                                      IBM_Character& user,
                                                      eInteractionSearchType searchType) {
  searchObjects.clear();
  for (const ObjectEntry& entry : allObjects)
    if (IBM_InteractionObject* object = entry.object.Target())
      searchObjects.push_back(object);
  return BM_AIUtils::FindBestInteraction<IBM_InteractionObject, IBM_Interaction>(
      std::span<IBM_InteractionObject* const>(searchObjects), user.LastUseTarget(),
      user.LastUsePointName(), searchType, searchAnswers,
      [&](IBM_InteractionObject& object, const std::string* usePoint) {
        static const std::string kNoUsePoint;
        return object.TryFindInteraction(task, user, searchType,
                                         usePoint != nullptr ? *usePoint : kNoUsePoint);
      },
      [](IBM_Interaction& interaction) {
        // The state is read once so that type and value belong to the same moment.
        const BM_InteractionState state = interaction.State();
        return std::pair<int32_t, float>(static_cast<int32_t>(state.Type), state.Value);
      });
}

// Null means either an unknown id or an object that has been destroyed but not yet dropped from
// the list.
IBM_InteractionObject* BM_LevelArea::GetObject(int32_t objInstanceId) const {
  for (const ObjectEntry& entry : allObjects)
    if (entry.id == objInstanceId)
      return entry.object.Target();
  return nullptr;
}

bool BM_LevelArea::HasProductionWithTokenTypeId(const std::string& storedTokenTypeId) const {
  for (const auto& entry : allInteractions.Of(eInteractionType::Storage)) {
    // A dead entry gives a null target, which the cast passes on as null, so one test covers both
    // dead objects and other kinds of storage.
    const auto* production = dynamic_cast<BM_ProductionInteractionObject*>(entry.object.Target());
    if (production != nullptr && production->StoredTokenTypeID() == storedTokenTypeId)
      return true;
  }
  return false;
}

int32_t BM_LevelArea::GetSpecificTypeInteractionsCount(eInteractionType type) const {
  return allInteractions.Count(type);
}

int32_t BM_LevelArea::GetSpecificUserCount(const std::string& characterTypeId) const {
  int32_t count = 0;
  for (const auto& ref : charactersInside)
    if (const IBM_Character* character = ref.Target())
      if (character->TypeId() == characterTypeId)
        ++count;
  return count;
}

void BM_LevelArea::RemoveFormInventory(uint32_t gameCycleUid) {
  // Only ordered items can match; other items stay, whatever their ids.
  const std::function<bool(const IBM_Item&)> match = [gameCycleUid](const IBM_Item& item) {
    const auto* ordered = dynamic_cast<const BM_OrderedItem*>(&item);
    return ordered != nullptr && ordered->OrderInvId() == gameCycleUid;
  };
  // By index: a removal hook may register or unregister objects.
  for (std::size_t i = 0; i < allObjects.size(); ++i)
    if (IBM_InteractionObject* object = allObjects[i].object.Target())
      object->RemoveFormInventory(match);
}

// ---- membership ----

bool BM_LevelArea::IsInside(const IBM_Character& character) const {
  // Compares addresses, not type or id; a dead reference yields null and so matches nobody.
  return std::any_of(charactersInside.begin(), charactersInside.end(),
                     [&](const auto& ref) { return ref.Target() == &character; });
}

bool BM_LevelArea::TryComeIn(IBM_Character& character) {
  if (!IsAvailableForUse(character.UserGroupTypeId()))
    return false;
  // Must come before the capacity tests: a customer already inside a full area would otherwise
  // count against itself and be refused.
  if (IsInside(character))
    return true;
  const std::string& typeId = character.TypeId();
  // Compares customers inside with all live eating places, occupied or not. With 4 places, 3
  // customers inside let a fourth in and 4 turn the next away; with no places none enters.
  if (typeId == kCustomer && GetSpecificUserCount(typeId) >=
                                 GetSpecificTypeInteractionsCount(eInteractionType::EatingPlace))
    return false;
  if (typeId == kStoryCharacter &&
      GetSpecificUserCount(typeId) >= GetSpecificTypeInteractionsCount(eInteractionType::Story))
    return false;
  Admit(character);
  return true;
}

// Skips the group and capacity tests, so it can leave 5 customers for 4 places; TryComeIn then
// refuses new ones until fewer than 4 are inside.
void BM_LevelArea::ForceComeIn(IBM_Character& character) {
  if (!IsInside(character))
    Admit(character);
}

void BM_LevelArea::Admit(IBM_Character& character) {
  std::erase_if(charactersInside, [](const auto& ref) { return !ref.IsAlive(); });
  // Added before the event, so a listener that asks IsInside already gets true; the character's
  // interactions are registered only afterwards.
  charactersInside.emplace_back(&character);
  character.EmitAreaChangeEvent(this);
  RegistryInteractionObject(character);
  if (BM_LevelManager* level = LevelManager())
    level->RemoveOutsideCharacter(character);
}

// Removes the character before the event, so listeners see it as outside. The event is sent even
// if it was not inside, and the manager's outside list is left to GoOut.
void BM_LevelArea::ClearCharacter(IBM_Character& character) {
  std::erase_if(charactersInside,
                [&](const auto& ref) { return !ref.IsAlive() || ref.Target() == &character; });
  character.EmitAreaChangeEvent(nullptr);
  UnregistryInteractionObject(character);
}

// Never refuses. The character is handed to the manager after it has left this area's lists.
bool BM_LevelArea::GoOut(IBM_Character& character) {
  ClearCharacter(character);
  if (BM_LevelManager* level = LevelManager())
    level->AddOutsideCharacter(character);
  return true;
}

// ---- objects ----

void BM_LevelArea::RegistryInteractionObject(IBM_InteractionObject& object) {
  const int32_t id = object.InstanceId();
  // Dead entries go first, so an old entry cannot block a new object that has the same instance
  // id.
  std::erase_if(allObjects, [](const ObjectEntry& e) { return !e.object.IsAlive(); });
  // A repeated registration, such as an entrance that also enters the trigger, stops here;
  // otherwise its interactions would be listed and counted twice.
  if (std::any_of(allObjects.begin(), allObjects.end(),
                  [&](const ObjectEntry& e) { return e.id == id; }))
    return;
  const int32_t eatingPlaces = allInteractions.Count(eInteractionType::EatingPlace);
  allInteractions.Add(object);
  allObjects.push_back({id, ObjectRef(&object)});
  // Set before the eating place event, so its listeners find the object already tied to this area.
  object.UpdateCurrentLevelArea(this);
  NotifyEatingPlaces(eatingPlaces);
}

void BM_LevelArea::UnregistryInteractionObject(IBM_InteractionObject& object) {
  const int32_t id = object.InstanceId();
  const auto before = allObjects.size();
  std::erase_if(allObjects,
                [&](const ObjectEntry& e) { return e.id == id || !e.object.IsAlive(); });
  // The size also shrinks when only dead entries were dropped. Remove then finds nothing of an
  // unregistered object and just clears dead interactions.
  if (allObjects.size() == before)
    return;
  // Counted before Remove, because NotifyEatingPlaces needs the old number to see a change.
  const int32_t eatingPlaces = allInteractions.Count(eInteractionType::EatingPlace);
  allInteractions.Remove(object);
  NotifyEatingPlaces(eatingPlaces);
}

// Sends the new total, not the difference, and once per registration: an object that brings 2
// places to an area with 4 raises one event with 6, and one without places raises none.
void BM_LevelArea::NotifyEatingPlaces(int32_t before) {
  const int32_t now = allInteractions.Count(eInteractionType::EatingPlace);
  if (now != before)
    eatingPlacesChanged.Invoke(now);
}

// ---- lifecycle ----

void BM_LevelArea::InitialPrepare() {
  CoreGame::GameBehaviour::InitialPrepare();
  if (BM_LevelManager* level = LevelManager())
    level->RegisterLevelArea(*this);
  for (const auto& ref : entrances.items) {
    BM_EntranceInteractionObject* entrance = ref.Get();
    if (entrance == nullptr)
      continue;
    RegistryInteractionObject(*entrance);
    // Builds a union without duplicates: entrances that allow A and then A, B leave A, B.
    for (const std::string& group : entrance->AvailableForUsersGroupTypeId())
      if (!IsAvailableForUse(group))
        availableUseFor.push_back(group);
  }
}

void BM_LevelArea::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  if (BM_LevelManager* level = LevelManager())
    level->UnregisterLevelArea(*this);
}

void BM_LevelArea::OnTriggerEnter(Engine::Collider& other) {
  Engine::SceneObject& shape = other.GetSceneObject();
  // Characters are handled by their view and return early, so this trigger does not register them
  // as plain objects; Admit does that.
  if (IV_Character* view = shape.GetComponentInParent<IV_Character>(true)) {
    view->OnEnterArea();
    return;
  }
  auto* object = shape.GetComponentInParent<BM_InteractionObject>(true);
  if (object != nullptr && !object->IsOutsideObject())
    RegistryInteractionObject(*object);
}

void BM_LevelArea::OnTriggerExit(Engine::Collider& other) {
  Engine::SceneObject& shape = other.GetSceneObject();
  if (IV_Character* view = shape.GetComponentInParent<IV_Character>(true)) {
    view->OnLeaveArea();
    return;
  }
  auto* object = shape.GetComponentInParent<BM_InteractionObject>(true);
  // The same outside-object filter as on entry, so objects the enter trigger ignored are ignored
  // here too.
  if (object != nullptr && !object->IsOutsideObject())
    UnregistryInteractionObject(*object);
}
