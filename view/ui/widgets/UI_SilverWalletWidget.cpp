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

void UI_SilverWalletWidget::InitialPrepare() {
  UI_CurrencyWidget::InitialPrepare();
  BankWallet::Prepare(*this, WeakCallbacks(), addButton.Get(),
                      GameModels::BM_ValuableElement::cGoldTypeId,
                      IUI_BankScreen_Frame::eCurrencyGroup::Gold);
}

}  // namespace CoreGame
