#pragma once
// IBM_Character: what the motion parts call on the simulated character
// (the character interaction object implements it).
#include <string>
#include <vector>

class IBM_Character {
 public:
  virtual ~IBM_Character() = default;
  // Shows or hides the character's equipment groups by name.
  virtual void EnableEquipmentGroups(bool enable, const std::vector<std::string>& groups) = 0;
  // Adds one simple item to the character's inventory.
  virtual void AddSimpleItem(const std::string& typeId, const std::string& dataId) = 0;
  // True while an action that asks for a priority position runs.
  virtual bool PriorityPosition() const = 0;
  virtual void SetPriorityPosition(bool value) = 0;
};
