// The store's records, reasons, exceptions and receipts, and the game's
// delegate (catalogue and verdicts).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/Delegate.h"
#include "store/ProductExtensions.h"
#include "store/Store.h"
#include "store/StoreExceptions.h"
#include "store/StoreService.h"

namespace {

using Purchasing::InitializationFailureReason;
using Purchasing::PurchaseFailureReason;
using Purchasing::StoreInitializeError;
using Purchasing::StorePurchaseError;

// The store's own error list has two entries ahead of the module's reasons, so reason 1,
// NoProductsAvailable, becomes error 3; the service's tests print that 3.
TEST(StoreRecordsTest, ReasonsMapByAnOffsetOfTwo) {
  // 3 and -1 lie outside the reasons and must become Unknown. The bare offset would turn -1 into
  // 1, the number reported for a store disposed during initialisation, so the range has to be
  // checked before adding.
  const std::vector<std::pair<int32_t, StoreInitializeError>> init = {
      {0, StoreInitializeError::PurchasingUnavailable},
      {1, StoreInitializeError::NoProductsAvailable},
      {2, StoreInitializeError::AppNotKnown},
      {3, StoreInitializeError::Unknown},
      {-1, StoreInitializeError::Unknown}};
  for (const auto& [value, mapped] : init)
    EXPECT_EQ(Purchasing::GetInitializeError(static_cast<InitializationFailureReason>(value)),
              mapped)
        << value;
  // Both 7 and 8 end as Unknown, so a reason number beyond the listed ones does not produce an
  // error without a meaning.
  const std::vector<std::pair<int32_t, StorePurchaseError>> purchase = {
      {0, StorePurchaseError::PurchasingUnavailable},
      {1, StorePurchaseError::ExistingPurchasePending},
      {2, StorePurchaseError::ProductUnavailable},
      {3, StorePurchaseError::SignatureInvalid},
      {4, StorePurchaseError::UserCanceled},
      {5, StorePurchaseError::PaymentDeclined},
      {6, StorePurchaseError::DuplicateTransaction},
      {7, StorePurchaseError::Unknown},
      {8, StorePurchaseError::Unknown}};
  for (const auto& [value, mapped] : purchase)
    EXPECT_EQ(Purchasing::GetPurchaseError(static_cast<PurchaseFailureReason>(value)), mapped)
        << value;
}

// The message of a purchase or initialisation exception is the bare name of its error; the
// service's tests match these names inside longer lines.
TEST(StoreRecordsTest, ExceptionMessages) {
  EXPECT_STREQ(Purchasing::StoreException().what(), "Purchase error");
  EXPECT_STREQ(Purchasing::StorePurchaseException(Purchasing::PurchaseResult(),
                                                  StorePurchaseError::ReceiptNullOrEmpty)
                   .what(),
               "ReceiptNullOrEmpty");
  EXPECT_STREQ(
      Purchasing::StoreInitializeException(InitializationFailureReason::AppNotKnown).what(),
      "AppNotKnown");
  // 42 has no name, so the text falls back to the number instead of being empty.
  EXPECT_STREQ(Purchasing::StorePurchaseException(Purchasing::PurchaseResult(),
                                                  static_cast<StorePurchaseError>(42))
                   .what(),
               "42");
}

// The flags follow from the optional error alone: no error is success, and a cancellation counts
// as a failure too, so IsFailed() does not tell the two apart. The product is null even in the
// successful record, which is why the id is kept as a field of its own.
TEST(StoreRecordsTest, PurchaseInfoFlags) {
  const Purchasing::PurchaseResult none;
  const Purchasing::PurchaseInfo ok("gems", none, std::nullopt, nullptr);
  const Purchasing::PurchaseInfo canceled("gems", none, StorePurchaseError::UserCanceled, nullptr);
  const Purchasing::PurchaseInfo declined("gems", none, StorePurchaseError::PaymentDeclined,
                                          nullptr);
  EXPECT_TRUE(ok.IsSucceeded() && !ok.IsFailed() && !ok.IsCanceled());
  EXPECT_TRUE(!canceled.IsSucceeded() && canceled.IsFailed() && canceled.IsCanceled());
  EXPECT_TRUE(!declined.IsSucceeded() && declined.IsFailed() && !declined.IsCanceled());
  EXPECT_EQ(ok.Product, nullptr);
  EXPECT_EQ(ok.ProductId, "gems");
}

// TransactionOf reads the receipt as a JSON envelope and keeps two of its fields: "Payload"
// becomes the transaction's receipt and "Store" its store id.
TEST(StoreRecordsTest, ReceiptsAndTransactions) {
  struct Case {
    std::string receipt;
    std::string payload;
    std::optional<std::string> store;
  };
  // An empty receipt is accepted and not treated as broken JSON. A missing payload gives an empty
  // string but a missing store gives no value, so the two absences look different to the caller;
  // unknown fields such as "Other" are ignored.
  const std::vector<Case> cases = {
      {"", "", std::nullopt},
      {R"({"Store":"DevelopmentLedger","Payload":"dev:1:gems","Other":3})", "dev:1:gems",
       "DevelopmentLedger"},
      {R"({"Payload":"p"})", "p", std::nullopt},
      {R"({"Store":"S"})", "", "S"},
  };
  for (const Case& c : cases) {
    Purchasing::Product record;
    record.definition.id = "gems";
    record.transactionID = "7";
    record.receipt = c.receipt;
    const Purchasing::StoreTransaction transaction = Purchasing::TransactionOf(record);
    EXPECT_EQ(transaction.Receipt, c.payload) << c.receipt;
    EXPECT_EQ(transaction.StoreId, c.store) << c.receipt;
    EXPECT_EQ(transaction.TransactionId, "7");
    // A transaction read from a product starts as not restored.
    EXPECT_FALSE(transaction.IsRestored);
  }
  Purchasing::Product broken;
  broken.definition.id = "gems";
  broken.receipt = "secret-not-json";
  try {
    Purchasing::TransactionOf(broken);
    // Reached only if nothing was thrown; without it, a broken receipt that was quietly accepted
    // would pass.
    ADD_FAILURE() << "read a broken receipt";
  } catch (const CoreGame::InvalidCastException& e) {
    // The error must not quote the receipt, since exception texts travel into events and logs.
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
  }
}

// Answers inside the call itself with the code the test has set, so the delegate's completion is
// already done when ValidatePurchaseAsync returns.
class RecordingValidator final : public KelvraLib::IExternalPurchase {
 public:
  void MakeExternalPurchaseValidation(const std::string& productID,
                                      const std::string& receipt,
                                      const Purchasing::StoreTransaction&,
                                      uint32_t crc32,
                                      ValidationCallback callback) override {
    asked.push_back(productID + " " + receipt + " " + std::to_string(crc32));
    callback(code, nullptr);
  }
  int32_t code = 200;
  std::vector<std::string> asked;
};

// The line between Failure and NotAvailable decides what happens to a paid purchase: the service
// confirms a refused one, but leaves one without a verdict pending. Timeouts, server errors and
// negative codes therefore must not count as a refusal.
TEST(StoreDelegateTest, VerdictsFromCodes) {
  const std::vector<std::pair<int32_t, Purchasing::PurchaseValidationStatus>> cases = {
      {200, Purchasing::PurchaseValidationStatus::Ok},
      {400, Purchasing::PurchaseValidationStatus::Failure},
      {-3, Purchasing::PurchaseValidationStatus::NotAvailable},
      {-4, Purchasing::PurchaseValidationStatus::NotAvailable},
      {408, Purchasing::PurchaseValidationStatus::NotAvailable},
      {503, Purchasing::PurchaseValidationStatus::NotAvailable}};
  for (const auto& [code, status] : cases) {
    RecordingValidator validator;
    validator.code = code;
    // The catalogue is empty because validation works from the product passed in and does not look
    // it up.
    Purchasing::Delegate delegate(validator, [] { return std::vector<Kelvra::Utils::CsvRow>(); });
    auto product = std::make_shared<Purchasing::DefaultProduct>(Purchasing::ProductDefinition{
        "gems", "GooglePlay", Purchasing::ProductType::Consumable, true});
    Purchasing::StoreTransaction transaction;
    transaction.Receipt = "r";
    auto verdict = delegate.ValidatePurchaseAsync(product, transaction);
    ASSERT_NE(verdict.Value(), nullptr);
    EXPECT_EQ(verdict.Value()->Status, status) << code;
    // One request per purchase, made of the product id, the transaction's receipt and a checksum
    // of 0.
    EXPECT_EQ(validator.asked, std::vector<std::string>{"gems r 0"});
  }
}

TEST(StoreDelegateTest, Catalogue) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::vector<std::string> ids;
    std::string error;
  };
  // An empty `error` marks a catalogue that must load. Rows are counted with the header as row 1,
  // so the second "a" is reported at row 3. Quotes around an id are removed, a header alone is a
  // valid empty catalogue, and an unquoted 12 is refused because it is read as a number. The `s`
  // suffix on the NUL case keeps the text after the NUL, which a plain literal would lose.
  const std::vector<Case> cases = {
      {"Product ID,Price Micros,Currency\ncom.a,990000,USD\n\"com.b\",1,USD\n",
       {"com.a", "com.b"},
       ""},
      {"Product ID\n", {}, ""},
      {"Product ID\n12\n", {}, "row 2: \"Product ID\" is a number"},
      {"Product ID\na\na\n", {}, "Key: a (store catalogue IAP/google_play_goods, row 3)"},
      {"Name\nx\n", {}, "row 2: no \"Product ID\""},
      // A control byte is refused by its row, the message whole past it;
      // the second id would have been a repeat cut at its NUL.
      {"Product ID\nok\nduo\0d\nduo\0d\n"s,
       {},
       "store catalogue IAP/google_play_goods, row 3: \"Product ID\" holds the control byte "
       "0x00 at position 4"},
      {"Product ID\nok\ngems\t\n", {}, "row 3: \"Product ID\" holds the control byte 0x09"},
      {"Product ID\n\x7F\n", {}, "row 2: \"Product ID\" holds the control byte 0x7F"},
  };
  RecordingValidator validator;
  for (const Case& c : cases) {
    Purchasing::Delegate delegate(validator,
                                  [&c] { return Kelvra::Utils::CSVReader::ReadText(c.text); });
    auto config = delegate.GetStoreConfigAsync();
    // No frame is pumped in between: the catalogue is read within the call, and a bad one comes
    // back as a failed completion, not as an exception thrown here.
    ASSERT_TRUE(config.IsDone());
    if (c.error.empty()) {
      ASSERT_NE(config.Value(), nullptr) << c.text;
      std::vector<std::string> ids;
      for (const auto& product : config.Value()->Products) {
        ids.push_back(product->Id());
        // The price and currency columns are not carried over: a product has no metadata until the
        // store lists it, even where the row gives 990000 and USD.
        EXPECT_EQ(product->Definition().storeSpecificId, "GooglePlay");
        EXPECT_EQ(product->Metadata(), nullptr);
      }
      EXPECT_EQ(ids, c.ids);
    } else {
      const std::string text = Purchasing::ExceptionText(config.Failure());
      EXPECT_NE(text.find(c.error), std::string::npos) << text;
      // Each error also names the catalogue, so a row number can be traced to its source.
      EXPECT_NE(text.find("IAP/google_play_goods"), std::string::npos) << text;
    }
  }
}

