#pragma once
// ILevelCharactersTasks: what the model asks of the restaurant level above
// it: the player tasks its characters carry now. The level manager sits in
// this slot while it lives (held weakly, as a component); without a level
// the answer is no task.
#include <cstddef>
#include <memory>
#include <vector>

#include "core/events/SeamSlot.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class ILevelCharactersTasks {
 public:
  using TaskList = std::vector<std::shared_ptr<Base::Tasks::BM_Task>>;

  virtual ~ILevelCharactersTasks() = default;
  virtual TaskList GetAllCharactersTasks() = 0;

  static ILevelCharactersTasks* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

 private:
  static CoreGame::SeamSlot<ILevelCharactersTasks>& Slot() {
    static CoreGame::SeamSlot<ILevelCharactersTasks> slot;
    return slot;
  }
};

}  // namespace GameModels
