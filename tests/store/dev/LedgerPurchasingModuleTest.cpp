// The development module under the real store service: the ledger file,
// its entries' states through each scripted outcome, restarts on the same
// data folder, a broken ledger, the script syntax and the price labels.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/logging/CapturingAppender.h"
#include "engine/platform/Clock.h"
#include "store/Store.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/store/support/LanReachability.h"

namespace {

using Purchasing::Dev::EntryState;
using Purchasing::Dev::LedgerPurchasingModule;
using Purchasing::Dev::Outcome;

// Prices are in millionths of the currency unit: 990000 is 0.99 and 4990000 is 4.99.
const char* kCatalogue =
    "Product ID,Price Micros,Currency\n"
    "com.kelvra.gems_small,990000,USD\n"
    "com.kelvra.gems_large,4990000,USD\n";

std::vector<Kelvra::Utils::CsvRow> Catalogue() {
  return Kelvra::Utils::CSVReader::ReadText(kCatalogue);
}

// Answers each validation before the call returns, so no extra frame is needed for the verdict,
// and keeps a record of what was asked. The fixture owns one instance, so the record runs on
// across restarts.
class Validator final : public KelvraLib::IExternalPurchase {
 public:
  void MakeExternalPurchaseValidation(const std::string& productID,
                                      const std::string& receipt,
                                      const Purchasing::StoreTransaction& transaction,
                                      uint32_t,
                                      ValidationCallback callback) override {
    // One entry reads "product receipt price", for example "com.kelvra.gems_small
    // dev:1:com.kelvra.gems_small 990000". A product without metadata shows "-" as its price, so a
    // store that lost its catalogue data fails the comparison and does not crash here.
    asked.push_back(productID + " " + receipt + " " +
                    (transaction.Product.metadata
                         ? std::to_string(transaction.Product.metadata->LocalizedPriceMicros)
                         : "-"));
    callback(code, nullptr);
  }
  int32_t code = 200;
  std::vector<std::string> asked;
};

using StoreTest::LanReachability;

// A client's store on one data folder; Restart makes a new one on it.
class LedgerTest : public ::testing::Test {
 protected:
  // The folder is named after the process and the running test, so tests running side by side do
  // not share a ledger. It is emptied before the first Restart, which makes transaction numbers
  // start at 1.
  LedgerTest() : clockScope(clock) {
    folder = std::filesystem::temp_directory_path() /
             ("ledger-test-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Restart();
  }
  // Taken down in the reverse order of construction, since the store was built on a reference to
  // the module. The folder goes last, when no object that works on it is left.
  ~LedgerTest() override {
    service.reset();
    store.reset();
    module.reset();
    std::filesystem::remove_all(folder);
  }

  // Stands for a new run of the client: module, store and service are replaced, while folder,
  // clock, scheduler, validator and the recorded events carry over. A test that wants only the new
  // run's events must clear them itself. An empty script gives no steps.
  void Restart(const std::string& script = "") {
    service.reset();
    store.reset();
    module = std::make_unique<LedgerPurchasingModule>(folder, scheduler, Catalogue);
    module->SetScript(Purchasing::Dev::ParseScript(script));
    store = std::make_unique<Purchasing::Store>(*module, scheduler, online,
                                                Purchasing::StoreServiceSettings{}, Catalogue);
    auto made = store->CreateStore(validator);
    // CreateStore hands over ownership through its interface type; release passes it on to the
    // fixture's pointer, typed as the concrete service.
    service.reset(static_cast<Purchasing::StoreService*>(made.release()));
    // The four listeners write into one list as plain strings, so a test can compare both the
    // content and the order of what the service reported.
    service->PurchaseFailed().AddListener(
        listeners, [this](const Purchasing::PurchaseFailedEventArgs& e) {
          events.push_back("failed " + e.ProductId + " " + Purchasing::ToString(e.Error));
        });
    service->PurchaseCompleted().AddListener(
        listeners, [this](const Purchasing::PurchaseCompletedEventArgs& e) {
          events.push_back("completed " + e.Result.TransactionInfo->TransactionId);
        });
    service->PurchaseInitiated().AddListener(
        listeners, [this](const Purchasing::PurchaseInitiatedEventArgs& e) {
          events.push_back("initiated " + e.ProductId + (e.IsRestored ? " restored" : ""));
        });
    service->StoreInitializationFailed().AddListener(
        listeners, [this](const Purchasing::PurchaseInitializationFailed& f) {
          events.push_back("init failed " + std::to_string(static_cast<int>(f.Reason)));
        });
  }
  // The clock moves before each pump, so work that falls due within a frame's 16 ms can run in
  // that same frame. The default covers 48 ms.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) {
      clock.AdvanceMs(16);
      scheduler.Pump();
    }
  }
  // Reads the ledger through a second module on the same folder, so the answer comes from the file
  // and not from the memory of the module under test. Its scheduler is separate and never pumped,
  // so work queued there does not run. The entry is looked up straight after Initialize, which
  // relies on the ledger being loaded by the time that call returns.
  EntryState StateOnDisk(uint64_t transaction) {
    NetIo::MainThreadScheduler other;
    LedgerPurchasingModule reader(folder, other, Catalogue);
    struct Silent final : Purchasing::IStoreListener {
      void OnInitialized(Purchasing::IStoreController&) override {}
      void OnInitializeFailed(Purchasing::InitializationFailureReason) override {}
      // Pending leaves a purchase unconfirmed, so looking at the ledger does not settle the entry
      // being looked at.
      Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::Product&) override {
        return Purchasing::PurchaseProcessingResult::Pending;
      }
      void OnPurchaseFailed(const Purchasing::Product*,
                            Purchasing::PurchaseFailureReason) override {}
    } silent;
    reader.Initialize(silent, {});
    const Purchasing::Dev::LedgerEntry* entry = reader.Entry(transaction);
    EXPECT_NE(entry, nullptr) << transaction;
    // The fallback only avoids a null dereference. It could equal an expected Failed, which is why
    // the missing entry is reported on its own above.
    return entry ? entry->state : EntryState::Failed;
  }

  // Member order matters: the clock is built before the scope that takes it, and scheduler,
  // reachability and validator outlive the module, store and service that refer to them.
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::Time::Scoped clockScope;
  NetIo::MainThreadScheduler scheduler;
  LanReachability online;
  Validator validator;
  std::filesystem::path folder;
  std::unique_ptr<LedgerPurchasingModule> module;
  std::unique_ptr<Purchasing::Store> store;
  std::unique_ptr<Purchasing::StoreService> service;
  CoreGame::WeakCallbacksStorage listeners;
  std::vector<std::string> events;
};

