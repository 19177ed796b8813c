#pragma once
// IBM_Character: the simulated character (the character interaction
// object implements it), as the motion parts, goals and the level call it.
#include <memory>
#include <string>
#include <vector>

#include "simulation/ai/IBM_InteractionObject.h"

class BM_Goal;
class IBM_NavigationAgent;
class IV_CharacterVisualController;

class IBM_Character : public virtual IBM_InteractionObject {
 public:
  ~IBM_Character() override = default;
  // Shows or hides the character's equipment groups by name.
  virtual void EnableEquipmentGroups(bool enable, const std::vector<std::string>& groups) = 0;
  // Adds one simple item to the character's inventory.
  virtual void AddSimpleItem(const std::string& typeId, const std::string& dataId) = 0;
  // Raises the character's area-change event (none: it left every area).
  virtual void EmitAreaChangeEvent(IBM_LevelArea* activeArea) = 0;

  virtual const std::string& UserGroupTypeId() const = 0;
  virtual const std::string& CharacterInstanceUid() const = 0;
  virtual bool FreeWillEnabled() const = 0;
  virtual void EnableFreeWill(bool enable) = 0;
  virtual bool CanAddGoal(BM_Goal& goal) = 0;
  virtual void AddGoal(std::shared_ptr<BM_Goal> goal) = 0;
  virtual void ForceAddGoal(std::shared_ptr<BM_Goal> goal, bool useObject, bool warpToUsePoint) = 0;
  // The object and use point the character used last (none: no object).
  virtual IBM_InteractionObject* LastUseTarget() const = 0;
  virtual const std::string& LastUsePointName() const = 0;
  // True while an action that asks for a priority position runs.
  virtual bool PriorityPosition() const = 0;
  virtual void SetPriorityPosition(bool value) = 0;
  // The character's navigation agent, or none.
  virtual IBM_NavigationAgent* NavAgent() const = 0;
  // The character's visual controller, or none.
  virtual IV_CharacterVisualController* VisualController() const = 0;
};
