#pragma once
// IBM_InteractionObject: anything a character can use (tables, stoves,
// entrances, vehicles, other characters), as goals, AI tasks and the level
// call it. Held weakly: the implementer exposes its life token.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/IWeakEvent.h"
#include "engine/scene/LifeToken.h"
#include "simulation/motion/BM_AITypes.h"

namespace Engine {
class SceneObject;
}
namespace GameModels::Base::Level::AI::Tasks {
class BM_Task;
}
class IBM_Character;
class IBM_Interaction;
class IBM_Item;
class IBM_LevelArea;

class IBM_InteractionObject {
 public:
  using AITask = GameModels::Base::Level::AI::Tasks::BM_Task;

  virtual ~IBM_InteractionObject() = default;
  virtual const Engine::LifeToken& GetLifeToken() const = 0;

  virtual int32_t InstanceId() const = 0;
  virtual bool IsOutsideObject() const = 0;
  // Handed to a user's visual controller while it uses the object.
  virtual eInteractionHeightType InteractionHeightType() const = 0;
  virtual const std::string& TypeId() const = 0;
  // The area the object stands in, or none.
  virtual IBM_LevelArea* CurrentLevelArea() const = 0;
  // Stores the area (none: no area) and hands it to every interaction.
  virtual void UpdateCurrentLevelArea(IBM_LevelArea* levelArea) = 0;
  // The object's interactions, in their order.
  virtual const std::vector<std::unique_ptr<IBM_Interaction>>& Interactions() const = 0;
  virtual void Remove() = 0;
  // Says a speech message (a message type id) for the HUD to show.
  virtual void SendAIMessage(const std::string& messageTypeId) = 0;
  virtual void SendAISystemMessage(eAISystemMessage systemMessage) = 0;
  // The object's scene node (none for objects outside a scene).
  virtual Engine::SceneObject* SceneNode() const = 0;
  // Raised after the object was moved or turned (actions that track it
  // listen through their own storage).
  virtual CoreGame::IWeakEvent<>& OnPositionChanged() = 0;
  // `user` may be null (a goal whose owner is gone asks for nobody).
  virtual bool IsValidFor(IBM_Character* user) = 0;
  // Holds at least `count` of an item the same as `item`.
  virtual bool HasInInventory(const IBM_Item& item, uint32_t count) = 0;
  // False, changing nothing, when fewer than `count` are held.
  virtual bool RemoveFromInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) = 0;
  virtual void AddToInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) = 0;
  // Removes every stack whose item the predicate accepts.
  virtual void RemoveFormInventory(const std::function<bool(const IBM_Item&)>& match) = 0;
  virtual bool AvailableForUse(const std::string& taskTypeId,
                               IBM_Character& user,
                               const std::string& usePointName) = 0;
  virtual IBM_Interaction* TryFindInteraction(AITask& task,
                                              IBM_Character& user,
                                              eInteractionSearchType searchType,
                                              const std::string& usePointName) = 0;
};
