/*
 * Manages who uses an object's interaction, who waits for it and where each of them stands. Init
 * prepares the limits and the behaviour lookup, and Enable opens the interaction. From then on
 * IsAvailableForUse answers from the cached state, Use admits or queues a character and makes its
 * behaviour, and StopUsing gives the place back. Each change made here to the two user lists is
 * followed by UpdateState, because the availability test reads the cached state instead of
 * counting.
 */
#include "simulation/ai/BM_Interaction.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_UsePoint.h"
#include "simulation/ai/IBM_Behaviour.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_LevelArea.h"
#include "simulation/ai/tasks/BM_Task.h"
#include "simulation/motion/V_LevelPathfindingManager.h"

namespace {

const char* StateName(eInteractionState type) {
  switch (type) {
    case eInteractionState::AvailableForUse:
      return "AvailableForUse";
    case eInteractionState::AvailableForWait:
      return "AvailableForWait";
    case eInteractionState::NotAvailable:
      return "NotAvailable";
  }
  return "";
}

const char* TypeName(eInteractionType type) {
  // Indexed by the enumeration's value, so the order has to match the numbers in kTypeNames; a
  // value past the end gives an empty text.
  static const char* const kNames[] = {
      "NotSpecialized", "Moving", "EatingPlace", "ProductionPlace", "Inventory", "Storage",
      "Order",          "Social", "Fun",         "Entrance",        "Story"};
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(kNames) ? kNames[index] : "";
}

// Scene data names the enumerations.
constexpr std::array<Engine::EnumName, 11> kTypeNames{{{"NotSpecialized", 0},
                                                       {"Moving", 1},
                                                       {"EatingPlace", 2},
                                                       {"ProductionPlace", 3},
                                                       {"Inventory", 4},
                                                       {"Storage", 5},
                                                       {"Order", 6},
                                                       {"Social", 7},
                                                       {"Fun", 8},
                                                       {"Entrance", 9},
                                                       {"Story", 10}}};
constexpr std::array<Engine::EnumName, 3> kTargetTypeNames{
    {{"All", 0}, {"OnlyOther", 1}, {"OnlySelf", 2}}};
constexpr std::array<Engine::EnumName, 3> kQueueDesignNames{
    {{"None", 0}, {"Linear", 1}, {"PointsFixed", 2}}};

// The shortest text that reads back as the same float ("0.5", "1").
std::string FloatText(float value) {
  // The shortest form of a float needs far fewer than 32 characters, so the conversion cannot run
  // out of room. It writes no terminating zero, which is why the string is built from the returned
  // end.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

void BM_InteractionTaskBehaviourInfo::Describe(Engine::FieldVisitor& v) {
  v.Field("TaskId", TaskId);
  v.Field("ActionTreeId", ActionTreeId);
  v.Field("ForceActionTreeId", ForceActionTreeId);
  v.Field("AvailableForUsersTypeId", AvailableForUsersTypeId);
}

BM_Interaction::~BM_Interaction() {
  KillLifeToken();
}

void BM_Interaction::Describe(Engine::FieldVisitor& v) {
  v.Field("type", type, kTypeNames);
  v.Field("targetType", targetType, kTargetTypeNames);
  v.Field("behavioursInfo", behavioursInfo);
  v.Field("usersQueueTreeId", usersQueueTreeId);
  v.Field("queueCellSize", queueCellSize);
  v.Field("queueDesignPoints", queueDesignPoints);
  v.Field("queueDesignType", queueDesignType, kQueueDesignNames);
  v.Field("usersLimit", usersLimit);
  v.Field("queueLimit", queueLimit);
  v.Field("usePoint", usePoint);
  v.Field("availableProps", availableProps);
}

// One maker shared by all interactions, created on the first call and returned by reference so
// that it can be installed from outside. While it is empty, MakeBehaviour returns null.
BM_Interaction::BehaviourMaker& BM_Interaction::Maker() {
  static BehaviourMaker maker;
  return maker;
}

void BM_Interaction::Init(IBM_InteractionObject& owner,
                          CoreGame::WeakCallbacksStorage* ownerCallbacks) {
  object = CoreGame::WeakRef<IBM_InteractionObject>(&owner);
  // The scene's local position is kept here because UpdatePositions moves the use point itself;
  // afterwards the point no longer tells where it was meant to stand.
  if (usePoint)
    defaultPosition = usePoint->GetTransform().LocalPosition();
  // The lower bound keeps the divisions in UpdateState away from zero: a scene value of 0 becomes
  // 1, and 250 becomes 100.
  usersLimit = std::clamp(usersLimit, 1, 100);
  queueLimit = std::clamp(queueLimit, 1, 100);
  // Emplace does not overwrite, so without the clear a second Init would keep the entries of the
  // first.
  behavioursInfoCache.clear();
  for (const auto& info : behavioursInfo)
    behavioursInfoCache.emplace(info.TaskId, info);  // the first of an id stays
  // Has to follow the clamping, since the state is computed from the limits.
  UpdateState();
  if (ownerCallbacks != nullptr && V_LevelPathfindingManager::IsAlive())
    V_LevelPathfindingManager::Instance().GridUpdatedEvent().AddListener(
        *ownerCallbacks, [self = CoreGame::WeakRef<BM_Interaction>(this)] {
          // The listener holds the interaction weakly: a grid update after its destruction finds
          // no target and does nothing.
          if (BM_Interaction* interaction = self.Target())
            interaction->UpdatePositions();
        });
}

void BM_Interaction::Enable() {
  // The use point is placed before the flag goes up, because IsAvailableForUse refuses everyone
  // until then.
  UpdatePositions();
  enabled = true;
}

void BM_Interaction::UpdatePositions() {
  IBM_InteractionObject* owner = object.Target();
  Engine::SceneObject* node = owner != nullptr ? owner->SceneNode() : nullptr;
  if (!usePoint || node == nullptr || !V_LevelPathfindingManager::IsAlive())
    return;
  // The kept position is local to the use point's parent (the object for a
  // marker on it, a container, or the level for a point that is the object
  // itself): placing it in that space never moves a point that was not
  // blocked, and repeated updates do not carry it away.
  const Engine::SceneObject* parent = usePoint->Parent();
  const auto placed = [parent](const glm::vec3& local) {
    return parent != nullptr ? parent->GetTransform().TransformPoint(local) : local;
  };
  const glm::vec3 wanted = placed(defaultPosition);
  // A seat steps out sideways, away from its table; anything else towards
  // the object itself.
  const glm::vec3 correctionTarget = type == eInteractionType::EatingPlace
                                         ? placed(defaultPosition + glm::vec3(-0.6f, 0.0f, 0.0f))
                                         : node->GetTransform().Position();
  // Both positions are in world space here. A seat kept at local (2, 0, 1) passes the placed (2,
  // 0, 1) as the wanted position and the placed (1.4, 0, 1) as the correction target.
  usePoint->GetTransform().SetPosition(
      V_LevelPathfindingManager::Instance().GetAvailablePosition(wanted, correctionTarget));
}

const std::string& BM_Interaction::UsePointName() const {
  static const std::string kNone;
  return usePoint ? usePoint->Name() : kNone;
}

// Compares identity, not type or id; a reference whose character is gone matches nobody.
bool BM_Interaction::Holds(const std::vector<UserRef>& list, const IBM_Character& user) {
  return std::any_of(list.begin(), list.end(),
                     [&](const UserRef& ref) { return ref.Target() == &user; });
}

// The value is the load as a fraction of the limit that applies. With a users limit of 4, one user
// gives AvailableForUse at 0.25; with 4 users, a queue tree and 2 of 5 waiting it is
// AvailableForWait at 0.4; with 5 waiting, or no queue tree, NotAvailable.
void BM_Interaction::UpdateState() {
  const auto usersCount = static_cast<int32_t>(users.size());
  const auto queued = static_cast<int32_t>(usersInQueue.size());
  if (usersCount < usersLimit)
    state = {eInteractionState::AvailableForUse,
             static_cast<float>(usersCount) / static_cast<float>(usersLimit)};
  else if (usersQueueTreeId.empty() || queued >= queueLimit)
    state = {eInteractionState::NotAvailable, 0.0f};
  else
    state = {eInteractionState::AvailableForWait,
             static_cast<float>(queued) / static_cast<float>(queueLimit)};
}

bool BM_Interaction::IsAvailableForUse(const std::string& taskTypeId, IBM_Character& user) {
  if (!enabled)
    return false;
  // A full interaction still answers for a character that already uses it, so its own place does
  // not shut it out. Such a character skips the target test below but still needs a known task and
  // an admitted type.
  if (state.Type == eInteractionState::NotAvailable && !Holds(users, user))
    return false;
  auto info = behavioursInfoCache.find(taskTypeId);
  if (state.Type != eInteractionState::NotAvailable) {
    IBM_InteractionObject* owner = object.Target();
    const bool isSelf = owner != nullptr && owner->InstanceId() == user.InstanceId();
    // OnlySelf is settled here: the object's own character needs just a known task id, and the
    // list of user types is not consulted.
    if (targetType == eInteractionTargetType::OnlySelf)
      return isSelf && info != behavioursInfoCache.end();
    if (targetType == eInteractionTargetType::OnlyOther && isSelf)
      return false;
  }
  if (info == behavioursInfoCache.end())
    return false;
  // The list names who is admitted, so an empty one admits nobody.
  const auto& types = info->second.AvailableForUsersTypeId;
  return std::find(types.begin(), types.end(), user.TypeId()) != types.end();
}

std::unique_ptr<IBM_Behaviour> BM_Interaction::MakeBehaviour(IBM_Character& user,
                                                             AITask& task,
                                                             const std::string& treeId) {
  return Maker() ? Maker()(user, task, *this, treeId) : nullptr;
}

std::unique_ptr<IBM_Behaviour> BM_Interaction::Use(IBM_Character& user, AITask& task, bool forced) {
  auto info = behavioursInfoCache.find(task.TypeId());
  if (static_cast<int32_t>(users.size()) < usersLimit && info != behavioursInfoCache.end()) {
    // The place is taken and the state refreshed before the behaviour is made, so the maker
    // already finds this user counted.
    users.emplace_back(&user);
    UpdateState();
    // A forced use falls back to the ordinary tree when the info names no forced one.
    const std::string& tree = forced && !info->second.ForceActionTreeId.empty()
                                  ? info->second.ForceActionTreeId
                                  : info->second.ActionTreeId;
    return MakeBehaviour(user, task, tree);
  }
  // Without a queue tree there is no behaviour for waiting, so the character is not recorded at
  // all.
  if (usersQueueTreeId.empty())
    return nullptr;
  usersInQueue.emplace_back(&user);
  UpdateState();
  // Waiting runs the interaction's one queue tree, whatever the task; the forced flag plays no
  // part here.
  return MakeBehaviour(user, task, usersQueueTreeId);
}

void BM_Interaction::StopUsing(IBM_Character& user) {
  // Dead references go along with the leaving user; otherwise a destroyed character would keep
  // counting against the limits. The erasure keeps the order, so those behind move up in the
  // queue.
  auto gone = [&](const UserRef& ref) { return !ref.IsAlive() || ref.Target() == &user; };
  std::erase_if(users, gone);
  std::erase_if(usersInQueue, gone);
  UpdateState();
}

void BM_Interaction::UpdateArea(IBM_LevelArea* currentLevelArea) {
  // Entrances move their users themselves.
  if (type == eInteractionType::Entrance)
    return;
  // Walks by index because GoOut and ComeIn are called inside the loop: an index stays usable if
  // the list changes, an iterator might not.
  for (std::size_t i = 0; i < users.size(); ++i) {
    IBM_Character* user = users[i].Target();
    if (user == nullptr)
      continue;
    IBM_LevelArea* old = user->CurrentLevelArea();
    if (old == currentLevelArea)
      continue;
    // The old area is left before the new one is entered. A null current area only takes the users
    // out of theirs.
    if (old != nullptr)
      old->GoOut(*user);
    if (currentLevelArea != nullptr)
      currentLevelArea->ComeIn(*user);
  }
}

// Empties the lists only; the characters and their behaviours are not told.
void BM_Interaction::Clear() {
  users.clear();
  usersInQueue.clear();
  UpdateState();
}

bool BM_Interaction::IsFirstInQueue(IBM_Character& user) const {
  return !usersInQueue.empty() && usersInQueue.front().Target() == &user;
}

bool BM_Interaction::IsUserInQueue(IBM_Character& user) const {
  return Holds(usersInQueue, user);
}

// Places count from 0 at the front, and -1 means the character is not waiting. Entries of
// destroyed characters still take up a place until they are removed.
int BM_Interaction::QueuePlace(const IBM_Character& user) const {
  for (std::size_t i = 0; i < usersInQueue.size(); ++i)
    if (usersInQueue[i].Target() == &user)
      return static_cast<int>(i);
  return -1;
}

glm::vec3 BM_Interaction::GetQueuePoint(IBM_Character& user, const glm::vec3& userPosition) const {
  // With fixed points, a queue longer than the points keeps everyone where they are, not just the
  // surplus: with 4 waiting at 3 points, even the first gets its own position back.
  if (queueDesignType == eInteractionQueueDesignType::PointsFixed &&
      usersInQueue.size() > queueDesignPoints.Size())
    return userPosition;
  return QueuePointOfPlace(QueuePlace(user)).value_or(userPosition);
}

// Gives the world position of a place, or nothing when the queue has no usable shape;
// GetQueuePoint then lets the character stay where it stands.
std::optional<glm::vec3> BM_Interaction::QueuePointOfPlace(int place) const {
  if (queueDesignPoints.items.empty() || queueDesignType == eInteractionQueueDesignType::None)
    return std::nullopt;
  // A design point destroyed with its scene leaves the queue without a shape.
  for (const auto& point : queueDesignPoints.items)
    if (!point)
      return std::nullopt;
  if (queueDesignType == eInteractionQueueDesignType::PointsFixed) {
    if (place < 0 || static_cast<std::size_t>(place) >= queueDesignPoints.Size())
      return std::nullopt;
    return queueDesignPoints[static_cast<std::size_t>(place)]->GetTransform().Position();
  }
  // A linear queue fills the segments between the points cell by cell, and `before` counts the
  // cells already passed. With cell size 1 and points at 0, 2.5 and 5.5 on a line, the segments
  // hold 2 and 3 cells; place 3 passes the first two and lands one cell into the second segment,
  // at 3.5.
  int before = 0;
  for (std::size_t i = 0; i + 1 < queueDesignPoints.Size(); ++i) {
    const glm::vec3 from = queueDesignPoints[i]->GetTransform().Position();
    const glm::vec3 to = queueDesignPoints[i + 1]->GetTransform().Position();
    const float length = glm::length(to - from);
    // Only whole cells count: the remainder stays a gap before the next point, and a segment
    // shorter than a cell holds nobody.
    const int cells = static_cast<int>(std::floor(length / queueCellSize));
    if (place < before + cells)
      return from + (to - from) / length * queueCellSize * static_cast<float>(place - before);
    before += cells;
  }
  // Places beyond the segments go on along the last point's forward direction, starting on the
  // point itself: in the same example place 5 stands at 5.5 and place 6 one cell further. A single
  // design point has no segments, so the whole queue runs from it.
  const Engine::Transform& last = queueDesignPoints.items.back()->GetTransform();
  return last.Position() + last.Forward() * queueCellSize * static_cast<float>(place - before);
}

glm::vec3 BM_Interaction::GetUsePointPosition() const {
  return UsePointPosition(usePoint.Get());
}

glm::vec3 BM_Interaction::GetUsePointLookDirection() const {
  return UsePointLookDirection(usePoint.Get());
}

std::string BM_Interaction::GetDebugInfo() const {
  // The counts are plain list sizes, so the entry of a destroyed character is included until
  // StopUsing or Clear removes it.
  return std::string("Type:") + TypeName(type) + "\nState " + StateName(state.Type) +
         " Value:" + FloatText(state.Value) + "\nUsers count:" + std::to_string(users.size()) +
         "\nUsers queue count:" + std::to_string(usersInQueue.size());
}
