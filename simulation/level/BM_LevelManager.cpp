/*
 * Keeps the level's lists of interaction objects, areas and characters, and carries orders and
 * goals from their source to the characters that act on them. Objects, areas and characters
 * register first; after that an order is either popped from the mediator as a real task or made
 * here as a fake one, and its id is tied to its character for later lookups. A fake order also
 * puts a waiter goal into a shared pool. The frame update ends the fake orders that are due, then
 * offers pooled goals to characters, then updates the characters, and that order matters. Searches
 * ask the areas in the order they registered and then the outside objects, while a model reload
 * empties the task and order maps and prepares again.
 */
#include "simulation/level/BM_LevelManager.h"

#include <algorithm>
#include <span>

#include "config_game/config_recipe_types.pb.h"

#include "core/Exceptions.h"
#include "core/cycle/GameCycle.h"
#include "core/timing/TimeStamp.h"
#include "core/view/CameraManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskDetails.h"
#include "model/tasks/BM_TaskUtils.h"
#include "model/tasks/IUserNamesRandomizer.h"
#include "simulation/ai/BM_AIUtils.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_OrderGoal.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_Interaction.h"
#include "simulation/ai/IBM_InteractionObject.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/ai/tasks/BM_TakeOrderTask.h"
#include "simulation/level/BM_CharacterSpawn_NameRandomizer.h"
#include "simulation/level/BM_CharacterSpawn_UserGroupRandomizer.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_Order_Fake.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"
#include "simulation/level/IV_LogicUtils.h"

namespace {

using GameModels::BM_SubTask_Order;

// Null when the task holds no order, so a caller must check: SetOrderForCustomer treats that as an
// error, the other callers just skip the task.
BM_SubTask_Order* FirstOrder(const GameModels::Base::Tasks::BM_Task& task) {
  return task.TryFindSubTask<BM_SubTask_Order>(true);
}

// A linear search by the first half of each pair, shared by the object, task and order lists. It
// gives end() for an unknown key, and the iterator is good only until the list next grows or
// shrinks.
template <class Pairs, class Key>
auto FindKey(Pairs& pairs, const Key& key) {
  return std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == key; });
}

}  // namespace

BM_LevelManager::BM_LevelManager() = default;

BM_LevelManager::~BM_LevelManager() {
  // Ended before the steps below, so whoever watches this manager's life sees it gone before its
  // characters and randomizer are cleared away.
  KillLifeToken();
  // Never leave the editor or the task details a spawner or randomizer that is gone.
  ClearCharacters();
  UninstallNamesRandomizer();
}

void BM_LevelManager::Describe(Engine::FieldVisitor& v) {
  Singleton::Describe(v);
  v.Field("employeesSpawnPoint", employeesSpawnPoint);
  v.Field("customerSpawnPoint", customerSpawnPoint);
  v.Field("storyCharacterSpawnPoint", storyCharacterSpawnPoint);
  v.Field("spawnCharactersCooldown", spawnCharactersCooldown);
  v.Field("goAwayPoints", goAwayPoints);
}

// The first three steps also run, in the same order, each time a new model is mounted. A step
// added here that depends on the model belongs in FollowReloads too.
void BM_LevelManager::InitialPrepare() {
  Singleton::InitialPrepare();
  InitOrders();
  InitNamesRandomizer();
  InitCharacters();
  FollowReloads();
}

void BM_LevelManager::FollowReloads() {
  // Preparation has mounted the current model.
  reloadFollower.Follow(
      [this] {
        InitOrders();
        InitNamesRandomizer();
        InitCharacters();
      },
      [this] { ReleaseModel(); }, CoreGame::ModelFollower::Mount::AtTheNextMainPart);
}

void BM_LevelManager::ReleaseModel() {
  // The spawner's characters carry the old model's tasks; the new model's
  // first wave replaces them. Those still leaving go too: an ended event's
  // visitors stay to be served. Characters of the scene's own objects stay.
  std::vector<CharacterRef> onScene;
  // The spawner is the one that knows which characters are its own, so it is asked before
  // ClearCharacters runs.
  if (characterSpawner)
    for (const CharacterEntry& entry : characters)
      if (IV_Character* character = entry.character.Target())
        if (characterSpawner->HoldsCharacter(*character))
          onScene.push_back(entry.character);
  ClearCharacters();
  // A second pass over weak references, because Remove can despawn a character. That unregisters
  // it and changes the characters list, which must not happen while the list is being walked, and
  // a reference whose character has gone is simply skipped.
  for (const CharacterRef& ref : onScene)
    if (IV_Character* character = ref.Target())
      if (IBM_Character* interaction = character->CharacterInteraction())
        interaction->Remove();
  realTasksByCharacter.clear();
  // With this list empty, a fake order whose countdown is not running counts as left behind.
  // OrdersCompleteProcess then drops it as soon as no pooled goal is on it.
  charactersByOrder.clear();
  characterdTasksMediator.Reset();
}

