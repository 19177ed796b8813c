#pragma once
// LedgerPurchasingModule: the purchasing module the client runs on where no
// platform store exists. Every purchase is an entry of a ledger kept in
// "store/ledger.json" under the data folder (mode 0600, written durably
// before each answer to the listener): a transaction id (a counter), the
// product, a state (pending, consumed, cancelled, failed) and the receipt
// {"Store":"DevelopmentLedger","Payload":"dev:<transaction>:<product>"}.
// Initialisation delivers every pending entry (before it reports the
// controller); a confirmation consumes one. Prices come from the
// catalogue's "Price Micros" (an integer) and "Currency" columns; the price
// label is formatted from the integer ("0.99 USD").
//
// Script (SetScript, or ParseScript of "a,b,..."): outcomes taken in order,
// purchases from one queue, initialisations from the other; a purchase with
// its queue empty is approved.
//   approve        the purchase is paid and delivered
//   cancel         the player cancels (entry cancelled)
//   fail:<reason>  the store fails it with a PurchaseFailureReason name
//                  (entry failed)
//   pending        paid, but delivered only at the next initialisation
//   empty-receipt  paid and delivered with an empty receipt (stays pending)
//   init-fail:<reason>  the next initialisation fails with an
//                  InitializationFailureReason name
//   restore        the next initialisation also delivers a new paid
//                  purchase of the first catalogue product that nobody
//                  asked for (bought elsewhere)
//   unavailable    the module offers no purchasing at all
// A ledger that cannot be read is renamed aside ("ledger.json.broken-<ms>")
// with a log line, never overwritten; the counter then goes on from the
// clock's milliseconds so that no transaction id comes back. Each step logs
// "store (development): ...". Answers come on a later pump of the
// scheduler. Main thread only.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/ILog.h"
#include "net/io/MainThreadScheduler.h"
#include "store/Delegate.h"
#include "store/purchasing/PurchasingModule.h"

namespace Purchasing::Dev {

enum class Outcome {
  Approve,
  Cancel,
  Fail,
  Pending,
  EmptyReceipt,
  InitFail,
  Restore,
  Unavailable,
};

struct ScriptStep {
  Outcome outcome = Outcome::Approve;
  int32_t reason = 0;  // fail: a PurchaseFailureReason; init-fail: an InitializationFailureReason
};

// Throws CoreGame::ArgumentException naming the step it cannot read and what
// that step may be, in words for the person who wrote the script.
std::vector<ScriptStep> ParseScript(std::string_view text);

// "0.99 USD" from 990000 and "USD".
std::string FormatPrice(int64_t micros, const std::string& currency);

enum class EntryState { Pending, Consumed, Cancelled, Failed };

struct LedgerEntry {
  uint64_t transaction = 0;
  std::string product;
  EntryState state = EntryState::Pending;
  std::string receipt;
};

// The ledger file's contents: its entries and the next transaction id.
struct Ledger {
  std::vector<LedgerEntry> entries;
  uint64_t nextTransaction = 1;
};

// Reads a ledger file's text. Throws std::exception (a JSON error, or
// std::runtime_error saying what is wrong) when it is no ledger; every read
// entry's transaction is below the counter.
Ledger ParseLedger(std::string_view text);

class LedgerPurchasingModule final : public IPurchasingModule, public IStoreController {
 public:
  static constexpr const char* StoreName = "DevelopmentLedger";

  LedgerPurchasingModule(std::filesystem::path dataFolder,
                         NetIo::MainThreadScheduler& scheduler,
                         Delegate::CatalogueRows catalogue = {});
  ~LedgerPurchasingModule() override;

  void SetScript(const std::vector<ScriptStep>& steps);
  // Also tells `echo` each line it logs; empty: nothing.
  void SetEcho(std::function<void(const std::string& line)> echo) { echo_ = std::move(echo); }
  const std::filesystem::path& LedgerPath() const { return ledgerPath_; }
  // The ledger as last read or written.
  const std::vector<LedgerEntry>& Entries() const { return entries_; }
  const LedgerEntry* Entry(uint64_t transaction) const;

  // ---- IPurchasingModule ----
  bool IsPurchasingAvailable() const override { return available_; }
  void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) override;

  // ---- IStoreController ----
  const std::vector<Product>& Products() const override { return records_; }
  const Product* WithID(std::string_view productId) const override;
  void InitiatePurchase(const Product& product) override;
  void ConfirmPendingPurchase(const Product& product) override;
  void FetchAdditionalProducts(std::vector<ProductDefinition> products,
                               std::function<void()> onSuccess,
                               std::function<void(InitializationFailureReason)> onFailure) override;

 private:
  void Load();
  void Save();
  void Later(std::function<void()> action);
  Product Delivered(const LedgerEntry& entry) const;
  LedgerEntry& NewEntry(const std::string& product, EntryState state);
  void Deliver(uint64_t transaction, bool emptyReceipt);
  void ReadCatalogue(const std::vector<std::pair<std::string, ProductType>>& products);

  std::filesystem::path ledgerPath_;
  NetIo::MainThreadScheduler& scheduler_;
  Delegate::CatalogueRows catalogue_;
  std::unique_ptr<CoreGame::ILog> log_;
  IStoreListener* listener_ = nullptr;
  std::vector<Product> records_;
  std::vector<LedgerEntry> entries_;
  uint64_t nextTransaction_ = 1;
  bool loaded_ = false;
  bool available_ = true;
  std::deque<ScriptStep> purchaseSteps_;
  std::deque<ScriptStep> initSteps_;
  std::vector<NetIo::MainThreadScheduler::Timer> timers_;
  std::function<void(const std::string&)> echo_;

  void Info(const std::string& text);
};

}  // namespace Purchasing::Dev
