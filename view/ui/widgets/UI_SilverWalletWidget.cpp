/*
 * Leaves the work to the BankWallet helpers, giving them the currency to display and the bank
 * group to open.
 */
#include "view/ui/widgets/UI_SilverWalletWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "model/inventory/BM_ValuableElement.h"
#include "view/ui/widgets/UI_BankWallet.h"

namespace CoreGame {

UI_SilverWalletWidget::~UI_SilverWalletWidget() {
  MarkDestroyed();
}

void UI_SilverWalletWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_CurrencyWidget::Describe(visitor);
  visitor.Field("addButton", addButton);
}

void UI_SilverWalletWidget::PrepareWidget() {
  BankWallet::WireAddButton(*this, WeakCallbacks(), addButton.Get(),
                            IUI_BankScreen_Frame::eCurrencyGroup::Gold);
}

// The type id mounted here and the group wired in PrepareWidget must name the same currency, or
// the button would lead away from the amount shown.
void UI_SilverWalletWidget::MountModel(GameModels::BM_Root& root) {
  BankWallet::Mount(*this, root, GameModels::BM_ValuableElement::cGoldTypeId);
}

}  // namespace CoreGame