void BM_LevelManager::InitNamesRandomizer() {
  // The global instance is a plain pointer to the object that the next assignment destroys, so it
  // is taken back before the old randomizer goes.
  UninstallNamesRandomizer();
  userNamesRandomizer = std::make_unique<BM_CharacterSpawn_NameRandomizer>(
      BM_CharacterSpawn_NameRandomizer::ViewDataNameGroups());
  GameModels::Base::Tasks::IUserNamesRandomizer::SetInstance(userNamesRandomizer.get());
}

void BM_LevelManager::UninstallNamesRandomizer() {
  using GameModels::Base::Tasks::IUserNamesRandomizer;
  // Clears the global slot only while it still points at this manager's own randomizer, so one
  // installed by somebody else stays. A repeated call does nothing, which lets both the despawn
  // and the destructor call it.
  if (userNamesRandomizer != nullptr &&
      IUserNamesRandomizer::Instance() == userNamesRandomizer.get())
    IUserNamesRandomizer::SetInstance(nullptr);
}

void BM_LevelManager::InitOrders() {
  characterdTasksMediator.Init();
}

void BM_LevelManager::OnUpdate() {
  // Due orders go first, so that UpdateGoals checks the goals' validity after the orders that
  // ended in this frame are already gone.
  OrdersCompleteProcess();
  UpdateGoals();
  UpdateCharacters();
}

void BM_LevelManager::ClearBeforeDespawn() {
  Singleton::ClearBeforeDespawn();
  // Stopped before the characters are cleared, so that a reload cannot prepare new ones for a
  // level that is going away.
  reloadFollower.Stop();
  ClearCharacters();
  UninstallNamesRandomizer();
}

// ---- registration ----

void BM_LevelManager::RegistryInteractionObject(IBM_InteractionObject& object) {
  const int32_t id = object.InstanceId();
  // Checked before anything is stored, so a duplicate id throws and leaves all three lists as they
  // were.
  if (FindKey(allObjects, id) != allObjects.end())
    throw CoreGame::DuplicateKeyException("An item with the same key has already been added.");
  allInteractions.Add(object);
  if (object.IsOutsideObject())
    outsideObjects.emplace_back(id, &object);
  // This list and outsideObjects hold plain pointers which the searches use without a life check,
  // so an object has to unregister before it is destroyed.
  allObjects.emplace_back(id, &object);
}

void BM_LevelManager::UnregistryInteractionObject(IBM_InteractionObject& object) {
  const int32_t id = object.InstanceId();
  // Interactions are taken out only for an object that is registered. Together with the erasures
  // below, which find nothing for an unknown id, this makes a second unregistration harmless.
  if (FindKey(allObjects, id) != allObjects.end())
    allInteractions.Remove(object);
  std::erase_if(outsideObjects, [&](const auto& p) { return p.first == id; });
  std::erase_if(allObjects, [&](const auto& p) { return p.first == id; });
}

void BM_LevelManager::RegisterLevelArea(BM_LevelArea& levelArea) {
  // The order of registration counts: the area searches go through this list from the front, and
  // the first area with an answer wins.
  levelAreas.emplace_back(&levelArea);
}

void BM_LevelManager::UnregisterLevelArea(BM_LevelArea& levelArea) {
  // Dead entries are swept out on the same pass, so an area that went without unregistering leaves
  // the list here at the latest.
  std::erase_if(levelAreas, [&](const CoreGame::WeakRef<BM_LevelArea>& a) {
    return !a.IsAlive() || a.Target() == &levelArea;
  });
}

void BM_LevelManager::AddOutsideCharacter(IBM_Character& character) {
  // Dead entries go first, then the character is added only if it is not listed yet, so repeated
  // calls leave one entry.
  std::erase_if(charactersOutside,
                [](const CoreGame::WeakRef<IBM_Character>& c) { return !c.IsAlive(); });
  if (std::none_of(charactersOutside.begin(), charactersOutside.end(),
                   [&](const auto& c) { return c.Target() == &character; }))
    charactersOutside.emplace_back(&character);
}

void BM_LevelManager::RemoveOutsideCharacter(IBM_Character& character) {
  std::erase_if(charactersOutside, [&](const CoreGame::WeakRef<IBM_Character>& c) {
    return !c.IsAlive() || c.Target() == &character;
  });
}

void BM_LevelManager::RegistryCharacter(IV_Character& character) {
  const std::string& uid = character.InstanceUid();
  // The uid must be unique among the registered characters, as FindCharacter stops at the first
  // match. The throw comes before any change.
  if (std::any_of(characters.begin(), characters.end(),
                  [&](const CharacterEntry& e) { return e.uid == uid; }))
    throw CoreGame::DuplicateKeyException("An item with the same key has already been added.");
  characters.push_back({uid, CharacterRef(&character)});
  // A new character starts outside every area, and joining one takes it off this list. A character
  // with no interaction part is known by its uid alone and never stands here.
  if (IBM_Character* interaction = character.CharacterInteraction())
    charactersOutside.emplace_back(interaction);
}

