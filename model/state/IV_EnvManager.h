#pragma once
// IV_EnvManager: what the model asks of the world view's placed objects (the
// view's object manager implements it and installs itself while a level is
// loaded): the config of every placed production appliance view, whether a
// spice storage view is placed, and an event fired after each batch of
// placed views was added or removed. Without an installed manager no
// appliance and no spice storage is placed.
#include <vector>

#include "core/events/IWeakEvent.h"

namespace config_game {
class EnvObjType;
}  // namespace config_game

namespace GameModels {

class IV_EnvManager {
 public:
  virtual ~IV_EnvManager() = default;

  // One entry per placed production appliance view.
  virtual std::vector<const config_game::EnvObjType*> GetAllProdConfigs() const = 0;
  virtual bool HasSpiceStorage() const = 0;
  virtual CoreGame::IWeakEventArgs0& EnvObjectsBatchChangedEvent() = 0;

  // Non-owning; null uninstalls.
  static void SetInstance(IV_EnvManager* manager) { instance = manager; }
  static IV_EnvManager* Instance() { return instance; }

 private:
  static inline IV_EnvManager* instance = nullptr;
};

}  // namespace GameModels
