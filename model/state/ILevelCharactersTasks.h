#pragma once
// ILevelCharactersTasks: what the model asks of the restaurant level above
// it: the player tasks its characters carry now. The level manager
// registers itself (SetCurrent) and is held weakly; without a level the
// answer is no task.
#include <memory>
#include <vector>

#include "core/events/WeakRef.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class ILevelCharactersTasks {
 public:
  using TaskList = std::vector<std::shared_ptr<Base::Tasks::BM_Task>>;

  virtual ~ILevelCharactersTasks() = default;
  virtual TaskList GetAllCharactersTasks() = 0;

  // `provider` has a life token (a component, a WeakReferenceable); null
  // forgets the current one.
  template <class T>
  static void SetCurrent(T* provider) {
    Current_() = CoreGame::WeakRef<ILevelCharactersTasks>(provider);
  }
  static void ClearCurrent() { Current_().Reset(); }
  static ILevelCharactersTasks* Current() { return Current_().Target(); }

 private:
  static CoreGame::WeakRef<ILevelCharactersTasks>& Current_() {
    static CoreGame::WeakRef<ILevelCharactersTasks> current;
    return current;
  }
};

}  // namespace GameModels