// The checks run in parameter order: with both arguments null the module is the one named, and the
// delegate is reported only once a module is given.
TEST(StoreFactoryTest, NullArgumentsAreNamed) {
  // Reports purchasing as unavailable and never calls the listener, so a service built on it can
  // have nothing to wait for.
  struct NoModule final : Purchasing::IPurchasingModule {
    bool IsPurchasingAvailable() const override { return false; }
    void Initialize(Purchasing::IStoreListener&, const Purchasing::ConfigurationBuilder&) override {
    }
  } module;
  struct Online final : KelvraLib::INetworkReachability {
    KelvraLib::NetworkReachability Reachability() const override {
      return KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
  } online;
  NetIo::MainThreadScheduler scheduler;
  RecordingValidator validator;
  try {
    Purchasing::Store::CreateStore(nullptr, nullptr, scheduler, online);
    ADD_FAILURE();
  } catch (const CoreGame::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "purchasingModule");
  }
  try {
    Purchasing::Store::CreateStore(&module, nullptr, scheduler, online);
    ADD_FAILURE();
  } catch (const CoreGame::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "storeDelegate");
  }
  Purchasing::Store store(module, scheduler, online);
  auto service = store.CreateStore(validator);
  ASSERT_NE(service, nullptr);
  // Without purchasing the call returns normally and the service simply stays uninitialised.
  service->InitializeAsync();
  EXPECT_FALSE(service->IsInitialized());
}

}  // namespace
