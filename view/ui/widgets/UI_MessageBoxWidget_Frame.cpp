/*
 * Stores the last mounted message so that it can reach the content whenever that is loaded. Both
 * MountData overloads end in MountDataImpl, which fills the fields and calls UpdateLoadedContent;
 * the loading hook calls the same method, so mounting and loading may come in either order.
 * PriceList and OperationData are raw pointers into the model, which is why modelMount's release
 * runs DropPurchase.
 */
#include "view/ui/widgets/UI_MessageBoxWidget_Frame.h"

#include <utility>

namespace Client::View::UI::Widgets::Frames {

UI_MessageBoxWidget_Frame::~UI_MessageBoxWidget_Frame() {
  MarkDestroyed();
}

void UI_MessageBoxWidget_Frame::MountData(const std::string& messageLocalizedText,
                                          const std::string& headerLocalizedText,
                                          const std::string& okButtonLocalizedText,
                                          const std::string& cancelButtonLocalizedText,
                                          CoreGame::WeakDelegateArgs1<bool> closeButtonCallback) {
  // The empty Buy label and the two null pointers mark this as an answer box: the content hides
  // its Buy button, and DropPurchase leaves the box alone.
  MountDataImpl(messageLocalizedText, headerLocalizedText, okButtonLocalizedText, {},
                cancelButtonLocalizedText, nullptr, nullptr, std::move(closeButtonCallback));
}

void UI_MessageBoxWidget_Frame::MountData(const std::string& messageLocalizedText,
                                          const std::string& headerLocalizedText,
                                          const std::string& buyButtonLocalizedText,
                                          const std::string& cancelButtonLocalizedText,
                                          GameModels::BM_PriceList* priceList,
                                          GameModels::M_AbstractOperationData* operationData,
                                          CoreGame::WeakDelegateArgs1<bool> closeButtonCallback) {
  MountDataImpl(messageLocalizedText, headerLocalizedText, {}, buyButtonLocalizedText,
                cancelButtonLocalizedText, priceList, operationData,
                std::move(closeButtonCallback));
}

// Takes the strings by value, so they are copied before a field is overwritten and a caller may
// even pass this frame's own fields. Every field is assigned on each mount, so nothing of an
// earlier purchase stays behind in an answer box.
void UI_MessageBoxWidget_Frame::MountDataImpl(
    std::string messageLocalizedText,
    std::string headerLocalizedText,
    std::string okButtonLocalizedText,
    std::string buyButtonLocalizedText,
    std::string cancelButtonLocalizedText,
    GameModels::BM_PriceList* priceList,
    GameModels::M_AbstractOperationData* operationData,
    std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback) {
  MessageLocalizedText = std::move(messageLocalizedText);
  HeaderLocalizedText = std::move(headerLocalizedText);
  OkButtonLocalizedText = std::move(okButtonLocalizedText);
  BuyButtonLocalizedText = std::move(buyButtonLocalizedText);
  CancelButtonLocalizedText = std::move(cancelButtonLocalizedText);
  PriceList = priceList;
  OperationData = operationData;
  CloseButtonCallback = std::move(closeButtonCallback);
  UpdateLoadedContent();
}

// Does nothing while no content is loaded. The callback is passed as a copy, so the frame still
// holds its own after the content has used up the one it got.
void UI_MessageBoxWidget_Frame::UpdateLoadedContent() {
  if (UI_MessageBoxWidget* shown = Content().Value())
    shown->MountData(MessageLocalizedText, HeaderLocalizedText, OkButtonLocalizedText,
                     BuyButtonLocalizedText, CancelButtonLocalizedText, PriceList, OperationData,
                     CloseButtonCallback);
}

void UI_MessageBoxWidget_Frame::InitialPrepare() {
  CoreGame::UI_ScreenWidget_Specific<UI_MessageBoxWidget>::InitialPrepare();
  modelMount.Start([](GameModels::BM_Root&) {}, [this] { DropPurchase(); });
}

void UI_MessageBoxWidget_Frame::DropPurchase() {
  // One pointer that isn't null is enough to count as a purchase and be dropped.
  if (PriceList == nullptr && OperationData == nullptr)
    return;
  PriceList = nullptr;
  OperationData = nullptr;
  // The content's ClearModel drops only the content's copy; this one would otherwise be handed to
  // a content that loads later.
  CloseButtonCallback.reset();
  if (UI_MessageBoxWidget* shown = Content().Value())
    shown->ClearModel();
  ShowWidget(false);
}

void UI_MessageBoxWidget_Frame::OnSpecificContentLoaded(UI_MessageBoxWidget* loaded) {
  CoreGame::UI_ScreenWidget_Specific<UI_MessageBoxWidget>::OnSpecificContentLoaded(loaded);
  UpdateLoadedContent();
}

}  // namespace Client::View::UI::Widgets::Frames
