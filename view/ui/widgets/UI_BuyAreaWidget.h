#pragma once
// UI_BuyAreaWidget: the content of the area purchase popup (widget type
// BuyArea), opened from the buy-area marker of a closed area.
//
// - MountData(area) drops every listener of the area mounted before, shows
//   the area's trade lot price and binds the buy button to the lot, which
//   buys it (or opens the token exchange when money is short).
// - While the lot is not available the button is forced into its custom
//   (locked) state, is lockState_BuyBtn_Width wide and the locked text
//   shows; a tap then toasts why (the first required simple token that is
//   not set; nothing when every one is set). Available again, the button
//   gets back the width it had when the content was made.
// - A tap on an available lot (normal or short of money) hides the popup.
// - When hiding completes, the area is dropped.
// Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "model/state/environment/BM_EnvArea.h"
#include "view/ui/controls/UI_PriceListWidget.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace Client::View::UI::Widgets {

class UI_BuyAreaWidget final : public CoreGame::UI_Widget_Content {
 public:
  ~UI_BuyAreaWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_EnvArea& model);
  void ClearPrevModel();
  GameModels::BM_EnvArea* Model() const { return area.Target(); }
  float BuyButtonStartWidth() const { return buyButtonStartWidth; }

  // ---- editor settings ----
  Engine::Ref<CoreGame::UI_PriceListWidget> priceList;
  Engine::Ref<CoreGame::UI_PurchaseStateButton> buyButton;
  float lockState_BuyBtn_Width = 100.0f;
  Engine::Ref<Engine::SceneObject> lockedTextWidget;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  void SetButtonWidth(float width);

  float buyButtonStartWidth = 0.0f;
  CoreGame::WeakRef<GameModels::BM_EnvArea> area;
  CoreGame::WeakCallbacksStorage modelCallbacks;
};

}  // namespace Client::View::UI::Widgets
