#pragma once
// UI_TradeLot: the widget of one trade lot in a list, base of every lot
// widget (shop, bank, styles). MountData binds it to a lot: icon, picture,
// name, reward, the purchase button, the lot's game tags and the "new"
// badge. Every subscription of a binding lives in modelCallbacksStorage, so
// ClearModel (and a new MountData) ends all of them; a widget that goes back
// to its pool clears its binding and its glow, so it never shows an old
// lot, glow or badge.
//
// A lot is locked while not IsAvailable: blocked by progress (a required
// simple token is missing), by its max limit, or by something else, in that
// order. A tap on the lot acts as a tap on the purchase button when that one
// can be tapped, else shows why the lot cannot be bought. The buy and
// exchange taps of the purchase button go to the overridable hooks TryBuyObj
// (base: nothing) and TryExchangeTokensForObj (base: the button's own
// exchange flow). The widget never changes the model. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_GameNotificationsIndicator.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_SimpleToken;
class BM_TradeLot;
class M_AbstractOperationData;
}  // namespace GameModels

namespace CoreGame {

class IUI_TipsWidget;

class UI_TradeLot : public UI_Widget {
 public:
  UI_TradeLot();
  ~UI_TradeLot() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- reads ----
  virtual bool MaxLimitReached() const { return false; }
  virtual int32_t OwnedCount() const { return 0; }
  virtual bool IsAvailable() const;
  bool HasRequiredSimpleTokens() const { return RequiredSimpleToken() == nullptr; }
  GameModels::BM_TradeLot* CurrentModel() const;
  UI_PurchaseStateButton* BuyButton() const;
  GameModels::BM_SimpleToken* RequiredSimpleToken() const;
  Engine::Transform& ContentTransform() const override;
  bool IsGlowing() const { return isGlowing; }
  const std::string& DefaultStyleName() const { return defaultStyle; }
  const std::string& LockedStyleName() const { return lockedStyle; }

  bool IsBlockedByProgress() const;
  bool IsBlockedByMaxLimit() const;
  bool IsBlockedByOther() const;

  // ---- operations ----
  virtual void ClearModel();
  virtual void MountData(GameModels::BM_TradeLot& lotModel,
                         const std::string& defaultStyleName,
                         const std::string& lockedStyleName);
  // True when a reason was shown.
  virtual bool ShowCantBuyReason();
  virtual void UpdateView();
  virtual std::string GetMaxLimitReachedDescription() const;
  virtual void ShowMaxLimitReachedCantBuyReason();
  virtual bool TryBuyObj(GameModels::M_AbstractOperationData* operationData);
  virtual void TryExchangeTokensForObj(WeakDelegateArgs0 exchangeDelegate);
  virtual void UpdateLotSortingOrder() {}
  void AddGlow();
  void RemoveGlow();
  void SetStyle(UI_Style* style) override;

  // ---- editor settings ----
  Engine::Ref<UI_Button> lotButton;
  Engine::Ref<UI_PurchaseStateButton> buyButton;
  Engine::Ref<Engine::Image> lotIconBackground;
  Engine::Ref<Engine::Image> lotIcon;
  Engine::Ref<Engine::Image> lotBackground;
  Engine::Ref<Engine::TextLabel> lotName;
  Engine::Ref<UI_RewardWidget> rewardWidget;
  Engine::Ref<Engine::SceneObject> lockedView;
  Engine::Ref<Engine::TextLabel> lockedDescription;
  Engine::Ref<UI_GameNotificationsIndicator> notificationIndicator_New;
  Engine::Ref<Engine::Transform> contentTransform;
  Engine::Ref<Engine::CanvasGroup> contentCanvasGroup;

  // Shows the tips widget and answers it, or null without one.
  static IUI_TipsWidget* OpenTipsWidget();

  static constexpr const char* cAttentionTag = "UI_Shop_Lot_Attention_Target";

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

  // Applies the common style of that name (UI_StylesStorage::GetStyle).
  void ApplyStyle(const std::string& styleName);
  void ApplyLockedState(bool locked);
  WeakCallbacksStorage& ModelCallbacks() { return *modelCallbacksStorage; }
  void ShowToast(const std::string& localizedText);

 private:
  void OnLotClicked();

  std::unique_ptr<WeakCallbacksStorage> modelCallbacksStorage;
  WeakRef<GameModels::BM_TradeLot> currentModel;
  WeakRef<GameModels::BM_SimpleToken> requiredSimpleToken;
  std::vector<std::string> registeredTags;
  std::string defaultStyle;
  std::string lockedStyle;
  bool isGlowing = false;
};

}  // namespace CoreGame