void BM_LevelManager::UnregistryCharacter(IV_Character& character) {
  const std::string& uid = character.InstanceUid();
  std::erase_if(characters, [&](const CharacterEntry& e) { return e.uid == uid; });
  // May be null. A live entry never equals null, so in that case the pass below removes dead
  // entries only.
  IBM_Character* interaction = character.CharacterInteraction();
  std::erase_if(charactersOutside, [&](const CoreGame::WeakRef<IBM_Character>& c) {
    return !c.IsAlive() || c.Target() == interaction;
  });
  // It unregisters as it despawns, right after its destroy event. A pooled
  // character stays alive and comes back as another visitor: the orders of
  // this visit must not answer for it then.
  std::erase_if(charactersByOrder, [&](const std::pair<uint32_t, CharacterRef>& entry) {
    return !entry.second.IsAlive() || entry.second.Target() == &character;
  });
}

IV_Character* BM_LevelManager::FindCharacter(const std::string& uid) const {
  // Null has two meanings here: no such uid is registered, or it is registered but its character
  // is already gone. Callers treat both alike.
  for (const CharacterEntry& entry : characters)
    if (entry.uid == uid)
      return entry.character.Target();
  return nullptr;
}

// ---- orders ----

std::string BM_LevelManager::AddCharacterSpecificOrder(
    const std::string& charInstanceId,
    TaskPtr task,
    BM_CharatersEnergyOrdersMediator::AssignDelegate callback) {
  return characterdTasksMediator.AddCharacterUniqueTask(charInstanceId, std::move(task),
                                                        std::move(callback));
}

void BM_LevelManager::RemoveCharacterSpecificOrder(const std::string& charInstanceId,
                                                   const std::optional<std::string>& regKey) {
  characterdTasksMediator.RemoveCharacterUniqueTask(charInstanceId, regKey);
}

std::string BM_LevelManager::AddFirstPriorityCustomOrder(
    TaskPtr task,
    int32_t priority,
    BM_CharatersEnergyOrdersMediator::AssignDelegate callback) {
  return characterdTasksMediator.AddExternalTask(std::move(task), priority, std::move(callback));
}

void BM_LevelManager::RemoveFirstPriorityCustomOrder(const std::optional<std::string>& regKey) {
  characterdTasksMediator.RemoveExternalTask(regKey);
}

bool BM_LevelManager::HasAvailableOrder() {
  return characterdTasksMediator.HasCommonAnyTask();
}

bool BM_LevelManager::IsVisitorOfAnEndedEvent(const IBM_Character& character) {
  // Without an event that is ending there is nothing to look for, so the usual case costs no walk
  // through the characters.
  if (characterSpawner == nullptr || characterSpawner->EndingEventSpawnersCount() == 0)
    return false;
  const IV_Character* view = FindCharacter(character.CharacterInstanceUid());
  return view != nullptr && characterSpawner->HoldsEndedEventsCharacter(*view);
}

GameModels::IBM_Order* BM_LevelManager::SetOrderForCustomer(IBM_Character& customer) {
  const std::string& uid = customer.CharacterInstanceUid();
  IV_Character* character = FindCharacter(uid);
  // Looked up before the mediator is asked, so that an unknown customer throws while the task is
  // still waiting there and is not popped and then lost.
  if (character == nullptr)
    throw CoreGame::NullReferenceException("Element with " + uid + " not found.");
  auto popped = characterdTasksMediator.TryPopupTaskForCharacter(uid);
  // No task for this customer is an ordinary outcome and gives null, unlike a task without an
  // order, which throws below.
  if (!popped || !popped->first)
    return nullptr;
  const TaskPtr task = popped->first;
  BM_SubTask_Order* order = FirstOrder(*task);
  if (order == nullptr)
    throw CoreGame::NullReferenceException("The task has no order.");
  // The task is stored and set on the character before the callback runs, so the callback finds
  // the character already holding it.
  GiveRealTaskToCharacter(*character, task, false, std::nullopt);
  if (popped->second)
    popped->second->Invoke(character);
  // The order is part of the task. It stays valid while something holds that task, as
  // realTasksByCharacter does until the task is accomplished or replaced.
  return order;
}