// No InitializeAsync is called first: the purchase alone brings the store up and runs through to
// consumption.
TEST_F(LedgerTest, AnApprovedPurchaseIsValidatedAndConsumed) {
  service->PurchaseAsync("com.kelvra.gems_small");
  Frames();
  EXPECT_EQ(events, (std::vector<std::string>{"initiated com.kelvra.gems_small", "completed 1"}));
  EXPECT_EQ(validator.asked,
            std::vector<std::string>{"com.kelvra.gems_small dev:1:com.kelvra.gems_small 990000"});
  EXPECT_EQ(StateOnDisk(1), EntryState::Consumed);
  struct stat info {};
  ASSERT_EQ(::stat(module->LedgerPath().c_str(), &info), 0);
  // The mask leaves the permission bits: the ledger may be read and written by its owner and by
  // nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(service->Find("com.kelvra.gems_small").Metadata()->LocalizedPriceString, "0.99 USD");
}

TEST_F(LedgerTest, ScriptedOutcomesLeaveTheirEntries) {
  struct Case {
    const char* script;
    std::vector<std::string> events;
    EntryState state;
  };
  // What listeners hear and what the ledger keeps can differ. A cancel is reported as Unknown but
  // stored as Cancelled; an empty receipt is reported as a failure while its entry stays Pending.
  // The plain "pending" script reports nothing after the start.
  const std::vector<Case> cases = {
      {"cancel",
       {"initiated com.kelvra.gems_small", "failed com.kelvra.gems_small Unknown"},
       EntryState::Cancelled},
      {"fail:PaymentDeclined",
       {"initiated com.kelvra.gems_small", "failed com.kelvra.gems_small PaymentDeclined"},
       EntryState::Failed},
      {"empty-receipt",
       {"initiated com.kelvra.gems_small", "failed com.kelvra.gems_small ReceiptNullOrEmpty"},
       EntryState::Pending},
      {"pending", {"initiated com.kelvra.gems_small"}, EntryState::Pending},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // With the ledger gone, numbering starts again, so transaction 1 is this case's own purchase
    // and not the previous one's.
    std::filesystem::remove_all(folder / "store");
    events.clear();
    Restart(c.script);
    service->PurchaseAsync("com.kelvra.gems_small");
    Frames();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(StateOnDisk(1), c.state);
  }
}

