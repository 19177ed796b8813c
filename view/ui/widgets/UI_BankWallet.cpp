/*
 * Ties a currency wallet to the bank and to the inventory: a tap on the add button runs OpenBank
 * with the group given at wiring, while Mount finds the valuable element that the wallet displays.
 */
#include "view/ui/widgets/UI_BankWallet.h"

#include <string>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame::BankWallet {

void WireAddButton(UI_CurrencyWidget& wallet,
                   WeakCallbacksStorage& callbacks,
                   UI_Button* addButton,
                   IUI_BankScreen_Frame::eCurrencyGroup group) {
  // The add button is optional. The handler keeps its own copy of the group, so it can run long
  // after this call has returned.
  if (addButton != nullptr)
    addButton->TapClickEvent().AddListener(
        callbacks, {&wallet, [group](IUI_TapHandler*) { OpenBank(group); }});
}

void Mount(UI_CurrencyWidget& wallet, GameModels::BM_Root& root, std::string_view typeId) {
  auto& elements = root.Inventory().ValuableElements().Elements();
  const auto& element = StandardContainersExtension::Find(elements, std::string(typeId));
  // Tested before the dereference below, so a wrong type id fails here with the id in its message.
  if (element == nullptr)
    throw NullReferenceException("Element with key '" + std::string(typeId) + "' not found.");
  wallet.MountData(*element);
}

bool OpenBank(IUI_BankScreen_Frame::eCurrencyGroup group) {
  IUI_Manager* ui = IUI_Manager::Instance();
  // Without a UI manager the result is false and no screen is asked for.
  return ui != nullptr && ui->ShowScreenMounted<IUI_BankScreen_Frame>(eScreenType::Bank, group);
}

}  // namespace CoreGame::BankWallet