void BM_LevelManager::GiveRealTaskToCharacter(IV_Character& character,
                                              const TaskPtr& selectedOrder,
                                              bool isFromCutscene,
                                              IV_Character::ReadyCallback readyCallback) {
  const std::string uid = character.InstanceUid();
  selectedOrder->TaskDetails().MountCustomerData(character.CharacterName(),
                                                 character.SmallIconName());
  selectedOrder->TaskDetails().SetOwnerInfo(&character.SceneNode().GetTransform(), uid);
  // A character has at most one real task here: giving a second one replaces the first in the same
  // entry.
  auto at = FindKey(realTasksByCharacter, uid);
  if (at != realTasksByCharacter.end())
    at->second = selectedOrder;
  else
    realTasksByCharacter.emplace_back(uid, selectedOrder);
  // The address serves only to tell tasks apart. If a character gets task A and later task B, A
  // may still be accomplished afterwards; the entry then holds B, the addresses differ, and B
  // stays. Capturing the shared pointer instead would let the task's own event keep the task
  // alive.
  PlayerTask* raw = selectedOrder.get();
  auto accomplished = selectedOrder->TaskAccomplishedEvent().AddListener(
      WeakCallbacks(), [this, uid, raw](PlayerTask*) {
        auto entry = FindKey(realTasksByCharacter, uid);
        if (entry != realTasksByCharacter.end() && entry->second.get() == raw)
          realTasksByCharacter.erase(entry);
      });
  WatchOrderListener(*raw, nullptr, accomplished.CallbackRecord());
  // Only the first order's id is remembered, and TryGetCharacterByOrder compares the same first
  // order in its fallback. The two have to agree.
  if (BM_SubTask_Order* order = FirstOrder(*selectedOrder))
    StoreCharacterByOrder(order->GetGameCycleUniqueId(), character);
  // Outside a cutscene a task that is already complete is recorded but not set on the character,
  // and then readyCallback is dropped without being called. A cutscene gets the task set in either
  // case.
  if (isFromCutscene || !selectedOrder->IsCompletedNow())
    character.SetTask(selectedOrder, true, std::move(readyCallback));
}

void BM_LevelManager::StoreCharacterByOrder(uint32_t orderId, IV_Character& character) {
  // A dead character answers no lookup; its entries go at the next store.
  std::erase_if(charactersByOrder, [](const auto& p) { return !p.second.IsAlive(); });
  // An order id belongs to one character, and storing it again moves it to the new one. A
  // character may stand under several ids.
  auto at = FindKey(charactersByOrder, orderId);
  if (at != charactersByOrder.end())
    at->second = CharacterRef(&character);
  else
    charactersByOrder.emplace_back(orderId, CharacterRef(&character));
}

BM_Order_Fake& BM_LevelManager::SetFakeOrderForCharacter(IV_Character& character, bool isInfinity) {
  const uint32_t id = CoreGame::GameCycle::Current().GenerateGameCycleUid();
  auto order = std::make_unique<BM_Order_Fake>(id, isInfinity);
  BM_Order_Fake& placed = *order;
  // The waiter's goal is made only for a character with an interaction part. Moving the pointer
  // into fakeOrders afterwards leaves the order where it is, so the goal's weak reference and the
  // reference returned stay good.
  if (IBM_Character* customer = character.CharacterInteraction())
    CreateGoal_TakeOrder(*customer, placed);
  fakeOrders.push_back(std::move(order));
  // This entry also keeps an endless order alive: without it and without a pooled goal, the next
  // OrdersCompleteProcess would take the order for one left behind.
  StoreCharacterByOrder(id, character);
  character.SetFakeOrder(placed);
  return placed;
}

bool BM_LevelManager::TrySatisfyOrder_Fake(uint32_t orderId,
                                           const std::string& product,
                                           uint32_t count) {
  for (const auto& order : fakeOrders)
    if (order->GameCycleUniqueId() == orderId)
      return order->TrySatisfy(product, count);
  // An order that has already ended or was never a fake one satisfies nothing, so the caller gets
  // the same false as for a refused product.
  return false;
}

bool BM_LevelManager::IsEndlessOrderLeftBehind(const BM_Order_Fake& order) const {
  // An endless countdown is never started: only its visitor ends the order.
  if (order.CompleteTime().IsRunning().Value())
    return false;
  // Say order 7 is endless and has one goal in the pool. When its visitor unregisters, the entry
  // for 7 goes, but poolGoals is 1 and the order stays. Once that goal leaves the pool the count
  // is 0, and the next pass drops the order.
  const auto at = FindKey(charactersByOrder, order.GameCycleUniqueId());
  if (at != charactersByOrder.end() && at->second.IsAlive())
    return false;
  // A waiter's goal still on it fails on its own first, as it always did.
  return order.poolGoals == 0;
}

namespace {

// The live fake order a goal is on, or null.
BM_Order_Fake* FakeOrderOf(const BM_Goal& goal) {
  // Null for a goal that is not about an order, for one whose order is gone, and for one on an
  // order of another kind, so the pool count touches live fake orders only.
  const auto* orderGoal = dynamic_cast<const BM_OrderGoal*>(&goal);
  return orderGoal != nullptr ? dynamic_cast<BM_Order_Fake*>(orderGoal->Order.Target()) : nullptr;
}

}  // namespace

// Goals must enter the pool here and leave it through LeavePool. A goal pushed straight into the
// list would be counted down on leaving without ever having been counted up, and
// IsEndlessOrderLeftBehind relies on an exact count.
void BM_LevelManager::JoinPool(std::shared_ptr<BM_Goal> goal) {
  if (BM_Order_Fake* order = FakeOrderOf(*goal))
    ++order->poolGoals;
  goals.push_back(std::move(goal));
}

