#include "view/ui/controls/UI_PurchaseStateButton.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "view/world/services/IV_RewardListEffects.h"

namespace CoreGame {

void UI_PurchaseStateButton::OnConstructed() {
  UI_BuyStateButton::OnConstructed();
  if (!editorPriceFormat)
    editorPriceFormat = priceFormat;
}

void UI_PurchaseStateButton::MountModel(GameModels::BM_TradeLot& lot,
                                        std::optional<BuyCallback> buyCallback,
                                        std::optional<ExchangeCallback> exchangeCallback) {
  tradeLot = WeakRef<GameModels::BM_TradeLot>(&lot);
  isRealLot = dynamic_cast<GameModels::BM_TradeLot_Real*>(&lot) != nullptr;
  // A pooled button must not keep the last real-money lot's format.
  if (!editorPriceFormat)
    editorPriceFormat = priceFormat;
  priceFormat = *editorPriceFormat;
  if (GameModels::BM_PriceList* list = lot.PriceList()) {
    for (const auto& price : list->Prices()) {
      if (price != nullptr && price->IsReal()) {
        priceFormat = "{0}";
        break;
      }
    }
  }
  UI_BuyStateButton::MountModel(lot.PriceList(), &lot.GetOperationData(), std::move(buyCallback),
                                std::move(exchangeCallback));
}

bool UI_PurchaseStateButton::IsNotEnoughMoney() const {
  return !isRealLot && UI_BuyStateButton::IsNotEnoughMoney();
}

void UI_PurchaseStateButton::ChangeLabelTextImpl(const std::string& textKeyOrLocalizedText,
                                                 bool useLocalization) {
  const GameModels::BM_PriceList* list = PriceList();
  if (!isRealLot || list == nullptr || Label() == nullptr) {
    UI_BuyStateButton::ChangeLabelTextImpl(textKeyOrLocalizedText, useLocalization);
    return;
  }
  std::string joined;
  for (const std::string& price :
       list->GetUiPricesText(priceFormat, includeAllPricesInOne, false)) {
    if (!joined.empty())
      joined += ' ';
    joined += price;
  }
  SetLabelText(CompositeFormatter::Format(LabelFormat(textKeyOrLocalizedText, useLocalization),
                                          {TextValue(joined)}));
}

void UI_PurchaseStateButton::OnRequestComplete(IRequest& request) {
  UI_BuyStateButton::OnRequestComplete(request);
  GameModels::BM_TradeLot* lot = TradeLot();
  if (!request.IsSuccess() || lot == nullptr || lot->RewardList().IsEmpty() ||
      !GetSceneObject().ActiveInHierarchy())
    return;
  if (IV_RewardListEffects* effects = IV_RewardListEffects::Current())
    effects->SpawnRewardListVisualEffects(lot->RewardList(), GetTransform().Position());
}

}  // namespace CoreGame