TEST_F(LedgerTest, APendingEntryIsDeliveredAtTheNextInitialisationOnce) {
  Restart("pending");
  service->PurchaseAsync("com.kelvra.gems_small");
  Frames();
  // The new run has no script, so the delivery that follows comes from the entry on disk alone.
  Restart();
  events.clear();
  service->InitializeAsync();
  Frames();
  EXPECT_EQ(events,
            (std::vector<std::string>{"initiated com.kelvra.gems_small restored", "completed 1"}));
  EXPECT_EQ(StateOnDisk(1), EntryState::Consumed);
  Restart();
  events.clear();
  service->InitializeAsync();
  Frames();
  EXPECT_TRUE(events.empty());
  // The validator outlives the restarts, so one request in total shows that the consumed entry was
  // not sent for validation again.
  EXPECT_EQ(validator.asked.size(), 1u);
}

TEST_F(LedgerTest, InitialisationScripts) {
  // The steps are used up in turn: the first initialisation takes the failure, the second takes
  // the restore and delivers a purchase that nobody asked for in this run.
  Restart("init-fail:AppNotKnown,restore");
  service->InitializeAsync();
  Frames();
  // The number is the service's own reason cast to int, not the position of AppNotKnown among the
  // script's reasons.
  EXPECT_EQ(events, std::vector<std::string>{"init failed 4"});
  EXPECT_FALSE(service->IsInitialized());
  events.clear();
  service->InitializeAsync();
  Frames();
  EXPECT_EQ(events,
            (std::vector<std::string>{"initiated com.kelvra.gems_small restored", "completed 1"}));
  Restart("unavailable");
  events.clear();
  service->PurchaseAsync("com.kelvra.gems_small");
  Frames();
  EXPECT_EQ(events, (std::vector<std::string>{"initiated com.kelvra.gems_small",
                                              "failed com.kelvra.gems_small ProductUnavailable"}));
}

// A cut-off ledger is renamed with the clock's milliseconds as suffix and a fresh one is begun.
// Numbering then starts from the clock and not from 1, so a number handed out under the lost
// ledger is not used again.
TEST_F(LedgerTest, ABrokenLedgerIsKeptAsideAndIdsDoNotComeBack) {
  std::filesystem::create_directories(folder / "store");
  {
    std::ofstream broken(folder / "store" / "ledger.json");
    broken << "{\"NextTransaction\": 3, \"Entries\": [ {\"Transaction\": 1";
  }
  Restart();
  service->PurchaseAsync("com.kelvra.gems_small");
  Frames();
  // The suffix is the clock's starting value, so the ledger must have been read before Frames
  // first advanced the time.
  const auto aside = folder / "store" / ("ledger.json.broken-" + std::to_string(1'700'000'000'000));
  ASSERT_TRUE(std::filesystem::exists(aside));
  std::ifstream kept(aside);
  std::stringstream text;
  text << kept.rdbuf();
  // The damaged text must survive byte for byte, as it is the only record of the earlier
  // purchases.
  EXPECT_EQ(text.str(), "{\"NextTransaction\": 3, \"Entries\": [ {\"Transaction\": 1");
  EXPECT_EQ(events.back(), "completed 1700000000000");
}

// A broken ledger that cannot be moved aside (something else holds the
// name) is never said to be kept: the store refuses to start over it.
TEST_F(LedgerTest, ABrokenLedgerThatCannotBeMovedIsNotSaidToBeKept) {
  const auto aside = folder / "store" / ("ledger.json.broken-" + std::to_string(1'700'000'000'000));
  // A directory with something in it holds the target name, and a file cannot be renamed over
  // that.
  std::filesystem::create_directories(aside / "in the way");
  {
    std::ofstream broken(folder / "store" / "ledger.json");
    broken << "{";
  }
  // Capturing starts before Restart, so messages are caught whether the ledger is read at
  // construction or at initialisation.
  CoreGame::ScopedLogCapture log;
  Restart();
  service->InitializeAsync();
  Frames();
  ASSERT_EQ(events.size(), 1u);
  // rfind with position 0 is a prefix test; the reason number is left open.
  EXPECT_EQ(events[0].rfind("init failed ", 0), 0u) << events[0];
  bool refused = false;
  for (const std::string& message : log.Messages()) {
    EXPECT_EQ(message.find("kept as"), std::string::npos) << message;
    // Both fragments must stand in the same message; the parser's own words between the brackets
    // are not pinned down.
    refused = refused || (message.find("is unreadable (") != std::string::npos &&
                          message.find(") and cannot be moved aside: ") != std::string::npos);
  }
  EXPECT_TRUE(refused) << ::testing::PrintToString(log.Messages());
  std::ifstream kept(folder / "store" / "ledger.json");
  // The unreadable file is still in its place, neither overwritten nor emptied.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{");
}

