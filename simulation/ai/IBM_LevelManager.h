#pragma once
// IBM_LevelManager: the level manager as goals and AI tasks reach it (the
// level folder sits above the AI). It is also the model's face of the level
// (ILevelCharactersTasks), and both faces share that seam's one slot: the
// level manager sits there while it lives, held weakly; once it is gone
// Instance() is null, and tasks without a fixed target are unavailable and
// find nothing. An implementer of the model's face only is no level manager.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/state/ILevelCharactersTasks.h"
#include "simulation/motion/BM_AITypes.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_Task;
}
namespace GameModels {
class BM_SubTask_Order;
class IBM_Order;
class IBM_OrderTask;
}  // namespace GameModels
class BM_Goal;
class IBM_Character;
class IBM_Interaction;
class IBM_InteractionObject;
class IBM_Item;
enum class eInteractionType : int32_t;

class IBM_LevelManager : public GameModels::ILevelCharactersTasks {
 public:
  using AITask = GameModels::Base::Level::AI::Tasks::BM_Task;

  virtual ~IBM_LevelManager() = default;
  virtual void RegistryInteractionObject(IBM_InteractionObject& interactionObject) = 0;
  virtual void UnregistryInteractionObject(IBM_InteractionObject& interactionObject) = 0;
  virtual bool HasAvailableOrder() = 0;
  // The character came for an event that has ended.
  virtual bool IsVisitorOfAnEndedEvent(const IBM_Character& character) = 0;
  virtual bool HasAvailableObjectForUse(AITask& task, IBM_Character& user) = 0;
  virtual IBM_Interaction* TryFindBestInteraction(AITask& task,
                                                  IBM_Character& user,
                                                  eInteractionSearchType searchType) = 0;
  virtual bool TrySatisfyOrder_Fake(uint32_t orderGameCycleUniqueId,
                                    const std::string& product,
                                    uint32_t count) = 0;
  virtual std::shared_ptr<BM_Goal> CreateGoal_Default() = 0;
  virtual void CreateGoal_StayAngry(IBM_Character& customer) = 0;
  // `externalOrder` null: the mediator's next task for the customer.
  virtual void CreateGoal_EatOrGoAway(IBM_Character& customer,
                                      GameModels::BM_SubTask_Order* externalOrder,
                                      bool isForced) = 0;
  // The goals that cook one taken portion (one per dish), or tell the
  // customer it cannot be made.
  virtual void CreateGoal_MakeProduct(GameModels::IBM_Order& order,
                                      GameModels::IBM_OrderTask& orderTask) = 0;
  // A waiter takes `count` of `item` from `fromObj` and hands it to the
  // order's customer.
  virtual void CreateGoal_ServeProduct(IBM_InteractionObject& fromObj,
                                       GameModels::IBM_Order& order,
                                       std::shared_ptr<const IBM_Item> item,
                                       uint32_t count) = 0;
  // Someone of `availableForRole` carries `count` of `item` from `fromObj`
  // to `toObj`.
  virtual void CreateGoal_DeliveryProduct(IBM_InteractionObject& fromObj,
                                          IBM_InteractionObject& toObj,
                                          std::shared_ptr<const IBM_Item> item,
                                          uint32_t count,
                                          eRole availableForRole) = 0;
  // Among the registered objects' interactions of `type`, in registration
  // order, the object of the first whose object has `objectTypeId`; none
  // when no interaction matches.
  virtual IBM_InteractionObject* FindObjectByInteraction(eInteractionType type,
                                                         const std::string& objectTypeId) = 0;

  static IBM_LevelManager* Instance() {
    return dynamic_cast<IBM_LevelManager*>(ILevelCharactersTasks::Instance());
  }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* manager) {
    ILevelCharactersTasks::SetInstance(manager);
  }
  static void SetInstance(std::nullptr_t) { ILevelCharactersTasks::SetInstance(nullptr); }
};
