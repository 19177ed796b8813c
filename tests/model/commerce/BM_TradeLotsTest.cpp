#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLot_InGame.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_SimpleToken.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/shell/support/RecordingAnalytics.h"

namespace {

using GameModels::BM_TradeLot;
using GameModels::BM_TradeLot_Real;
using ModelTest::kNow;

class TradeLotsTest : public ModelTest::ModelFixture {
 protected:
  TradeLotsTest() {
    configs.AddSimpleToken("bank_open", 1);
    configs.AddSimpleToken("terrace_key", 2);
    configs.AddLot("gems_pack");
    configs.AddLot("offer#2");
    configs.AddLot("gated").add_requiredsimpletokens("bank_open");
    config_game::LotType& key = configs.AddLot("terrace_unlock");
    key.mutable_reward()->add_simpletokens()->set_simpletokentypeid("terrace_key");
    config_game::LotType* real = configs.shop.add_externallottypes();
    real->set_lottypeid("pack_lot");
    auto* product = real->add_producttypes();
    product->set_platform("ios");
    product->set_productid("ios_pack");
    product = real->add_producttypes();
    product->set_platform("editor");
    product->set_productid("pack_1");
    auto* gems = real->mutable_reward()->add_tokens();
    gems->set_tokentypeid("gems");
    gems->set_count(100);
    auto* xp = real->mutable_reward()->add_tokens();
    xp->set_tokentypeid("xp");
    xp->set_count(5);
    for (const char* id : {"gems", "xp"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    configs.shopScreen.add_lotcollections_decoration("gems_pack");
    configs.bankScreen.mutable_gemsgroup()->add_items()->set_trade_lot_type_id("pack_lot");
  }

  void Start(std::vector<int32_t> simpleTokens = {}) {
    Load();
    CreateModel();
    ModelTest::SetToken(doc, "gems", 120);
    ModelTest::SetSimpleTokens(doc, simpleTokens);
    ApplyAndFlush(doc);
  }
  std::shared_ptr<BM_TradeLot> Lot(const std::string& id) {
    return Root().TradeLots().Lots().at(id);
  }
  std::shared_ptr<BM_TradeLot> Dynamic(const std::string& id) {
    const auto& elements = Root().TradeLots().DynamicLots().Elements();
    auto it = elements.find(id);
    return it == elements.end() ? nullptr : it->second;
  }
  config_game::LotType& Offer(const std::string& id) {
    config_game::LotType* lot = offers.add_internallottypes();
    lot->set_lottypeid(id);
    lot->mutable_price()->add_tokens()->set_tokentypeid("gems");
    lot->mutable_price()->mutable_tokens(0)->set_count(3);
    return *lot;
  }

  pdata::PDataGameBase doc;
  config_game::ConfigShop offers;
  CoreGame::WeakCallbacksStorage listener;
};

TEST_F(TradeLotsTest, KindsGroupsAndScreens) {
  Start();
  EXPECT_EQ(Lot("offer#2")->SubGroupTypeId(), "offer");
  EXPECT_EQ(Lot("gems_pack")->SubGroupTypeId(), "");
  EXPECT_NE(dynamic_cast<GameModels::BM_TradeLot_InGame*>(Lot("gems_pack").get()), nullptr);
  auto* real = dynamic_cast<BM_TradeLot_Real*>(Lot("pack_lot").get());
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->ProductId(), "pack_1");  // the editor's product
  EXPECT_FALSE(real->IsOneOff());
  EXPECT_TRUE(Lot("gems_pack")->IsShopLot());
  EXPECT_FALSE(Lot("gems_pack")->IsBankLot());
  EXPECT_TRUE(real->IsBankLot());
  EXPECT_FALSE(Lot("gems_pack")->StartedAtTimeStamp().IsCocked());
  EXPECT_EQ(Root().TradeLots().LotsInConfigOrder().size(), Root().TradeLots().Lots().size());
}

TEST_F(TradeLotsTest, AvailabilityFollowsTheRequiredTokens) {
  Start();
  EXPECT_TRUE(Lot("gems_pack")->IsAvailable().Value());
  EXPECT_FALSE(Lot("gated")->IsAvailable().Value());
  ASSERT_NE(Lot("gated")->GetNotEnoughSimpleToken(), nullptr);
  EXPECT_EQ(Lot("gated")->GetNotEnoughSimpleToken()->SimpleToken(), "bank_open");
  ModelTest::SetSimpleTokens(doc, {1});
  ApplyAndFlush(doc);
  EXPECT_TRUE(Lot("gated")->IsAvailable().Value());
  EXPECT_EQ(Lot("gated")->GetNotEnoughSimpleToken(), nullptr);
}

TEST_F(TradeLotsTest, ALotThatUnlocksWhatIsUnlockedIsNoLongerRelevant) {
  Start({2});
  EXPECT_TRUE(Lot("terrace_unlock")->IsNoLongerRelevant().Value());
  EXPECT_FALSE(Lot("terrace_unlock")->IsAvailable().Value());
}

TEST_F(TradeLotsTest, TwoLotsOfOneIdShareTheirBuyOperation) {
  Start();
  config_game::LotType copy = Lot("gems_pack")->StaticData();
  auto other = std::make_shared<GameModels::BM_TradeLot_InGame>(copy);
  other->Init();
  auto& operation = Lot("gems_pack")->GetOperationData();
  EXPECT_EQ(&operation, &other->GetOperationData());
  EXPECT_EQ(operation.Uid(), "BuyLot:gems_pack");
  auto running = operation.CreateRequest();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(other->GetOperationData().CreateRequest(), running);
  auto queued = PopRequest();
  ASSERT_NE(As<tavrel::MakeInGamePurchaseRequest>(queued), nullptr);
  EXPECT_EQ(As<tavrel::MakeInGamePurchaseRequest>(queued)->lottypeid(), "gems_pack");
  EXPECT_EQ(PopRequest(), nullptr);
  queued->Complete(200, nullptr);
  EXPECT_FALSE(Lot("gems_pack")->IsWasted().Value());  // not a one-off lot
  other->Dispose();
}

TEST_F(TradeLotsTest, ARealPurchaseIsReportedOnceTheBackEndConfirmsIt) {
  ModelTest::FakeStoreTransport transport;
  transport.products.Add("pack_1", 4'990'000, "$4.99", "USD");
  transport.transactionId = "tx_1";
  ShellTest::RecordingAnalytics analytics;
  CoreGame::FolvanoAnalytics::SetManager(&analytics);
  Start();
  transport.ReportStore(true);
  Flush();

  auto& operation = Lot("pack_lot")->GetOperationData();
  operation.CreateRequest();
  auto queued = PopRequest();
  const auto* request = As<tavrel::MakeExternalPurchaseRequest>(queued);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->lottypeid(), "pack_lot");
  EXPECT_EQ(request->productid(), "pack_1");
  EXPECT_EQ(request->currency(), "USD");
  EXPECT_EQ(request->currencyvalue(), 4'990'000);
  EXPECT_TRUE(request->receipt().empty());
  queued->Complete(200, nullptr);
  EXPECT_TRUE(analytics.calls.empty());
  queued->CompleteByServer(200);
  // xp is neither currency nor spice, so the analytics drop it.
  EXPECT_EQ(analytics.calls,
            (std::vector<std::string>{
                "all ecommerce currency=T:USD revenue=D:4.990000 transaction_id=T:tx_1",
                "all earn_virtual_currency currency_name=T:gems category=T:e_bank "
                "amount_earned=U:100 amount_remaining=U:120 detail_1=T:pack_lot "
                "detail_2=T:pack_1"}));

