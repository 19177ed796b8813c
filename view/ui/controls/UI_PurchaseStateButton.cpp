/*
 * Adapts the buy button to shop lots, whose price may be in real money. MountModel settles the lot
 * kind and the price format and then hands the lot's price list and operation data to the base
 * class. ChangeLabelTextImpl later chooses by that kind between the base's label and a joined
 * price text. When a request completes, the lot is looked up again through a weak reference for
 * its reward effects.
 */
#include "view/ui/controls/UI_PurchaseStateButton.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextEngine.h"
#include "engine/text/RichText.h"
#include "model/commerce/BM_PriceList_Real.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "view/world/services/IV_RewardListEffects.h"

namespace CoreGame {

namespace {

std::string JoinWithSpaces(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    // The space goes in only once there is text, so a leading empty entry adds none; an empty
    // entry between "a" and "b" leaves two spaces.
    if (!joined.empty())
      joined += ' ';
    joined += text;
  }
  return joined;
}

// Whether the labels' font draws every character of the text.
bool FontCovers(const std::string& text) {
  Engine::ITextEngine& font = Engine::ITextEngine::Instance();
  // The loop has no increment of its own and relies on DecodeUtf8 to move i past each character.
  // An empty text counts as covered.
  for (size_t i = 0; i < text.size();) {
    if (!font.HasGlyph(Engine::DecodeUtf8(text, i)))
      return false;
  }
  return true;
}

}  // namespace

void UI_PurchaseStateButton::OnConstructed() {
  UI_BuyStateButton::OnConstructed();
  // Taken once, before a mount can replace priceFormat; a later capture could store "{0}" as the
  // editor's format.
  if (!editorPriceFormat)
    editorPriceFormat = priceFormat;
}

void UI_PurchaseStateButton::MountModel(GameModels::BM_TradeLot& lot,
                                        std::optional<BuyCallback> buyCallback,
                                        std::optional<ExchangeCallback> exchangeCallback) {
  tradeLot = WeakRef<GameModels::BM_TradeLot>(&lot);
  const bool wasRealLot = isRealLot;
  // The lot's type decides the wallet check and the label path, while the price format below
  // depends on the prices themselves.
  isRealLot = dynamic_cast<GameModels::BM_TradeLot_Real*>(&lot) != nullptr;
  if (isRealLot != wasRealLot)
    ForgetShownLabel();  // composed another way
  // A pooled button must not keep the last real-money lot's format.
  if (!editorPriceFormat)
    editorPriceFormat = priceFormat;
  priceFormat = *editorPriceFormat;
  // One real price is enough to switch the format. A lot without a price list keeps the editor's
  // format, and null entries are skipped.
  if (GameModels::BM_PriceList* list = lot.PriceList()) {
    for (const auto& price : list->Prices()) {
      if (price != nullptr && price->IsReal()) {
        priceFormat = "{0}";
        break;
      }
    }
  }
  // Comes last so that whatever the base works out from here on sees this lot's isRealLot and
  // priceFormat.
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
  // All prices become one argument: "$1" and "$2" in the label format "Buy {0}" give "Buy $1 $2".
  std::string joined =
      JoinWithSpaces(list->GetUiPricesText(priceFormat, includeAllPricesInOne, false));
  // A currency sign the font lacks: the store's ISO code instead.
  if (!FontCovers(joined))
    if (const auto* real = dynamic_cast<const GameModels::BM_PriceList_Real*>(list))
      joined = JoinWithSpaces(real->GetUiISOPricesText(priceFormat, includeAllPricesInOne, false));
  SetLabelText(CompositeFormatter::Format(LabelFormat(textKeyOrLocalizedText, useLocalization),
                                          {TextValue(joined)}));
}

void UI_PurchaseStateButton::OnRequestComplete(IRequest& request) {
  UI_BuyStateButton::OnRequestComplete(request);
  GameModels::BM_TradeLot* lot = TradeLot();
  // A lot destroyed since the mount reads as null and ends here; the null test must stay ahead of
  // the RewardList call.
  if (!request.IsSuccess() || lot == nullptr || lot->RewardList().IsEmpty() ||
      !GetSceneObject().ActiveInHierarchy())
    return;
  if (IV_RewardListEffects* effects = IV_RewardListEffects::Current())
    effects->SpawnRewardListVisualEffects(lot->RewardList(), GetTransform().Position());
}

}  // namespace CoreGame
