#pragma once
// The shared work of the two currency wallets: mount the inventory's
// element of a type id (a missing id throws the lookup's error) and open
// the bank at a group on a tap of the add button, the group's scroll given
// to the bank's frame before it shows. Without a model (a template loaded
// with no game) nothing is mounted. Main thread only.
#include <string_view>

#include "view/ui/controls/UI_CurrencyWidget.h"
#include "view/ui/shell/IUI_BankScreen_Frame.h"

namespace CoreGame::BankWallet {

void Prepare(UI_CurrencyWidget& wallet,
             WeakCallbacksStorage& callbacks,
             UI_Button* addButton,
             std::string_view typeId,
             IUI_BankScreen_Frame::eCurrencyGroup group);

// Shows the bank mounted at `group`; false when the UI refuses it.
bool OpenBank(IUI_BankScreen_Frame::eCurrencyGroup group);

}  // namespace CoreGame::BankWallet
