#pragma once
// UI_BuySingleLotScreen: the content of the single-lot screen: the lot's
// name, its price and a purchase button that buys through the lot's
// operation. The close button returns to the main screen at once; a
// purchase returns there once its request exists, so a screen that hides
// at once cannot lose the purchase. Hiding empties the screen.
// UI_BuySingleLotScreen_Frame: the screen (BuySingleLotScreen) as the lot
// screens open it, mounted with the lot before it shows; the lot reaches the
// content whichever comes first. Never the previous screen of another one.
// Main thread only.
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace GameModels {
class BM_TradeLot;
}

namespace CoreGame {

class UI_BuySingleLotScreen : public UI_Widget_Content {
 public:
  ~UI_BuySingleLotScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_TradeLot& tradeLot);
  void UpdatePriceLabel();
  void Clear();
  GameModels::BM_TradeLot* Model() const;

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<Engine::TextLabel> priceLabel;
  Engine::Ref<UI_Button> closeButton;
  Engine::Ref<UI_PurchaseStateButton> purchaseButton;

 protected:
  void InitialPrepare() override;
  void OnCompleteHiding() override;

 private:
  WeakRef<GameModels::BM_TradeLot> model;
  WeakCallbacksStorage modelCallbacks;
};

class UI_BuySingleLotScreen_Frame : public UI_Screen_Specific<UI_BuySingleLotScreen> {
 public:
  ~UI_BuySingleLotScreen_Frame() override;
  void MountModel(GameModels::BM_TradeLot& lotModel);
  GameModels::BM_TradeLot* LotModel() const;
  bool IsSupportReturnToThisScreen() const override { return false; }
  void UpdateLoadedContent();

 protected:
  void OnSpecificContentLoaded(UI_BuySingleLotScreen* loaded) override;

 private:
  WeakRef<GameModels::BM_TradeLot> lotModel;
};

}  // namespace CoreGame
