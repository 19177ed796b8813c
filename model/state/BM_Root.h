#pragma once
// BM_Root: the model of the player's state. It owns every sub-model for its
// whole life and holds no player data of its own.
//
// Lifecycle, each in a fixed order:
// - construction: Account, Inventory, Productions, TradeLots, GameShop,
//   RecipesScreen, Utils, Events, TaskContainers, Tasks, Energy (configs
//   only), then the root's own cycle registration (its cycle id comes after
//   its children's), then the Environments property with its
//   BM_Environments;
// - Init: TradeLots, Tasks, a new Narrative, Account, Energy, Productions,
//   GameShop, RecipesScreen, the environment model, Events (each may rely on
//   the earlier ones);
// - UpdateData(document): Utils, Account, Energy, Productions, Environments
//   (with the document's Environments; none resets it), Events,
//   TaskContainers, Inventory, then the production objects;
// - disposal: Account, Energy, Inventory, Productions, Events,
//   TaskContainers, Tasks, Narrative; the Environments property goes with
//   the root's filed containers.
// IsValidData accepts every document; Reset changes nothing and keeps the
// root; PostUpdate does nothing. Main thread only.
#include <memory>

#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatableProperty.h"
#include "model/state/environment/BM_Environments.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_Account;
class BM_Energy;
class BM_Environments;
class BM_Events;
class BM_GameShop;
class BM_Inventory;
class BM_Narrative;
class BM_Productions;
class BM_RecipesScreen;
class BM_TradeLots;
class BM_Utils;
namespace Base::Tasks {
class BM_TaskContainers;
class BM_Tasks;
}  // namespace Base::Tasks

namespace detail {
// Built before the root's own UpdatableObject part, so the children hold the
// earlier cycle ids.
struct BM_RootChildren {
  BM_RootChildren();
  ~BM_RootChildren();
  std::unique_ptr<BM_Account> account;
  std::unique_ptr<BM_Inventory> inventory;
  std::unique_ptr<BM_Productions> productions;
  std::unique_ptr<BM_TradeLots> tradeLots;
  std::unique_ptr<BM_GameShop> gameShop;
  std::unique_ptr<BM_RecipesScreen> recipesScreen;
  std::unique_ptr<BM_Utils> utils;
  std::unique_ptr<BM_Events> events;
  std::unique_ptr<Base::Tasks::BM_TaskContainers> taskContainers;
  std::unique_ptr<Base::Tasks::BM_Tasks> tasks;
  std::unique_ptr<BM_Energy> energy;
};
}  // namespace detail

class BM_Root final : private detail::BM_RootChildren,
                      public CoreGame::UpdatableObject,
                      public CoreGame::IUpdatableObject<const pdata::PDataGameBase*> {
 public:
  using EnvironmentsProperty =
      CoreGame::UpdatableProperty<BM_Root, std::shared_ptr<BM_Environments>>;

  BM_Root();
  ~BM_Root() override;

  EnvironmentsProperty& Environments() { return environments; }
  BM_Environments& EnvironmentsModel() const { return *environments.Value(); }
  BM_Account& Account() const { return *account; }
  BM_Inventory& Inventory() const { return *inventory; }
  BM_Productions& Productions() const { return *productions; }
  BM_TradeLots& TradeLots() const { return *tradeLots; }
  BM_GameShop& GameShop() const { return *gameShop; }
  BM_RecipesScreen& RecipesScreen() const { return *recipesScreen; }
  BM_Utils& Utils() const { return *utils; }
  BM_Events& Events() const { return *events; }
  Base::Tasks::BM_TaskContainers& TaskContainers() const { return *taskContainers; }
  Base::Tasks::BM_Tasks& Tasks() const { return *tasks; }
  // Null until Init.
  BM_Narrative* Narrative() const { return narrative.get(); }
  BM_Energy& Energy() const { return *energy; }

  void Init();
  bool IsValidData(const pdata::PDataGameBase* const&) override { return true; }
  void UpdateData(const pdata::PDataGameBase* const& document) override;
  bool Reset() override { return true; }
  void PostUpdate() {}

 protected:
  void OnDisposed() override;

 private:
  EnvironmentsProperty environments;
  std::unique_ptr<BM_Narrative> narrative;
};

}  // namespace GameModels