void BM_LevelManager::LeavePool(std::size_t index) {
  // A goal's order never changes, so an order still alive is the one it
  // was counted on; a gone one took its count with it.
  if (BM_Order_Fake* order = FakeOrderOf(*goals[index]))
    --order->poolGoals;
  // The following goals move up by one, so a caller walking the pool must look at the same index
  // again.
  goals.erase(goals.begin() + static_cast<std::ptrdiff_t>(index));
}

void BM_LevelManager::OrdersCompleteProcess() {
  // The index moves on only past an order that stays. After an erasure the next order has already
  // taken its place.
  for (std::size_t i = 0; i < fakeOrders.size();) {
    if (!fakeOrders[i]->CompleteTime().IsTimeCome()) {
      // Nothing can serve or end it any more: it goes without a word.
      if (IsEndlessOrderLeftBehind(*fakeOrders[i]))
        fakeOrders.erase(fakeOrders.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
      continue;
    }
    // Taken out of the list before anything is told about it, so that code called from here can
    // add or look up fake orders without disturbing this walk, and no longer finds the ended one.
    // The order itself lives until the end of this pass.
    std::unique_ptr<BM_Order_Fake> due = std::move(fakeOrders[i]);
    fakeOrders.erase(fakeOrders.begin() + static_cast<std::ptrdiff_t>(i));
    const uint32_t orderId = due->GameCycleUniqueId();
    // Walked by index, as an area registered during these calls may move the list's storage.
    for (std::size_t a = 0; a < levelAreas.size(); ++a)
      if (BM_LevelArea* area = levelAreas[a].Target())
        area->RemoveFormInventory(orderId);
    // Its countdown may not have ticked yet this frame, and it goes with the
    // order: let its listeners (the character's spawn slot) hear the time
    // come first.
    CoreGame::TimeStamp& time = due->CompleteTime();
    if (time.IsRunning().Value())
      time.ExternalUpdate();
  }
}

// ---- lookups ----

IV_Character* BM_LevelManager::TryGetCharacterByOrder(uint32_t orderId) {
  // The stored link answers first. If it is missing or its character is gone, the real tasks are
  // searched by their first order, and the character is then found by uid. This also covers a
  // character that has registered again under the same uid.
  auto at = FindKey(charactersByOrder, orderId);
  if (at != charactersByOrder.end())
    if (IV_Character* character = at->second.Target())
      return character;
  for (const auto& [uid, task] : realTasksByCharacter) {
    BM_SubTask_Order* order = task ? FirstOrder(*task) : nullptr;
    if (order != nullptr && order->GetGameCycleUniqueId() == orderId)
      if (IV_Character* character = FindCharacter(uid))
        return character;
  }
  return nullptr;
}

IBM_Character* BM_LevelManager::TryGetCustomerByOrder(uint32_t orderId) {
  IV_Character* character = TryGetCharacterByOrder(orderId);
  return character != nullptr ? character->CharacterInteraction() : nullptr;
}

GameModels::IBM_Order* BM_LevelManager::TryFindFakeOrderByCharacter(IV_Character& character) {
  // Zero stands for no entry found. The first entry of this character decides, and an id that
  // belongs to a real order ends in null, as no fake order carries it.
  uint32_t orderId = 0;
  for (const auto& [id, ref] : charactersByOrder)
    if (ref.Target() == &character) {
      orderId = id;
      break;
    }
  if (orderId == 0)
    return nullptr;
  for (const auto& order : fakeOrders)
    if (order->GameCycleUniqueId() == orderId)
      return order.get();
  return nullptr;
}

BM_LevelManager::TaskPtr BM_LevelManager::TryFindRealTaskByCharacter(
    const std::string& characterUid) const {
  for (const auto& [uid, task] : realTasksByCharacter)
    if (uid == characterUid)
      return task;
  return nullptr;
}

GameModels::ILevelCharactersTasks::TaskList BM_LevelManager::GetAllCharactersTasks() {
  // A copy, so the caller may complete tasks while going through it, although each completion can
  // erase an entry from realTasksByCharacter.
  TaskList tasks;
  tasks.reserve(realTasksByCharacter.size());
  for (const auto& [uid, task] : realTasksByCharacter)
    tasks.push_back(task);
  return tasks;
}

bool BM_LevelManager::TryFindVisitorWithActiveOrders(const std::string& characterUid,
                                                     IV_Character*& character,
                                                     TaskPtr& task,
                                                     OrdersList& orders) {
  // The outputs belong together only when the result is true. For a completed task, for instance,
  // character and task are already filled in but the answer is false and orders is empty.
  character = FindCharacter(characterUid);
  task = nullptr;
  orders.clear();
  if (character == nullptr || !character->HudShowsOrderBubble())
    return false;
  task = TryFindRealTaskByCharacter(characterUid);
  if (!task || task->IsCompletedNow())
    return false;
  orders = task->TryFindSubTasks<BM_SubTask_Order>(true);
  return !orders.empty();
}

IV_Character* BM_LevelManager::TryFindCharacterBy(const VisitorMatch& match) {
  IV_Character* remembered = nullptr;
  OrdersList orders;
  for (const auto& [uid, ignored] : realTasksByCharacter) {
    IV_Character* character = nullptr;
    TaskPtr task;
    if (!TryFindVisitorWithActiveOrders(uid, character, task, orders) ||
        !match(*character, *task, orders))
      continue;
    // The first match whose task is available wins at once; otherwise the last match is returned.
    // With matches A and B unavailable and C available the answer is C, and without C it is B.
    if (GameModels::Base::Tasks::BM_TaskUtils::IsAvailable(*task))
      return character;
    remembered = character;
  }
  return remembered;
}

IBM_InteractionObject* BM_LevelManager::GetObject(int32_t objInstanceId) const {
  // Asks the areas, not this manager's own list, so an object that is registered here but in no
  // area, such as an outside object, is not found.
  for (const auto& ref : levelAreas)
    if (BM_LevelArea* area = ref.Target())
      if (IBM_InteractionObject* object = area->GetObject(objInstanceId))
        return object;
  return nullptr;
}

BM_LevelArea& BM_LevelManager::FindFirstLevelArea(const std::string& userGroupTypeId) const {
  // The earliest registered area that admits the group. The result is a reference, so having no
  // such area is an error and not an empty answer.
  for (const auto& ref : levelAreas)
    if (BM_LevelArea* area = ref.Target())
      if (area->IsAvailableForUse(userGroupTypeId))
        return *area;
  throw CoreGame::InvalidOperationException("No level area is available for the user group '" +
                                            userGroupTypeId + "'.");
}

int32_t BM_LevelManager::GetSpecificTypeInteractionsCount(
    eInteractionType interactionType,
    const std::string& userGroupTypeId) const {
  int32_t count = 0;
  for (const auto& ref : levelAreas)
    if (BM_LevelArea* area = ref.Target())
      if (area->IsAvailableForUse(userGroupTypeId))
        count += area->GetSpecificTypeInteractionsCount(interactionType);
  return count;
}

int32_t BM_LevelManager::GetSpecificCharactersInsideCount(
    const std::string& characterTypeId) const {
  int32_t count = 0;
  for (const auto& ref : levelAreas)
    if (BM_LevelArea* area = ref.Target())
      count += area->GetSpecificUserCount(characterTypeId);
  return count;
}

bool BM_LevelManager::HasProductionWithTokenTypeId(const std::string& storedTokenTypeId) const {
  for (const auto& ref : levelAreas)
    if (BM_LevelArea* area = ref.Target())
      if (area->HasProductionWithTokenTypeId(storedTokenTypeId))
        return true;
  return false;
}

IBM_InteractionObject* BM_LevelManager::FindObjectByInteraction(eInteractionType type,
                                                                const std::string& objectTypeId) {
  // Uses the manager's own index, so outside objects are included, and entries whose object has
  // died are passed over.
  for (const auto& entry : allInteractions.Of(type))
    if (IBM_InteractionObject* object = entry.object.Target())
      if (object->TypeId() == objectTypeId)
        return object;
  return nullptr;
}

bool BM_LevelManager::HasAvailableObjectForUse(AITask& task, IBM_Character& user) {
  // Static, so that the reference below has a lasting string to bind to when the task names no use
  // point.
  static const std::string kNoUsePoint;
  const std::string& usePoint = task.FixedUsePointName() ? *task.FixedUsePointName() : kNoUsePoint;
  auto anyAvailable = [&](const std::vector<std::pair<int32_t, IBM_InteractionObject*>>& objects) {
    return std::any_of(objects.begin(), objects.end(), [&](const auto& p) {
      return p.second->AvailableForUse(task.TypeId(), user, usePoint) &&
             task.AvailableTargetCheck(*p.second);
    });
  };
  // A task with an outside source may use any registered object, wherever it stands. Other tasks
  // ask the areas, and after them only the objects that belong to none.
  if (task.Source() == eSource::Outside)
    return anyAvailable(allObjects);
  for (std::size_t i = 0; i < levelAreas.size(); ++i)
    if (BM_LevelArea* area = levelAreas[i].Target())
      if (area->HasAvailableObjectForUse(task, user))
        return true;
  return anyAvailable(outsideObjects);
}

IBM_Interaction* BM_LevelManager::TryFindBestInteraction(AITask& task,
                                                         IBM_Character& user,
                                                         eInteractionSearchType searchType) {
  if (task.Source() != eSource::Outside) {
    for (std::size_t i = 0; i < levelAreas.size(); ++i)
      if (BM_LevelArea* area = levelAreas[i].Target())
        if (IBM_Interaction* found = area->TryFindBestInteraction(task, user, searchType))
          return found;
    if (outsideObjects.empty())
      return nullptr;
  }
  const auto& objects = task.Source() == eSource::Outside ? allObjects : outsideObjects;
  // The buffer is kept between calls to save allocations, and the search below reads it through a
  // span. Nothing called during the search may start another one on this manager, or the list
  // would change underneath it.
  searchScratch.clear();
  for (const auto& entry : objects)
    searchScratch.push_back(entry.second);
  return BM_AIUtils::FindBestInteraction<IBM_InteractionObject, IBM_Interaction>(
      std::span<IBM_InteractionObject* const>(searchScratch), user.LastUseTarget(),
      user.LastUsePointName(), searchType, searchAnswers,
      [&](IBM_InteractionObject& object, const std::string* usePoint) {
        static const std::string kNoUsePoint;
        return object.TryFindInteraction(task, user, searchType,
                                         usePoint != nullptr ? *usePoint : kNoUsePoint);
      },
      [](IBM_Interaction& interaction) {
        const BM_InteractionState state = interaction.State();
        return std::pair<int32_t, float>(static_cast<int32_t>(state.Type), state.Value);
      });
}

void BM_LevelManager::ShowTarget(Engine::SceneObject& target) {
  // Camera and glow do not depend on each other: with no camera manager the target still glows,
  // and with no logic utilities the camera still turns to it.
  if (CoreGame::CameraManager::IsAlive()) {
    CoreGame::CameraManager& cameras = CoreGame::CameraManager::Instance();
    if (cameras.HasMovableSteering())
      cameras.MovableSteering().SmoothLookAt(target.GetTransform(), nullptr);
  }
  IV_LogicUtils* utils = IV_LogicUtils::Instance();
  if (utils == nullptr)
    return;
  utils->AddGlowToObject(target, cShowTargetGlowLifetime);
  // The characters are reached through the singleton, so it is checked first; without it the
  // target keeps its glow and only the bubble is left out.
  if (!IsAlive())
    return;
  for (const CharacterEntry& entry : Instance().characters) {
    IV_Character* character = entry.character.Target();
    // Compared by scene node, since the target can be any object. Only when it is a registered
    // character does its shown bubble get the glow as well.
    if (character == nullptr || &character->SceneNode() != &target)
      continue;
    if (Engine::SceneObject* bubble = character->ShownInteractionBubble())
      utils->AddGlowToObject(*bubble, cShowTargetGlowLifetime);
    return;
  }
}

bool BM_LevelManager::TryFindAndShowVisitor(const VisitorMatch& match) {
  // The match sees only visitors who show an order bubble and have an unfinished task with at
  // least one order, so the predicates below need not check for that.
  IV_Character* character = TryFindCharacterBy(match);
  if (character == nullptr)
    return false;
  ShowTarget(character->SceneNode());
  return true;
}

bool BM_LevelManager::TryFindAndShowVisitorWithOrderResultToken(const std::string& tokenTypeId) {
  return TryFindAndShowVisitor([&](IV_Character&, PlayerTask&, const OrdersList& orders) {
    return std::any_of(orders.begin(), orders.end(), [&](GameModels::BM_SubTask_Order* order) {
      return order->TryFindActiveOrderTaskWithResult(tokenTypeId) != nullptr;
    });
  });
}

bool BM_LevelManager::TryFindAndShowVisitorWithOrder(const std::string& tasksGroupId,
                                                     bool onlySpecial) {
  return TryFindAndShowVisitor([&](IV_Character&, PlayerTask&, const OrdersList& orders) {
    return std::any_of(orders.begin(), orders.end(), [&](GameModels::BM_SubTask_Order* order) {
      return order->TryFindActiveOrderTask(tasksGroupId, onlySpecial) != nullptr;
    });
  });
}

bool BM_LevelManager::TryFindAndShowVisitorWithOrderWithIngredientToken(
    const std::string& tokenTypeId) {
  return TryFindAndShowVisitor([&](IV_Character&, PlayerTask&, const OrdersList& orders) {
    return std::any_of(orders.begin(), orders.end(), [&](GameModels::BM_SubTask_Order* order) {
      return order->TryFindActiveOrderTaskWithIngredient(tokenTypeId) != nullptr;
    });
  });
}

bool BM_LevelManager::TryFindAndShowVisitorWithRecipeTag(const std::string& recipeTag) {
  const GameModels::BM_Productions& productions =
      GameModels::GameModelsRoot::BaseRoot().Productions();
  return TryFindAndShowVisitor([&](IV_Character&, PlayerTask&, const OrdersList& orders) {
    for (GameModels::BM_SubTask_Order* order : orders)
      for (const auto& portion : order->OrderPortions().Elements()) {
        // An empty portion or a result without a recipe is skipped and does not end the search, so
        // another portion of the same visitor can still match the tag.
        const GameModels::BM_Recipe* recipe =
            portion ? productions.TryFindRecipeByResult(portion->EntryTypeId()) : nullptr;
        if (recipe == nullptr)
          continue;
        const auto& tags = recipe->StaticData().tags();
        if (std::find(tags.begin(), tags.end(), recipeTag) != tags.end())
          return true;
      }
    return false;
  });
}

bool BM_LevelManager::TryFindAndShowVisitorWithTaskWithRewardToken(const std::string& tokenTypeId) {
  return TryFindAndShowVisitor([&](IV_Character&, PlayerTask& task, const OrdersList&) {
    // Looks at the task's rewards and ignores the orders, yet a visitor without active orders is
    // not found, because the search has already passed over it.
    const auto& tokens = task.RewardList().RewardsTokens();
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const auto& token) { return token->ItemTypeId() == tokenTypeId; });
  });
}

