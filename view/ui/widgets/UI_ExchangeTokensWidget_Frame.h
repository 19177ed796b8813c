#pragma once
// UI_ExchangeTokensWidget_Frame: the frame of the token exchange popup
// (widget type ExchangeTokens): keeps the exchange prices, the lack prices
// and the exchange-completed callback and hands them to the content now
// when it is loaded, else when it loads. The opener shows the frame.
// Main thread only.
#include <optional>

#include "view/ui/controls/IUI_ExchangeTokensWidget_Frame.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/widgets/UI_ExchangeTokensWidget.h"

namespace Client::View::UI::Widgets::Frames {

class UI_ExchangeTokensWidget_Frame final
    : public CoreGame::UI_ScreenWidget_Specific<UI_ExchangeTokensWidget>,
      public CoreGame::IUI_ExchangeTokensWidget_Frame {
 public:
  ~UI_ExchangeTokensWidget_Frame() override;

  void MountData(const ExchangePairs& exchangePrices,
                 const LackPrices& lackPrices,
                 CoreGame::WeakDelegateArgs0 exchangeCompletedCallback) override;
  void UpdateLoadedContent();

  ExchangePairs ExchangePrices;
  LackPrices LackPricesList;
  std::optional<CoreGame::WeakDelegateArgs0> ExchangeCompletedCallback;

 protected:
  void OnSpecificContentLoaded(UI_ExchangeTokensWidget* loaded) override;
};

}  // namespace Client::View::UI::Widgets::Frames
