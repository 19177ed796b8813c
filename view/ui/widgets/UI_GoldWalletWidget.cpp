/*
 * Supplies the shared BankWallet helpers with what sets this wallet apart: the gems type id for
 * the mounted amount and the Gems group for the add button. The button is wired at preparation,
 * the amount at model mounting.
 */
#include "view/ui/widgets/UI_GoldWalletWidget.h"

#include "engine/scene/FieldVisitor.h"
#include "model/inventory/BM_ValuableElement.h"
#include "view/ui/widgets/UI_BankWallet.h"

namespace CoreGame {

UI_GoldWalletWidget::~UI_GoldWalletWidget() {
  MarkDestroyed();
}

void UI_GoldWalletWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_CurrencyWidget::Describe(visitor);
  visitor.Field("addButton", addButton);
}

void UI_GoldWalletWidget::PrepareWidget() {
  BankWallet::WireAddButton(*this, WeakCallbacks(), addButton.Get(),
                            IUI_BankScreen_Frame::eCurrencyGroup::Gems);
}

void UI_GoldWalletWidget::MountModel(GameModels::BM_Root& root) {
  BankWallet::Mount(*this, root, GameModels::BM_ValuableElement::cGemsTypeId);
}

}  // namespace CoreGame
