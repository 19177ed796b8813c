// Real money offline, end to end on the client: the store's prices reach the
// lot, and a purchase runs through the development store, the fake server's
// validation and the ledger, as the store script makes it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ClientNetApp.h"
#include "core/app/DevelopmentBuild.h"
#include "model/commerce/BM_Price_Real.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Request.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/app/client/support/ClientTestBed.h"

namespace {

using Purchasing::Dev::EntryState;

class ClientStore : public ClientTest::ClientTestBed {
 protected:
  ClientStore() : ClientTestBed("client-store") {}

  std::unique_ptr<CoreGame::App::ClientApp> Loaded(const std::string& script = "") {
    CoreGame::App::ClientOptions options = Options(7);
    options.storeScript = script;
    auto client = Make(options);
    EXPECT_TRUE(client->StepUntilLoaded(600));
    for (int i = 0; i < 5; ++i)
      client->Step();
    return client;
  }
  static GameModels::BM_TradeLot_Real& GemsSmall() {
    auto& lots = GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots();
    return dynamic_cast<GameModels::BM_TradeLot_Real&>(*lots.at("gems_small"));
  }
  static int64_t Gems() {
    const auto& held =
        GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
    auto it = held.find(std::string(GameModels::BM_ValuableElement::cGemsTypeId));
    return it == held.end() ? 0 : it->second->Amount().Value();
  }
  // Buys gems_small for real money and steps until the request is answered.
  int32_t Buy(CoreGame::App::ClientApp& client) {
    auto request = GemsSmall().GetOperationData().CreateRequest();
    EXPECT_NE(request, nullptr);
    if (request == nullptr)
      return -1;
    bool done = false;
    int32_t code = -1;
    request->CompleteEvent().AddListener(listeners, [&](CoreGame::Requests::IRequest& r) {
      done = true;
      code = static_cast<CoreGame::Requests::Request&>(r).ResCode();
    });
    for (int i = 0; i < 600 && !done; ++i)
      client.Step();
    for (int i = 0; i < 60; ++i)
      client.Step();
    return code;
  }
  bool Logged(const std::string& text) const {
    for (const auto& e : capture.Events())
      if (e.Msg() == text)
        return true;
    return false;
  }
};

TEST_F(ClientStore, TheRealPriceComesFromTheStoreAfterLoading) {
  auto client = Loaded();
  const auto& prices = GemsSmall().PriceList()->Prices();
  ASSERT_FALSE(prices.empty());
  const auto* real = dynamic_cast<const GameModels::BM_Price_Real*>(prices.front().get());
  ASSERT_NE(real, nullptr);
  ASSERT_TRUE(real->Product().has_value());
  EXPECT_EQ(real->Product()->LocalizedPriceString, "0.99 USD");
  EXPECT_EQ(real->Product()->LocalizedPriceMicros, 990000);
}

TEST_F(ClientStore, ACancelGrantsNothingConfirmsNothingAndFailsTheRequest) {
  auto client = Loaded("cancel");
  const int64_t before = Gems();
  EXPECT_NE(Buy(*client), 200);
  EXPECT_EQ(Gems(), before);
  EXPECT_TRUE(Logged("purchase was canceled"));
  const auto* entry = client->NetApp().Ledger().Entry(1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->state, EntryState::Cancelled);
}

TEST_F(ClientStore, AnApprovedPurchaseIsValidatedOnceByTheFakeServerAndConsumed) {
  auto client = Loaded();
  const int64_t before = Gems();
  const int32_t code = Buy(*client);
  const auto* entry = client->NetApp().Ledger().Entry(1);
  ASSERT_NE(entry, nullptr);
  // The fake server judged it either way, so the store consumed it.
  EXPECT_EQ(entry->state, EntryState::Consumed);
  if (CoreGame::cIsDevelopmentBuild) {
    EXPECT_EQ(code, 200);
    EXPECT_EQ(Gems(), before + 20);
  } else {
    // Outside development builds the offline server grants no real money.
    EXPECT_NE(code, 200);
    EXPECT_EQ(Gems(), before);
  }
}

TEST_F(ClientStore, APurchaseFailedByTheStoreReportsItsReason) {
  auto client = Loaded("fail:PaymentDeclined");
  const int64_t before = Gems();
  EXPECT_NE(Buy(*client), 200);
  EXPECT_EQ(Gems(), before);
  EXPECT_TRUE(Logged("purchase was failed"));
  EXPECT_EQ(client->NetApp().Ledger().Entry(1)->state, EntryState::Failed);
}

}  // namespace
