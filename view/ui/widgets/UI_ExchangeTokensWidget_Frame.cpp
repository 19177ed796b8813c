/*
 * Both ways in, mounting and the content's load, funnel into one hand-over that reads only the
 * stored fields, so those are assigned before it runs.
 */
#include "view/ui/widgets/UI_ExchangeTokensWidget_Frame.h"

#include <utility>

namespace Client::View::UI::Widgets::Frames {

UI_ExchangeTokensWidget_Frame::~UI_ExchangeTokensWidget_Frame() {
  MarkDestroyed();
}

void UI_ExchangeTokensWidget_Frame::MountData(const ExchangePairs& exchangePrices,
                                              const LackPrices& lackPrices,
                                              CoreGame::WeakDelegateArgs0 completed) {
  ExchangePrices = exchangePrices;
  LackPricesList = lackPrices;
  ExchangeCompletedCallback = std::move(completed);
  UpdateLoadedContent();
}

void UI_ExchangeTokensWidget_Frame::UpdateLoadedContent() {
  // Without content this does nothing; the stored fields wait for the load.
  if (UI_ExchangeTokensWidget* shown = Content().Value())
    shown->MountData(ExchangePrices, LackPricesList, ExchangeCompletedCallback);
}

// If the load comes before a mounting, the content gets empty lists and no callback.
void UI_ExchangeTokensWidget_Frame::OnSpecificContentLoaded(UI_ExchangeTokensWidget* loaded) {
  CoreGame::UI_ScreenWidget_Specific<UI_ExchangeTokensWidget>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace Client::View::UI::Widgets::Frames
