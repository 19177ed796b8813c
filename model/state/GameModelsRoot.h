#pragma once
// GameModelsRoot: the holder of the one player-state model. The lobby makes
// it when the main part of loading completes and destroys it on unload;
// every model object reaches its siblings through Instance() (or BaseRoot()).
//
// - CreateInstance: NotImplementedException when a holder exists (the old
//   one stays); otherwise constructs the holder (which constructs BM_Root
//   through its updatable property), stores it as Instance and only then
//   runs Init. So no model constructor can reach the root; an error in Init
//   leaves the partly initialised holder in Instance.
// - UpdateData(document): remembers the document as LastApplyedPdata and
//   passes it to BM_Root (null: the root's Reset, which changes nothing).
//   The caller keeps the document alive while it is the model's current one
//   (the lobby keeps its valid documents until the model was rebuilt from
//   their successors); the model copies what it keeps.
// - DestroyInstance disposes the holder (and so the root) and clears
//   Instance; nothing happens without a holder.
// Main thread only.
#include <memory>

#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatableProperty.h"
#include "model/state/BM_Root.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_Root;
class BM_Inventory;

class GameModelsRoot final : public CoreGame::UpdatableObject {
  struct Key {};

 public:
  using RootProperty = CoreGame::UpdatableProperty<GameModelsRoot, std::shared_ptr<BM_Root>>;

  explicit GameModelsRoot(Key);
  ~GameModelsRoot() override;

  static GameModelsRoot* Instance();
  static GameModelsRoot& CreateInstance();
  static void DestroyInstance();
  static bool WasDestroyed() { return Instance() == nullptr; }

  // The current root; NullReferenceException "The game model is not created."
  // while no holder exists.
  static BM_Root& BaseRoot();
  static BM_Inventory& BmInventory();

  RootProperty& BaseModelRoot() { return baseModelRoot; }
  const pdata::PDataGameBase* LastApplyedPdata() const { return lastApplyedPdata; }

  void Init();
  void UpdateData(const pdata::PDataGameBase* basePdata);
  void PostUpdate();

 protected:
  void OnDisposed() override;

 private:
  static std::unique_ptr<GameModelsRoot>& Slot();

  RootProperty baseModelRoot;
  const pdata::PDataGameBase* lastApplyedPdata = nullptr;
};

}  // namespace GameModels
