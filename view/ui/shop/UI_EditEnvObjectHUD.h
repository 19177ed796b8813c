#pragma once
// UI_EditEnvObjectHUD: the edit HUD of the environment editor: rotate,
// cancel and purchase-or-place. For a new object from the shop the purchase
// button buys the lot; once the purchase succeeds and the bought object
// reaches the inventory the edit completes by itself (the object is placed
// without a further tap). An object already in the inventory, or one that
// already stands in the restaurant, is placed by the button in its custom
// state. The purchase group shows only while the object fits where it
// stands. The HUD destroys itself when the edit ends. It hangs from the
// middle of the bottom edge of the edited object's screen rectangle (a
// V_Bounds on its own object), follows the object while it is dragged, and
// is kept whole inside its parent's rectangle, the screen. Main thread only.
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/world/toolkit/V_Bounds.h"
#include "view/world/ui/IUI_EditEnvObjectHUD.h"

namespace CoreGame {

class UI_EditEnvObjectHUD : public UI_Behaviour, public IUI_EditEnvObjectHUD {
 public:
  ~UI_EditEnvObjectHUD() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_EditEnvObjectHUD
  void MountData(IV_EnvObjectEditor& editor,
                 GameModels::BM_TradeLot* tradeLot,
                 bool hasInInventory) override {
    MountModel(editor, tradeLot, hasInInventory);
  }
  void SetCanBePlaced(bool canBePlaced) override { UpdateCanPlaceStatus(canBePlaced); }

  void MountModel(IV_EnvObjectEditor& editor,
                  GameModels::BM_TradeLot* tradeLot,
                  bool hasInInventory);
  void UpdateCanPlaceStatus(bool status);
  IV_EnvObjectEditor* Model() const { return model; }
  V_Bounds* EditObjectBounds() const { return editObjectBounds.Get(); }

  // ---- editor settings ----
  Engine::Ref<UI_PurchaseStateButton> purchaseButton;
  Engine::Ref<UI_Button> cancelButton;
  Engine::Ref<UI_Button> rotateButton;

 protected:
  void InitialPrepare() override;

 private:
  void OnPurchased();
  void FollowTarget(IV_EnvObjectEditor& editor);
  void KeepOnScreen();

  Engine::Ref<V_Bounds> editObjectBounds;
  IV_EnvObjectEditor* model = nullptr;
  std::string envObjectTypeId;
  WeakCallbacksStorage modelCallbacks;
  WeakCallbacksStorage inventoryCallbacks;
};

}  // namespace CoreGame