// ---- goals ----

std::shared_ptr<BM_Goal> BM_LevelManager::CreateGoal_Default() {
  using GameModels::Base::Level::AI::Tasks::BM_DummyTask;
  BM_Goal::Tasks tasks;
  auto task = std::make_unique<BM_DummyTask>("Default");
  task->SetInteractionSearchType(eInteractionSearchType::Random);
  tasks.push_back(std::move(task));
  // Handed back to the caller and not put into the pool, so UpdateGoals never offers it to other
  // characters.
  auto goal = MakeGoal<BM_Goal>(eSource::FreeWill, ePriority::None, std::move(tasks), eRole::None);
  goal->SetDebugInfo("Default");
  return goal;
}

void BM_LevelManager::CreateGoal_StayAngry(IBM_Character& customer) {
  using GameModels::Base::Level::AI::Tasks::BM_DummyTask;
  BM_Goal::Tasks tasks;
  tasks.push_back(std::make_unique<BM_DummyTask>("Emotion_Riot"));
  auto goal =
      MakeGoal<BM_Goal>(eSource::FreeWill, ePriority::VeryHigh, std::move(tasks), eRole::None);
  goal->SetDebugInfo("Emotions");
  // Goes straight to this customer and skips the pool, as no one else should be able to take it.
  customer.AddGoal(std::move(goal));
}