TEST(LedgerFileTest, TransactionNumbersMustBeWholeAndInRange) {
  // 18446744073709551615 is the largest 64-bit unsigned value. Reading it through a double would
  // round it up to 2^64, so an exact match shows that the digits are kept as an integer.
  const auto read = Purchasing::Dev::ParseLedger(
      R"({"NextTransaction": 18446744073709551615, "Entries": [{"Transaction": 1, "Product": "p",)"
      R"( "State": "pending", "Receipt": {}}]})");
  EXPECT_EQ(read.nextTransaction, 18446744073709551615u);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].transaction, 1u);
  // In turn: one past the maximum, far past it, negative, fractional, a string, and an exponent
  // form. The last sits in an entry, so entry numbers are held to the same rule as the counter.
  for (const char* bad : {
           R"({"NextTransaction": 18446744073709551616, "Entries": []})",
           R"({"NextTransaction": 4444444444444444444444444444, "Entries": []})",
           R"({"NextTransaction": -1, "Entries": []})",
           R"({"NextTransaction": 2.5, "Entries": []})",
           R"({"NextTransaction": "2", "Entries": []})",
           R"({"NextTransaction": 3, "Entries": [{"Transaction": 1e30, "Product": "p",)"
           R"( "State": "pending", "Receipt": {}}]})",
       })
    EXPECT_THROW(Purchasing::Dev::ParseLedger(bad), std::exception) << bad;
}

TEST(LedgerScriptTest, Syntax) {
  // The leading space is deliberate input: blanks before a step are not part of its name.
  const auto steps = Purchasing::Dev::ParseScript(
      " approve,cancel,fail:PaymentDeclined,pending,empty-receipt,init-fail:NoProductsAvailable,"
      "restore,unavailable");
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[2].outcome, Outcome::Fail);
  // Reasons are numbered from 0 in the order the error text lists them, so PaymentDeclined, the
  // sixth, is 5. NoProductsAvailable, second in its own list, is 1.
  EXPECT_EQ(steps[2].reason, 5);
  EXPECT_EQ(steps[5].outcome, Outcome::InitFail);
  EXPECT_EQ(steps[5].reason, 1);
  EXPECT_TRUE(Purchasing::Dev::ParseScript("").empty());
  // Each bad step is named with what it may be, and nothing of the code's
  // own (no parameter name).
  const struct {
    const char* script;
    // Compared as a prefix, so an entry such as the one for "fail" may stop before the list of
    // reasons.
    const char* message;
  } bad[] = {
      {"approve,bogus",
       "the step \"bogus\" is no store outcome: the outcomes are approve, cancel, fail:<reason>, "
       "pending, empty-receipt, init-fail:<reason>, restore and unavailable, comma-separated"},
      {"fail:Nope",
       "the step \"fail:Nope\" names no purchase failure reason: fail:<reason>, the reason one of "
       "PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid, "
       "UserCancelled, PaymentDeclined, DuplicateTransaction or Unknown"},
      {"fail", "the step \"fail\" names no purchase failure reason: "},
      {"cancel:now", "the step \"cancel:now\" takes no reason: \"cancel\" stands alone"},
      {"init-fail:",
       "the step \"init-fail:\" names no initialisation failure reason: init-fail:<reason>, the "
       "reason one of PurchasingUnavailable, NoProductsAvailable or AppNotKnown"},
  };
  for (const auto& c : bad) {
    try {
      Purchasing::Dev::ParseScript(c.script);
      // Reached only if the bad script was accepted. An exception of another type is not caught
      // here and fails the test too.
      ADD_FAILURE() << c.script << " was read";
    } catch (const CoreGame::ArgumentException& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.script << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).find("(Parameter"), std::string::npos) << e.what();
    }
  }
}

TEST(LedgerScriptTest, PriceLabels) {
  EXPECT_EQ(Purchasing::Dev::FormatPrice(990000, "USD"), "0.99 USD");
  EXPECT_EQ(Purchasing::Dev::FormatPrice(4990000, "USD"), "4.99 USD");
  EXPECT_EQ(Purchasing::Dev::FormatPrice(1000000, "EUR"), "1.00 EUR");
  // Digits below a cent are cut off, not rounded: 1059999 micros is 1.059999 and shows as 1.05,
  // not 1.06.
  EXPECT_EQ(Purchasing::Dev::FormatPrice(1059999, "USD"), "1.05 USD");
  // Without a currency the separating space goes as well, and a zero price still shows two
  // decimals.
  EXPECT_EQ(Purchasing::Dev::FormatPrice(0, ""), "0.00");
}

}  // namespace
