/*
 * Runs the link between a real-money lot and the store that sells it, with a recording store in
 * place of a real one. Outcomes are scripted first, then requested, and they arrive when the test
 * calls Deliver. Store events are written to a journal of strings, so a test can compare the whole
 * sequence of events and not just the last state. The first test goes from the lot's configured
 * product id to the store's price, the second through purchases that succeed, fail, are canceled
 * or are restored.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/Application.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/RecordingStoreService.h"

namespace {

using ModelTest::ModelFixture;
using Purchasing::StorePurchaseError;
using TestSupport::PurchaseOutcome;
using TestSupport::RecordingStoreService;

// A real-money lot names its store product per platform; the store, once
// ready, gives the product's price by that id.
class StoreSeamTest : public ModelFixture {
 protected:
  // The lot must be in the configs before Load. The model is not created here, since only the test
  // that looks up a lot needs one.
  void SetUp() override {
    config_game::LotType* lot = configs.shop.add_externallottypes();
    lot->set_lottypeid("gems_pack");
    for (auto [platform, product] : {std::pair{"android", "folvano.package001"},
                                     std::pair{"editor", "folvano.package001.test"}}) {
      auto* entry = lot->add_producttypes();
      entry->set_platform(platform);
      entry->set_productid(product);
    }
    Load();
  }

  // Subscribes to all five events and turns each into one line. Call it before the store is
  // started, or the early events are missing from the journal. Errors are written as their enum
  // numbers, so reordering those enums changes the expected texts.
  void Journal(RecordingStoreService& store) {
    store.StoreInitialized().AddListener(listener, CoreGame::Callback<bool>([this](bool ok) {
                                           journal.push_back(ok ? "ready" : "not ready");
                                         }));
    store.StoreInitializationFailed().AddListener(
        listener,
        CoreGame::Callback<const Purchasing::PurchaseInitializationFailed&>(
            [this](const Purchasing::PurchaseInitializationFailed& failed) {
              journal.push_back("init failed " + std::to_string(static_cast<int>(failed.Reason)));
            }));
    store.PurchaseInitiated().AddListener(
        listener,
        CoreGame::Callback<const Purchasing::PurchaseInitiatedEventArgs&>(
            [this](const Purchasing::PurchaseInitiatedEventArgs& e) {
              journal.push_back("initiated " + e.ProductId + (e.IsRestored ? " restored" : ""));
            }));
    store.PurchaseCompleted().AddListener(
        listener, CoreGame::Callback<const Purchasing::PurchaseCompletedEventArgs&>(
                      [this](const Purchasing::PurchaseCompletedEventArgs& e) {
                        // The id and the transaction come from the result's transaction info,
                        // which is read without a null check; a completed purchase has to carry
                        // it.
                        journal.push_back("completed " +
                                          e.Result.TransactionInfo->Product.definition.id + " " +
                                          e.Result.TransactionInfo->TransactionId);
                      }));
    store.PurchaseFailed().AddListener(
        listener, CoreGame::Callback<const Purchasing::PurchaseFailedEventArgs&>(
                      [this](const Purchasing::PurchaseFailedEventArgs& e) {
                        journal.push_back("failed " + e.ProductId + " " +
                                          std::to_string(static_cast<int>(e.Error)) +
                                          (e.IsCanceled() ? " canceled" : ""));
                      }));
  }

  // Lines are kept in the order the events fired, and the tests compare that order too.
  std::vector<std::string> journal;
  CoreGame::WeakCallbacksStorage listener;
};

TEST_F(StoreSeamTest, TheLotFindsItsProductOnceTheStoreIsReady) {
  CreateModel();
  const auto& lot = Root().TradeLots().Lots().at("gems_pack");
  const auto* real = dynamic_cast<const GameModels::BM_TradeLot_Real*>(lot.get());
  // Stops the test if the lot was not built as the real-money kind, because the pointer is used
  // right after.
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->ProductId(), "folvano.package001.test");  // headless: the editor's product

  RecordingStoreService store;
  Journal(store);
  // The script lists only the editor's product, with 1'990'000 millionths for 1.99.
  store.ScriptInitialization({{"folvano.package001.test", 1'990'000, "1,99 €", "EUR"}});
  store.InitializeAsync();
  EXPECT_EQ(store.Products(), nullptr);  // answers only when delivered
  store.Deliver();
  ASSERT_NE(store.Products(), nullptr);
  const Purchasing::IStoreProduct& product = store.Products()->Find(real->ProductId());
  ASSERT_NE(product.Metadata(), nullptr);
  EXPECT_EQ(product.Metadata()->LocalizedPriceMicros, 1'990'000);
  EXPECT_EQ(product.Metadata()->IsoCurrencyCode, "EUR");
  EXPECT_FALSE(store.Products()->ContainsKey("folvano.package001"));
  // A missing product makes Find throw instead of returning null, so code that is unsure asks
  // ContainsKey first. That call answers false for an unknown id but throws for an empty one.
  EXPECT_THROW(store.Products()->Find("folvano.package001"), CoreGame::NullReferenceException);
  EXPECT_THROW(store.Products()->ContainsKey(""), CoreGame::ArgumentException);
  EXPECT_EQ(journal, (std::vector<std::string>{"ready"}));
}

// Two scripts for p1 are used up in order: the first purchase succeeds and the second is canceled.
// This store accepts purchases even though its initialization was scripted to fail.
TEST_F(StoreSeamTest, PurchasesEndAsScripted) {
  RecordingStoreService store;
  Journal(store);
  store.ScriptInitializationFailure(Purchasing::StoreInitializeError::PurchasingUnavailable);
  store.ScriptPurchase("p1", PurchaseOutcome::Success("t-1"));
  store.ScriptPurchase("p1", PurchaseOutcome::Cancel());
  store.ScriptPurchase("p2", PurchaseOutcome::Failure(StorePurchaseError::PaymentDeclined));

  store.InitializeAsync();
  store.Deliver();
  EXPECT_FALSE(store.IsInitialized());

  store.PurchaseAsync("p1");
  EXPECT_TRUE(store.IsBusy());
  // The refusal is journaled before p1 completes and has no initiated line. It does not use up the
  // script for p2, so the later purchase of p2 still ends with the scripted decline.
  store.PurchaseAsync("p2");  // refused at once: one purchase at a time
  store.Deliver();
  store.PurchaseAsync("p1");
  store.Deliver();
  store.PurchaseAsync("p2");
  store.Deliver();
  // A restored purchase needs no PurchaseAsync: it raises initiated, marked as restored, and then
  // completed. It therefore adds nothing to the recorded calls.
  store.DeliverRestored("p1", "t-0");
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "init failed 2", "not ready", "initiated p1", "failed p2 3",
                         "completed p1 t-1", "initiated p1", "failed p1 6 canceled", "initiated p2",
                         "failed p2 7", "initiated p1 restored", "completed p1 t-0"}));
  // The refused purchase is recorded as well, since calls holds what was asked for and not what
  // was carried out.
  EXPECT_EQ(store.calls,
            (std::vector<std::string>{"InitializeAsync", "PurchaseAsync p1", "PurchaseAsync p2",
                                      "PurchaseAsync p1", "PurchaseAsync p2"}));
}

}  // namespace