void BM_LevelManager::CreateGoal_TakeOrder(IBM_Character& customer, BM_Order_Fake& order) {
  using GameModels::Base::Level::AI::Tasks::BM_TakeOrderTask;
  // The goal and its task hold the order weakly, so a waiting goal does not keep an ended order
  // alive. UpdateGoals removes the goal once it is no longer valid.
  CoreGame::WeakRef<GameModels::IBM_Order> weakOrder(&order);
  BM_Goal::Tasks tasks;
  tasks.push_back(std::make_unique<BM_TakeOrderTask>("TakeOrder", &customer, weakOrder));
  auto goal = MakeGoal<BM_OrderGoal>(eSource::FreeWill, ePriority::Low, weakOrder, std::move(tasks),
                                     eRole::Waiter);
  goal->SetDebugInfo("TakeOrder");
  // The pool offers the goal to every character that can add it, and joining raises the order's
  // poolGoals from 0 to 1.
  JoinPool(std::move(goal));
}

bool BM_LevelManager::CanNeverBeTaken(const BM_Goal& goal) {
  // No character accepts a goal whose next step's own object is gone, and
  // a dead object never comes back; an owner's goal is its owner's to end.
  if (goal.HasOwner())
    return false;
  const BM_Goal::AITask* task = goal.ActiveTask();
  // A goal with no active task, or one whose target is not fixed, stays in the pool, since it may
  // still find an object later.
  return task != nullptr && task->IsTargetFixed() && task->TargetObject() == nullptr;
}

