#pragma once
// UI_SupplierCard: one supplier of the phone task (a spend-resources
// sub-task): the names of its reward tokens, the rewards, and a buy button
// that pays the price and completes the sub-task. A card whose sub-task or
// task is completed shows its sold-out stamp (turned at a random angle once)
// in the completed style, its button off; without a model its body hides.
// A successful purchase sends the rewards flying from the button.
//
// UI_ExtraSupplierCard: a trade lot that opens one more supplier ("+{0}"):
// locked while the lot's required simple tokens are not all set, when a tap
// on its button says which one is missing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/controls/UI_SimpleTokensRequirementsWidget.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace config_game {
class SubTaskCountEntry;
}

namespace CoreGame {

class UI_SupplierCard : public UI_Behaviour {
 public:
  UI_SupplierCard();
  ~UI_SupplierCard() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(GameModels::BM_SubTask_SpendResources* model);
  void ClearModel();
  GameModels::BM_SubTask_SpendResources* Model() const;
  void SetStyle(UI_Style* style) override;
  bool IsSoldOut() const;

  static constexpr const char* cCardTag = "UI_Suppliers_Card_Widget";
  static constexpr const char* cButtonTag = "UI_Suppliers_Card_Button";

  // ---- editor settings ----
  Engine::Ref<Engine::SceneObject> content;
  Engine::Ref<Engine::TextLabel> headerText;
  Engine::Ref<UI_RewardWidget> rewardWidget;
  Engine::RefList<Engine::Image> rewardsPlaceholders;
  Engine::Ref<UI_BuyStateButton> buyButton;
  std::string defaultStyle = "Available";
  std::string completedStyle = "NotAvailable";
  Engine::Ref<Engine::CanvasGroup> contentCanvasGroup;
  Engine::Ref<Engine::Image> soldOutImage;
  Engine::Ref<GameBehaviour> targetBuyButton;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  void ApplyModel();
  void UpdateState();
  void ShowSoldOut(bool shown);

  WeakRef<GameModels::BM_SubTask_SpendResources> model;
  std::unique_ptr<WeakCallbacksStorage> modelCallbacks;
  std::unique_ptr<WeakCallbacksStorage> operationCallbacks;
  GameModels::BM_RewardList rewards;
};

class UI_ExtraSupplierCard : public UI_Behaviour {
 public:
  UI_ExtraSupplierCard();
  ~UI_ExtraSupplierCard() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(const config_game::SubTaskCountEntry* entry, GameModels::BM_TradeLot* tradeLot);
  void ClearModel();
  const std::string& TradeLotTypeId() const { return tradeLotTypeId; }

  // ---- editor settings ----
  Engine::Ref<Engine::SceneObject> content;
  Engine::Ref<Engine::TextLabel> extraCountText;
  Engine::Ref<Engine::TextLabel> headerText;
  Engine::Ref<UI_SimpleTokensRequirementsWidget> simpleTokensRequirementsWidget;
  Engine::Ref<Engine::Image> lockIcon;
  std::string lockedSprite;
  std::string unlockedSprite;
  Engine::Ref<UI_BuyStateButton> buyButton;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  std::unique_ptr<WeakCallbacksStorage> dynamicCallbacks;
  std::string tradeLotTypeId;
  WeakRef<GameModels::BM_TradeLot> lot;
};

}  // namespace CoreGame
