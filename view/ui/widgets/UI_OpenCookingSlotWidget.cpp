/*
 * Fills the slot popup from a station and ties the top HUD to its showing and hiding.
 * InitialPrepare wires the buttons, MountData writes the texts, the counts and the price, and the
 * show and hide hooks switch the HUD. The close button, the OK button and the back key all end in
 * ShowWidget(false). Label and button references may be unset; those are skipped.
 */
#include "view/ui/widgets/UI_OpenCookingSlotWidget.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/ui/IUI_Manager.h"

namespace Client::View::UI::Widgets {

namespace {

using Kelvra::Game::LocalizationManager;

void SetLabelText(Engine::TextLabel* label, const std::string& text) {
  if (label != nullptr)
    label->SetText(text);
}

// Does nothing when there is no UI manager or the manager has no top HUD frame.
void ShowTopHud(bool show) {
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    if (CoreGame::IUI_ScreenWidget* top = ui->GetWidgetFrame(CoreGame::eWidgetType::HUD_Top))
      top->ShowWidget(show);
}

}  // namespace

UI_OpenCookingSlotWidget::~UI_OpenCookingSlotWidget() {
  MarkDestroyed();
}

void UI_OpenCookingSlotWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("okButton", okButton);
  visitor.Field("headerText", headerText);
  visitor.Field("descriptionText", descriptionText);
  visitor.Field("slotsHeaderText", slotsHeaderText);
  visitor.Field("prevSlotsCountText", prevSlotsCountText);
  visitor.Field("nextSlotsCountText", nextSlotsCountText);
}

void UI_OpenCookingSlotWidget::InitialPrepare() {
  CoreGame::UI_Widget_Content::InitialPrepare();
  if (CoreGame::UI_Button* close = closeButton.Get())
    static_cast<::IUI_TapHandler&>(*close).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { ShowWidget(false); }});
  if (CoreGame::UI_BuyStateButton* ok = okButton.Get())
    ok->AddListener_OnClick(static_cast<int>(CoreGame::eBuyButtonViewState::Normal),
                            WeakCallbacks(),
                            {this, [this](CoreGame::UI_Button*) { ShowWidget(false); }});
}

// The slot count is read once and not listened to, so a later change in the station shows only
// after another MountData.
void UI_OpenCookingSlotWidget::MountData(GameModels::BM_EnvObject_Prod& model) {
  SetLabelText(headerText.Get(), LocalizationManager::GetText("open_cooking_slot_widget_header"));
  SetLabelText(descriptionText.Get(),
               LocalizationManager::GetText("open_cooking_slot_widget_desc"));
  SetLabelText(slotsHeaderText.Get(),
               LocalizationManager::GetText("open_cooking_slot_widget_slots_header"));
  const uint32_t count = model.MaxCookingCount().Value();
  SetLabelText(prevSlotsCountText.Get(), std::to_string(count));
  // Widened before the addition so that it cannot wrap: a count of 3 gives "4", and 4294967295
  // gives "4294967296" instead of "0".
  SetLabelText(nextSlotsCountText.Get(), std::to_string(static_cast<uint64_t>(count) + 1u));
  // The button gets the addresses of the station's own price and operation, not copies made here.
  if (CoreGame::UI_BuyStateButton* ok = okButton.Get())
    ok->MountModel(&model.UpgradeMaxCookingCountPrice(), &model.GetOperationData_OpenCookingSlot(),
                   std::nullopt, std::nullopt);
}

void UI_OpenCookingSlotWidget::OnStartShowing(bool isInstant) {
  CoreGame::UI_Widget_Content::OnStartShowing(isInstant);
  ShowTopHud(true);
}

void UI_OpenCookingSlotWidget::OnStartHiding(bool isInstant) {
  CoreGame::UI_Widget_Content::OnStartHiding(isInstant);
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  // The manager is tested first because the question about the hand goes through it; without one
  // the HUD is left as it is.
  if (ui != nullptr && ui->IsWidgetActive(CoreGame::eWidgetType::Hand))
    ShowTopHud(false);
}

bool UI_OpenCookingSlotWidget::OnBackButton() {
  ShowWidget(false);
  return true;
}

}  // namespace Client::View::UI::Widgets
