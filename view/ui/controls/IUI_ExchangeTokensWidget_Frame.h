#pragma once
// IUI_ExchangeTokensWidget_Frame: the exchange-tokens popup (widget type
// ExchangeTokens), a screen widget that also implements this face. With lack
// prices it only lists what cannot be exchanged; otherwise it offers gems
// for the exchange prices and, when that exchange succeeds, runs the
// completed callback and hides. The caller shows the frame. Main thread
// only.
#include <memory>
#include <vector>

#include "core/events/WeakDelegate.h"
#include "model/commerce/BM_PriceMediator.h"

namespace CoreGame {

class IUI_ExchangeTokensWidget_Frame {
 public:
  virtual ~IUI_ExchangeTokensWidget_Frame() = default;
  virtual void MountData(
      const std::vector<GameModels::BM_PriceMediator::ExchangePair>& exchangePrices,
      const std::vector<std::shared_ptr<GameModels::BM_Price_InGame>>& lackPrices,
      WeakDelegateArgs0 exchangeCompletedCallback) = 0;
};

}  // namespace CoreGame
