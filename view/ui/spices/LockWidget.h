#pragma once
// LockWidget: the lock of a spice box not bought yet. MountData binds it to
// a box: the unlock button buys the next box through the one shared
// operation "OpenSpicesBoxOperation" (every lock widget refreshes its create
// function; all unlock buttons are disabled while a purchase runs and come
// back when it completes, whatever its result), priced by the box's entry
// of the boxes settings (no entry: no price and no operation). SetLock shows
// the open lock and the price on the next box to buy; every later box shows
// the closed lock and the description, and its button, forced into the
// custom state, only explains with a tip that the slot is locked. A plain
// class held by its cupboard cell; its subscriptions live in the storage
// the cell gives. Main thread only.
#include <memory>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_BuyStateButton.h"

namespace Engine {
class FieldVisitor;
}
namespace GameModels {
class BM_InventorySpicesBox;
class BM_PriceList_InGame;
}  // namespace GameModels

namespace CoreGame {

class LockWidget {
 public:
  static constexpr const char* cOperationUid = "OpenSpicesBoxOperation";
  static constexpr const char* cLockedSlotText = "notifications_spices_locked_slot";
  static constexpr const char* cLockedDescriptionText = "screen_spices_cell_locked_text";

  LockWidget();
  ~LockWidget();
  void Describe(Engine::FieldVisitor& visitor);

  void MountData(GameModels::BM_InventorySpicesBox& model, WeakCallbacksStorage& callbacksStorage);
  void Show(bool canUnlock);
  // Its own texts, in the language of the moment (the cell outlives a
  // reload into another language).
  void WriteTexts();
  void SetLock(bool canUnlock);
  void Hide();
  GameModels::BM_InventorySpicesBox* Model() const { return model.Target(); }

  Engine::Ref<UI_BuyStateButton> unlockButton;
  Engine::Ref<Engine::TextLabel> unlockDescription;
  Engine::Ref<Engine::Image> iconLock;
  Engine::AssetRef linkIconLock_open;
  Engine::AssetRef linkIconLock_close;

 private:
  WeakRef<GameModels::BM_InventorySpicesBox> model;
  std::unique_ptr<GameModels::BM_PriceList_InGame> price;
};

}  // namespace CoreGame
