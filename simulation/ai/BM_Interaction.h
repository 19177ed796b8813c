#pragma once
// BM_Interaction: one way of using an interaction object (a seat, an order
// point, a cooking place, an entrance). It admits users up to its limit for
// the AI tasks its behaviour infos name, lines further characters up in a
// queue, and starts a behaviour for each admitted or queued character.
//
// - Limits are clamped to 1..100 at Init; the first info of a task id wins.
// - State: AvailableForUse (users / limit) while a place is free, else
//   AvailableForWait (queue / limit) while the queue has room and a queue
//   tree, else NotAvailable. An admitted user still finds it available.
// - Use does not test availability (callers found it through
//   IsAvailableForUse). A place freed by StopUsing goes to whoever asks
//   first: a newcomer can take it before the queue's head moves up.
// - Users are held weakly; the behaviours are made by the installed maker
//   (the action-tree run), none without one.
// - UpdatePositions puts the use point on free floor: from where its parent
//   places it (the use point's local position taken at Init) it steps
//   towards the object (a seat: towards the seat's left, away from the
//   table) until the level's grid is free there. It runs when the grid
//   changes (subscribed at Init through the owner's storage), at spawn,
//   when the object moves and on Enable; without a level grid the use
//   point stays where it is.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"
#include "simulation/ai/IBM_Interaction.h"
#include "simulation/motion/BM_ObjectProps.h"

namespace CoreGame {
class WeakCallbacksStorage;
}
namespace Engine {
class FieldVisitor;
class SceneObject;
}  // namespace Engine
class IBM_LevelArea;

enum class eInteractionType : int32_t {
  NotSpecialized = 0,
  Moving = 1,
  EatingPlace = 2,
  ProductionPlace = 3,
  Inventory = 4,
  Storage = 5,
  Order = 6,
  Social = 7,
  Fun = 8,
  Entrance = 9,
  Story = 10
};
enum class eInteractionTargetType : int32_t { All = 0, OnlyOther = 1, OnlySelf = 2 };
enum class eInteractionQueueDesignType : int32_t { None = 0, Linear = 1, PointsFixed = 2 };

struct BM_InteractionTaskBehaviourInfo {
  std::string TaskId;
  std::string ActionTreeId;
  std::string ForceActionTreeId;
  std::vector<std::string> AvailableForUsersTypeId;
  void Describe(Engine::FieldVisitor& v);
};

class BM_Interaction : public Engine::WeakReferenceable, public IBM_Interaction {
 public:
  // Makes the behaviour that runs `treeId` for `user`.
  using BehaviourMaker = std::function<std::unique_ptr<IBM_Behaviour>(IBM_Character& user,
                                                                      AITask& task,
                                                                      BM_Interaction& interaction,
                                                                      const std::string& treeId)>;

  ~BM_Interaction() override;

  // The fields set in the scene, as a template record.
  void Describe(Engine::FieldVisitor& v);

  // `ownerCallbacks` carries the grid subscription (none: no subscription).
  void Init(IBM_InteractionObject& owner, CoreGame::WeakCallbacksStorage* ownerCallbacks = nullptr);
  static void SetBehaviourMaker(BehaviourMaker maker) { Maker() = std::move(maker); }

  // ---- IBM_Interaction ----
  IBM_InteractionObject* Object() const override { return object.Target(); }
  BM_InteractionState State() const override { return state; }
  bool Enabled() const override { return enabled; }
  const std::string& UsePointName() const override;
  bool IsAvailableForUse(const std::string& taskTypeId, IBM_Character& user) override;
  std::unique_ptr<IBM_Behaviour> Use(IBM_Character& user, AITask& task, bool forced) override;
  const Engine::RefList<BM_ObjectProps>& AvailableProps() const override { return availableProps; }

  void StopUsing(IBM_Character& user);
  void Clear();
  // Every user (the queue aside) standing in another area moves into
  // `currentLevelArea`; nothing for entrances.
  void UpdateArea(IBM_LevelArea* currentLevelArea);
  void SetEnabled(bool value) { enabled = value; }
  void Enable();
  void Disable() { enabled = false; }
  void UpdatePositions();
  bool IsFirstInQueue(IBM_Character& user) const;
  bool IsUserInQueue(IBM_Character& user) const;
  glm::vec3 GetQueuePoint(IBM_Character& user, const glm::vec3& userPosition) const;
  // Where place `place` of the queue stands (0: the head, -1: one cell
  // before it); none without a shape, or outside fixed points.
  std::optional<glm::vec3> QueuePointOfPlace(int place) const;
  glm::vec3 GetUsePointPosition() const;
  glm::vec3 GetUsePointLookDirection() const;
  std::size_t UsersCount() const { return users.size(); }
  // The user at `index` (below UsersCount), or null once it has gone.
  IBM_Character* UserAt(std::size_t index) const { return users[index].Target(); }
  std::size_t QueueCount() const { return usersInQueue.size(); }
  std::string GetDebugInfo() const;

  // Set in the scene.
  eInteractionType type = eInteractionType::NotSpecialized;
  eInteractionTargetType targetType = eInteractionTargetType::All;
  Engine::RecordList<BM_InteractionTaskBehaviourInfo> behavioursInfo;
  std::string usersQueueTreeId = "WaitInQueue";
  float queueCellSize = 1.0f;
  Engine::RefList<Engine::SceneObject> queueDesignPoints;
  eInteractionQueueDesignType queueDesignType = eInteractionQueueDesignType::None;
  int32_t usersLimit = 1;
  int32_t queueLimit = 1;
  Engine::Ref<Engine::SceneObject> usePoint;
  // Props a user may take or use here, in order (the table's food and
  // drink).
  Engine::RefList<BM_ObjectProps> availableProps;

 private:
  using UserRef = CoreGame::WeakRef<IBM_Character>;
  static BehaviourMaker& Maker();
  void UpdateState();
  std::unique_ptr<IBM_Behaviour> MakeBehaviour(IBM_Character& user,
                                               AITask& task,
                                               const std::string& treeId);
  static bool Holds(const std::vector<UserRef>& list, const IBM_Character& user);
  int QueuePlace(const IBM_Character& user) const;

  CoreGame::WeakRef<IBM_InteractionObject> object;
  BM_InteractionState state;
  std::vector<UserRef> users;
  std::vector<UserRef> usersInQueue;
  std::map<std::string, BM_InteractionTaskBehaviourInfo> behavioursInfoCache;
  bool enabled = true;
  glm::vec3 defaultPosition{0.0f};
};
