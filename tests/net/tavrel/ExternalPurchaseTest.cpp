/*
 * Drives a store purchase through TavrelService with a fake store, the test raising the store's
 * events itself. A purchase has two callbacks: the check is answered when the server has judged
 * the receipt, the buyer when the store reports completion or failure. The service keeps the
 * check's code in between and hands it to the buyer. Handlers and the document listener write to
 * one journal, so comparing it proves the order as well as the results.
 */
#include <gtest/gtest.h>

#include "net/requests/ResponseCode.h"
#include "net/store/PurchaseValidation.h"
#include "net/tavrel/TavrelService.h"
#include "tests/net/support/CallFixture.h"
#include "tests/net/support/DiffBuilder.h"

namespace {

using Purchasing::PurchaseValidationStatus;
using Purchasing::StorePurchaseError;

// The store and its delegate: the test plays the platform's part.
class ExternalPurchaseTest : public NetTest::CallFixture {
 protected:
  // The lookup knows a single product and returns an empty lot for others, which sends the service
  // to the lot kept in storage.
  void SetUp() override {
    tavrel.SetStore(store);
    tavrel.InitializeStore([](std::string_view productId) {
      return productId == "com.pack.big" ? std::string("lot-big") : std::string();
    });
    tavrel.OnPDataGameBaseChanged().AddListener(
        storage, [this](const pdata::PDataGameBase&, const pdata::PDataGameBase*) {
          journal.push_back("document changed");
        });
  }

  // Writes lines such as "check 200 answer", or "check 500 none" when the handler gets a null
  // answer.
  KelvraLib::ITavrelService::Handler<tavrel::MakeExternalPurchaseResponse> Record(
      std::string name) {
    return [this, name](int32_t code, const tavrel::MakeExternalPurchaseResponse* answer) {
      journal.push_back(name + " " + std::to_string(code) + (answer ? " answer" : " none"));
    };
  }
  // The price and currency set here are expected to turn up unchanged in the request.
  static Purchasing::StoreTransaction Transaction(bool restored = false) {
    Purchasing::StoreTransaction transaction;
    transaction.TransactionId = "tx-1";
    transaction.Receipt = "receipt-secret-1";
    transaction.IsRestored = restored;
    transaction.Product.metadata = Purchasing::ProductMetadata{4990000, "4,99 €", "EUR"};
    return transaction;
  }
  // Plays the platform asking for a receipt to be judged, which happens between the start of a
  // purchase and its completion.
  void Check(const std::string& productId, bool restored = false) {
    tavrel.MakeExternalPurchaseValidation(productId, "receipt-secret-1", Transaction(restored), 0,
                                          Record("check"));
  }
  // Changes just the transaction id, so a test can tell which transaction the service remembered.
  static Purchasing::PurchaseCompletedEventArgs Completed(const std::string& transactionId) {
    Purchasing::StoreTransaction transaction = Transaction();
    transaction.TransactionId = transactionId;
    return {Purchasing::PurchaseResult(nullptr, transaction, std::nullopt)};
  }
  void Fail(StorePurchaseError error) {
    store.purchaseFailed.Invoke(Purchasing::PurchaseFailedEventArgs{"com.pack.big", {}, error, {}});
  }

