// A buy button whose model is cleared (given back to its pool with its lot,
// or dropped by a screen that keeps it shown) keeps nothing of the old
// lot's price: it reads as not ready, as a button never mounted does, and
// no longer reads the old prices.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_bank_screen.pb.h"

#include "shell/resources/ResourceManager.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/bank/UI_BankScreen.h"
#include "view/ui/controls/UI_PurchaseStateButton.h"

namespace {

using CoreGame::eBuyButtonViewState;
using CoreGame::UI_BankScreen;

constexpr const char* kBankContentPath = "Prefabs/UI/Screens/Content/UI_BankScreen";
constexpr const char* kGoldLotPath = "Prefabs/UI/Bank/UI_BankLot_Gold";

class BankBuyButtonClearTest : public BankTest::BankFixture {
 protected:
  // The lot, its price and the player's gems are set before Start, which builds the model from
  // them.
  BankBuyButtonClearTest() {
    auto& lot = configs.AddLot("gold_for_gems");
    lot.mutable_reward()->add_tokens()->set_tokentypeid("gold");
    auto* price = lot.mutable_price()->add_tokens();
    price->set_tokentypeid("gems");
    price->set_count(750);
    auto* item = configs.bankScreen.mutable_goldgroup()->add_items();
    item->set_trade_lot_type_id("gold_for_gems");
    item->set_prefab_name(kGoldLotPath);
    configs.bankScreen.mutable_goldgroup()->set_defaultstyle("Available");
    configs.bankScreen.mutable_goldgroup()->set_lockedstyle("NotAvailable");
    // 5000 gems cover the price of 750, so the button can reach Normal before it is cleared.
    ModelTest::SetToken(doc, "gems", 5000);
    Start();
    // With the lot widget pooled, destroying its screen hands the widget back instead of freeing
    // it, so the test can still read the button afterwards.
    CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(kGoldLotPath, 0, 2);
    CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(kBankContentPath, 1, 0);
  }
  UI_BankScreen& Open() {
    UI_BankScreen* bank = nullptr;
    // LoadSync runs the callback before it returns, so `bank` is set by the next statement.
    CoreGameImpl::ResourceManager::Instance().LoadSync<UI_BankScreen>(
        kBankContentPath, callbacks, [&bank](UI_BankScreen* loaded) { bank = loaded; }, nullptr);
    EXPECT_NE(bank, nullptr);
    bank->ShowWidget(true);
    rt.Frame(2);
    return *bank;
  }
  CoreGame::WeakCallbacksStorage callbacks;
};

TEST_F(BankBuyButtonClearTest, AClearedButtonKeepsNoPriceOfItsOldLot) {
  struct Clearing {
    const char* how;
    std::function<void(UI_BankScreen&, CoreGame::UI_PurchaseStateButton&)> clear;
  };
  const std::vector<Clearing> clearings = {
      {"its screen drops the model and keeps it shown",
       [](UI_BankScreen&, CoreGame::UI_PurchaseStateButton& buy) { buy.ClearModel(); }},
      {"it goes back to its pool with its lot",
       [this](UI_BankScreen& bank, CoreGame::UI_PurchaseStateButton&) {
         // Hiding comes before destroying, and two frames let the return to the pool finish before
         // the button is read.
         bank.ShowWidget(false);
         CoreGame::BaseUtils::DestroyGo(&bank);
         rt.Frame(2);
       }},
  };
  // Each round opens the screen anew, so the second also shows that a button cleared in the first
  // does not keep the next one from reaching Normal.
  for (const Clearing& c : clearings) {
    UI_BankScreen& bank = Open();
    ASSERT_EQ(bank.lotsGroupGold.Get()->LotCount(), 1u) << c.how;
    CoreGame::UI_PurchaseStateButton& buy = *bank.lotsGroupGold.Get()->LotAt(0)->BuyButton();
    // Checked first, so that NotReady below is the work of the clearing and not the state the
    // button had all along.
    ASSERT_EQ(buy.CurrentBuyState(), eBuyButtonViewState::Normal) << c.how;
    c.clear(bank, buy);
    EXPECT_EQ(buy.PriceList(), nullptr) << c.how;
    EXPECT_EQ(buy.CurrentBuyState(), eBuyButtonViewState::NotReady) << c.how;
    // The first clearing leaves the screen up, so it is closed here; the second has already closed
    // it.
    if (bank.IsShowing().Value()) {
      bank.ShowWidget(false);
      CoreGame::BaseUtils::DestroyGo(&bank);
      rt.Frame(2);
    }
  }
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

}  // namespace
