#pragma once
// IV_EnvManager: what the model asks of the world view's placed objects (the
// view's object manager implements it; this slot is its singleton record,
// and it answers nothing placed until its level is ready): the config of
// every placed production appliance view, whether a spice storage view is
// placed, and an event fired after each batch of placed views was added or
// removed. Without an installed manager no appliance and no spice storage is
// placed.
#include <vector>

#include "core/events/IWeakEvent.h"
#include "core/events/SeamSlot.h"

namespace config_game {
class EnvObjType;
}  // namespace config_game

namespace GameModels {

class IV_EnvManager {
 public:
  virtual ~IV_EnvManager() = default;

  // One entry per placed production appliance view.
  virtual std::vector<const config_game::EnvObjType*> GetAllProdConfigs() const = 0;
  // The same list written over `out`, whose storage a manager may reuse.
  virtual void CollectProdConfigs(std::vector<const config_game::EnvObjType*>& out) const {
    out = GetAllProdConfigs();
  }
  virtual bool HasSpiceStorage() const = 0;
  virtual CoreGame::IWeakEventArgs0& EnvObjectsBatchChangedEvent() = 0;

  static IV_EnvManager* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

 private:
  static CoreGame::SeamSlot<IV_EnvManager>& Slot() {
    static CoreGame::SeamSlot<IV_EnvManager> slot;
    return slot;
  }
};

}  // namespace GameModels
