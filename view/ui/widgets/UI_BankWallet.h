#pragma once
// The shared work of the two currency wallets: the add button opens the bank
// at a group (the group's scroll given to the bank's frame before it shows),
// and the wallet mounts the inventory's element of a type id (a missing id
// throws the lookup's error). Main thread only.
#include <string_view>

#include "view/ui/controls/UI_CurrencyWidget.h"
#include "view/ui/shell/IUI_BankScreen_Frame.h"

namespace GameModels {
class BM_Root;
}

namespace CoreGame::BankWallet {

// The add button's handler; it holds nothing of the model.
void WireAddButton(UI_CurrencyWidget& wallet,
                   WeakCallbacksStorage& callbacks,
                   UI_Button* addButton,
                   IUI_BankScreen_Frame::eCurrencyGroup group);

void Mount(UI_CurrencyWidget& wallet, GameModels::BM_Root& root, std::string_view typeId);

// Shows the bank mounted at `group`; false when the UI refuses it.
bool OpenBank(IUI_BankScreen_Frame::eCurrencyGroup group);

}  // namespace CoreGame::BankWallet