  analytics.calls.clear();
  operation.CreateRequest();
  auto refused = PopRequest();
  refused->Complete(200, nullptr);
  refused->CompleteByServer(400);
  EXPECT_TRUE(analytics.calls.empty());
  CoreGame::FolvanoAnalytics::SetManager(nullptr);
}

TEST_F(TradeLotsTest, OffersComeAsOneOffLotsAndLeaveWithThePayload) {
  Start();
  Offer("offer_a");
  config_game::LotType* real = offers.add_externallottypes();
  *real = Lot("pack_lot")->StaticData();
  real->set_lottypeid("offer_real");
  Apply(doc, &offers);
  Flush();
  ASSERT_NE(Dynamic("offer_a"), nullptr);
  EXPECT_TRUE(Dynamic("offer_a")->IsOneOff());
  EXPECT_NE(dynamic_cast<GameModels::BM_TradeLot_InGame*>(Dynamic("offer_a").get()), nullptr);
  ASSERT_NE(Dynamic("offer_real"), nullptr);
  EXPECT_TRUE(Dynamic("offer_real")->IsOneOff());
  EXPECT_NE(dynamic_cast<BM_TradeLot_Real*>(Dynamic("offer_real").get()), nullptr);

  std::weak_ptr<BM_TradeLot> gone = Dynamic("offer_real");
  offers.clear_externallottypes();
  Apply(doc, &offers);
  Flush();
  EXPECT_EQ(Dynamic("offer_real"), nullptr);
  EXPECT_TRUE(gone.expired());
  EXPECT_NE(Dynamic("offer_a"), nullptr);
}

TEST_F(TradeLotsTest, AWastedOfferStaysWastedUntilTheOffersChange) {
  Start();
  Offer("offer_a");
  int bought = 0;
  Root().TradeLots().OfferBuyOperationCompleteEvent().AddListener(listener, [&] { ++bought; });
  Apply(doc, &offers);
  Flush();
  auto offer = Dynamic("offer_a");
  ASSERT_TRUE(offer->IsAvailable().Value());
  offer->GetOperationData().CreateRequest();
  auto queued = PopRequest();
  queued->Complete(200, nullptr);
  EXPECT_TRUE(offer->IsWasted().Value());
  EXPECT_TRUE(offer->IsNoLongerRelevant().Value());
  EXPECT_FALSE(offer->IsAvailable().Value());
  EXPECT_EQ(bought, 0);
  queued->CompleteByServer(200);
  EXPECT_EQ(bought, 1);

  Apply(doc, &offers);  // the same payload
  Flush();
  EXPECT_EQ(Dynamic("offer_a"), offer);
  EXPECT_TRUE(offer->IsWasted().Value());

  Offer("offer_b");
  Apply(doc, &offers);
  Flush();
  EXPECT_EQ(Dynamic("offer_a"), offer);
  EXPECT_FALSE(offer->IsWasted().Value());
  EXPECT_TRUE(offer->IsAvailable().Value());

  // A refused purchase neither wastes the offer nor asks for new ones.
  offer->GetOperationData().CreateRequest();
  auto refused = PopRequest();
  refused->Complete(400, nullptr);
  EXPECT_FALSE(offer->IsWasted().Value());
  EXPECT_EQ(bought, 1);
}

TEST_F(TradeLotsTest, TimeWindowsOfOffers) {
  Start();
  Offer("later").set_startedat(kNow + 60);
  Offer("ended").set_finishedat(kNow - 1);
  Offer("ending").set_finishedat(kNow + 30);
  Offer("forever");
  int expired = 0;
  Root().TradeLots().OfferExpiredEvent().AddListener(listener, [&] { ++expired; });
  Apply(doc, &offers);
  Flush();
  EXPECT_FALSE(Dynamic("later")->IsAvailable().Value());
  EXPECT_FALSE(Dynamic("ended")->IsAvailable().Value());
  EXPECT_TRUE(Dynamic("ending")->IsAvailable().Value());
  EXPECT_TRUE(Dynamic("forever")->IsAvailable().Value());
  const int expiredAtStart = expired;  // "ended" may report at once

  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 31'000);
  rt.Frame();
  Flush();
  EXPECT_FALSE(Dynamic("ending")->IsAvailable().Value());
  EXPECT_EQ(expired, expiredAtStart + 1);
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 61'000);
  rt.Frame();
  Flush();
  EXPECT_TRUE(Dynamic("later")->IsAvailable().Value());
  EXPECT_TRUE(Dynamic("forever")->IsAvailable().Value());
  EXPECT_EQ(expired, expiredAtStart + 1);
}

}  // namespace