void BM_LevelManager::UpdateGoals() {
  // The characters' interaction objects are looked up once and reused for
  // every goal offered while only checks run (CanAddGoal reads, never
  // writes); anything that may change the scene (a completion, a hand-out)
  // makes the next offer look them up again.
  bool offerListValid = false;
  for (std::size_t i = 0; i < goals.size();) {
    // Refers to the goal itself and not to its slot, so it survives a growth of the pool. After
    // LeavePool it must not be used, as the pool may have been the last holder.
    BM_Goal& goal = *goals[i];
    if (!goal.IsValid()) {
      // Failed first and removed after, so an invalid goal is closed with a result before it
      // leaves the pool.
      goal.Complete(eResult::Failed);
      offerListValid = false;
    }
    if (goal.IsCompleted() || CanNeverBeTaken(goal)) {
      LeavePool(i);
      continue;
    }
    // A goal that was handed out stays in the pool until it is completed and is only no longer
    // offered, so its order goes on counting it in poolGoals.
    if (!goal.HasOwner()) {
      // Take three free goals. If nobody accepts the first, the list built for it serves the
      // second as well; if the second is handed out, the list is built again for the third.
      if (!offerListValid) {
        offerScratch.clear();
        for (const CharacterEntry& entry : characters) {
          IV_Character* character = entry.character.Target();
          if (IBM_Character* interaction = character ? character->CharacterInteraction() : nullptr)
            offerScratch.push_back(interaction);
        }
        offerListValid = true;
      }
      for (IBM_Character* interaction : offerScratch)
        if (interaction->CanAddGoal(goal)) {
          // The pool and the character share the goal from here on. The break must follow, because
          // adding a goal may change the scene and leave stale pointers in offerScratch.
          interaction->AddGoal(goals[i]);
          offerListValid = false;
          break;
        }
    }
    ++i;
  }
}