  // Declared before the service so that it is destroyed after it; the service is given this store
  // in SetUp.
  NetTest::FakeStore store;
  KelvraLib::Impl::TavrelService tavrel{&socket, &worker, &session, 1};
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;
};

TEST_F(ExternalPurchaseTest, APaidPurchaseIsCheckedItsGoodsAppliedThenTheBuyerAnswered) {
  tavrel.MakeExternalPurchase("com.pack.big", 0, Record("buyer"));
  // Starting a purchase goes to the store; the server request checked further down comes from the
  // check.
  EXPECT_EQ(store.purchases, std::vector<std::string>{"com.pack.big"});
  EXPECT_TRUE(tavrel.IsPendingPurchase());
  // Lot and product are stored together, so that a delivery after a restart can still find the
  // lot, and only for the product it was bought as.
  EXPECT_EQ(app.storage.values.at("StorePendingLotTypeId"), "lot-big");
  EXPECT_EQ(app.storage.values.at("StorePendingProductId"), "com.pack.big");

  Check("com.pack.big");
  Frame();
  ASSERT_EQ(factory.socketContainers.size(), 1u);
  EXPECT_EQ(factory.socketContainers[0].Method, "/tavrel/MakeExternalPurchase");
  EXPECT_FLOAT_EQ(factory.socketContainers[0].Timeout, 16.0f);
  tavrel::MakeExternalPurchaseRequest sent;
  ASSERT_TRUE(sent.ParseFromString(factory.socketContainers[0].RequestData));
  EXPECT_EQ(sent.lottypeid(), "lot-big");
  EXPECT_EQ(sent.productid(), "com.pack.big");
  EXPECT_EQ(sent.receipt(), "receipt-secret-1");
  EXPECT_FALSE(sent.isrestored());
  EXPECT_EQ(sent.currency(), "EUR");
  EXPECT_EQ(sent.currencyvalue(), 4990000);

  tavrel::MakeExternalPurchaseResponse answer;
  answer.set_rewards("gems");
  // No document has been loaded, so the goods come as a whole document at version 5; a delta would
  // have nothing to be applied to.
  answer.set_pdatadiff(NetTest::Diff(2, 5, pdata::PDataGameBase()).SerializeAsString());
  Answer(200, answer.SerializeAsString());
  // The goods are in the document before the check's callback runs, so whoever confirms the
  // purchase there already sees them. The buyer is absent because the store has not completed the
  // purchase yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"document changed", "check 200 answer"}));
  EXPECT_EQ(Purchasing::PurchaseValidationStatusOf(200), PurchaseValidationStatus::Ok);

  store.purchaseCompleted.Invoke(Completed("tx-1"));
  // The buyer receives the code and answer kept from the check, although the store's event carries
  // neither.
  EXPECT_EQ(journal.back(), "buyer 200 answer");
  EXPECT_FALSE(tavrel.IsPendingPurchase());
  EXPECT_EQ(tavrel.LastCompletedPurchaseTransactionId(), "tx-1");
  // The receipt must not show up in a log message, whichever logger wrote it.
  for (const auto& event : logs.Events())
    EXPECT_EQ(event.Msg().find("receipt-secret"), std::string::npos) << event.Msg();
}

// Runs a whole purchase per code. Of the codes here 400 alone is a judgement against the receipt;
// the others leave it undecided, so the store must not treat them as a refusal.
TEST_F(ExternalPurchaseTest, TheCheckGoesOutOnceWhateverComesBackAndOnlyAJudgementConfirms) {
  struct Case {
    int64_t code;
    PurchaseValidationStatus status;
  };
  const Case cases[] = {
      {500, PurchaseValidationStatus::NotAvailable}, {0, PurchaseValidationStatus::NotAvailable},
      {408, PurchaseValidationStatus::NotAvailable}, {502, PurchaseValidationStatus::NotAvailable},
      {403, PurchaseValidationStatus::NotAvailable}, {400, PurchaseValidationStatus::Failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    journal.clear();
    tavrel.MakeExternalPurchase("com.pack.big", 0, Record("buyer"));
    Check("com.pack.big");
    Frame();
    Answer(c.code);
    // Five seconds and three more frames give a repeat the chance to go out; the post count must
    // still be 1.
    clock.AdvanceMs(5000);
    Frame(3);
    EXPECT_EQ(Posts(*factory.carriers.back()), 1);
    ASSERT_EQ(journal, std::vector<std::string>{"check " + std::to_string(c.code) + " none"});
    EXPECT_EQ(Purchasing::PurchaseValidationStatusOf(static_cast<int32_t>(c.code)), c.status);
    // Ending the purchase through the store gives the buyer the check's code, for 403 "buyer 403
    // none", and frees the service for the next case.
    Fail(StorePurchaseError::ReceiptValidationNotAvailable);
    EXPECT_EQ(journal.back(), "buyer " + std::to_string(c.code) + " none");
  }
  EXPECT_EQ(logs.EventsOf("Kelvra.TavrelService").back().Msg(), "purchase was failed");
}

// Exactly 200 confirms among these codes, so 201 does not. The listed 4xx codes reject the
// receipt, while 403, 408, 429, server errors and the service's own negative codes leave the
// question open.
TEST_F(ExternalPurchaseTest, ValidationStatusOfEveryKindOfCode) {
  for (int32_t code : {200})
    EXPECT_EQ(Purchasing::PurchaseValidationStatusOf(code), PurchaseValidationStatus::Ok);
  for (int32_t code : {400, 401, 402, 404, 422})
    EXPECT_EQ(Purchasing::PurchaseValidationStatusOf(code), PurchaseValidationStatus::Failure)
        << code;
  for (int32_t code : {0, -3, -4, -5, 201, 302, 403, 406, 408, 409, 412, 429, 500, 503, 601, 643})
    EXPECT_EQ(Purchasing::PurchaseValidationStatusOf(code), PurchaseValidationStatus::NotAvailable)
        << code;
}

TEST_F(ExternalPurchaseTest, TheLotComesFromTheFunctionThenFromStorageElseNothingIsSent) {
  // The lookup gives an empty lot and storage holds none, so the handler is called with -4 inside
  // the call and nothing is queued.
  Check("com.pack.unknown");
  EXPECT_EQ(journal, std::vector<std::string>{"check -4 none"});
  EXPECT_EQ(logs.Events().back().Msg(),
            "make external purchase failed: can not find lotTypeID for: com.pack.unknown");
  EXPECT_EQ(worker.Count(), 0u);

  // An earlier purchase left its lot behind; it serves only the product it
  // was bought as.
  app.storage.values["StorePendingLotTypeId"] = "lot-earlier";
  app.storage.values["StorePendingProductId"] = "com.pack.other";
  Check("com.pack.unknown");
  EXPECT_EQ(journal.back(), "check -4 none");
  EXPECT_EQ(worker.Count(), 0u);
  // A delivery of that product after a restart uses it.
  app.storage.values["StorePendingProductId"] = "com.pack.unknown";
  Check("com.pack.unknown", true);
  Frame();
  tavrel::MakeExternalPurchaseRequest sent;
  ASSERT_TRUE(sent.ParseFromString(factory.socketContainers.at(0).RequestData));
  // The lookup still knows nothing of this product, so the lot can only have come from storage.
  EXPECT_EQ(sent.lottypeid(), "lot-earlier");
  EXPECT_TRUE(sent.isrestored());
  // A second check while one waits is refused; the first goes on.
  Check("com.pack.big");
  // The refusal reaches the second handler at once, while the first check is still waiting for its
  // answer.
  EXPECT_EQ(journal.back(), "check -3 none");
  EXPECT_EQ(logs.Events().back().Msg(), "make external purchase is already running");
  Answer(200, tavrel::MakeExternalPurchaseResponse().SerializeAsString());
  EXPECT_EQ(journal.back(), "check 200 answer");
}

// No check runs in these purchases, so the kept code is 0 and the buyer gets "buyer 0 none"
// whatever the store's error was. The error decides the log level and text.
TEST_F(ExternalPurchaseTest, FailuresAreClassedAndTheBuyerGetsTheKeptCode) {
  struct Case {
    StorePurchaseError error;
    bool online;
    CoreGame::Level level;
    const char* text;
    bool cancellation = false;
  };
  // Reachability matters for Unknown alone: offline it is logged as a lost connection, whereas a
  // declined payment stays a failure even offline. The cancellation exception turns Unknown into a
  // cancel.
  const Case cases[] = {
      {StorePurchaseError::UserCanceled, true, CoreGame::Level::WARN, "purchase was canceled"},
      // A cancel while the purchase ran comes as Unknown with the cancellation.
      {StorePurchaseError::Unknown, true, CoreGame::Level::WARN, "purchase was canceled", true},
      {StorePurchaseError::Unknown, false, CoreGame::Level::WARN, "internet connection lost"},
      {StorePurchaseError::Unknown, true, CoreGame::Level::ERROR, "purchase was failed"},
      {StorePurchaseError::PaymentDeclined, false, CoreGame::Level::ERROR, "purchase was failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    app.reachability.value = c.online ? KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork
                                      : KelvraLib::NetworkReachability::NotReachable;
    tavrel.MakeExternalPurchase("com.pack.big", 0, Record("buyer"));
    // A purchase started while another is pending is refused with -3 and must not replace the
    // first buyer's handler, which the store event below still has to reach.
    tavrel.MakeExternalPurchase("com.pack.big", 0, Record("second"));
    EXPECT_EQ(journal.back(), "second -3 none");
    if (c.cancellation)
      store.purchaseFailed.Invoke(Purchasing::PurchaseFailedEventArgs{
          "com.pack.big",
          {},
          c.error,
          std::make_exception_ptr(Purchasing::OperationCanceledException())});
    else
      Fail(c.error);
    EXPECT_EQ(journal.back(), "buyer 0 none");
    EXPECT_FALSE(tavrel.IsPendingPurchase());
    const auto event = logs.EventsOf("Kelvra.TavrelService").back();
    EXPECT_EQ(event.Msg(), c.text);
    EXPECT_EQ(event.level, c.level);
    EXPECT_EQ(event.fields.Find("productId")->ToString(), "com.pack.big");
    EXPECT_EQ(event.fields.Find("error")->AsInt(), static_cast<int64_t>(c.error));
    EXPECT_EQ(event.fields.Find("code")->AsInt(), 0);
    EXPECT_EQ(event.fields.Find("isMainThread")->ToString(), "True");
  }
}

// The store starts this purchase itself, so there is no buyer to answer: completion adds no line
// to the journal, but still clears the pending state and keeps the transaction id.
TEST_F(ExternalPurchaseTest, APurchaseTheStoreDeliversOnItsOwnOnlyKeepsItsTransaction) {
  store.purchaseInitiated.Invoke(Purchasing::PurchaseInitiatedEventArgs{"com.pack.big", true});
  EXPECT_TRUE(tavrel.IsPendingPurchase());
  Check("com.pack.big", true);
  Frame();
  Answer(200, tavrel::MakeExternalPurchaseResponse().SerializeAsString());
  store.purchaseCompleted.Invoke(Completed("tx-9"));
  EXPECT_EQ(journal, std::vector<std::string>{"check 200 answer"});
  EXPECT_FALSE(tavrel.IsPendingPurchase());
  EXPECT_EQ(tavrel.LastCompletedPurchaseTransactionId(), "tx-9");
}

// The pending state has to be cleared before the buyer's callback runs. Otherwise the purchase
// started inside it would be refused and the journal would gain "second -3 none".
TEST_F(ExternalPurchaseTest, TheBuyerMayStartTheNextPurchaseFromItsCallback) {
  tavrel.MakeExternalPurchase("com.pack.big", 0, [this](int32_t code, auto*) {
    journal.push_back("first " + std::to_string(code));
    tavrel.MakeExternalPurchase("com.pack.big", 0, Record("second"));
  });
  Fail(StorePurchaseError::UserCanceled);
  EXPECT_EQ(journal, std::vector<std::string>{"first 0"});
  EXPECT_EQ(store.purchases.size(), 2u);
  EXPECT_TRUE(tavrel.IsPendingPurchase());
  store.purchaseCompleted.Invoke(Completed("tx-2"));
  // The second purchase had no check, so it completes with code 0 and no answer.
  EXPECT_EQ(journal.back(), "second 0 none");
}

}  // namespace
