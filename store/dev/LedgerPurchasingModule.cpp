/*
 * Simulates an in-app store whose purchases live in a JSON ledger and whose outcomes a script can
 * choose. Initialize loads the ledger once, builds product records from the catalogue, then
 * answers the listener through Later and delivers entries still pending. InitiatePurchase takes
 * the next scripted step, writes a new entry through Save, and lets a scheduled action report the
 * outcome. An entry leaves the pending state when the listener answers Complete or when
 * ConfirmPendingPurchase names its transaction. Both queues, the entries and the counter are plain
 * members without locks, so calls belong on the scheduler's main thread.
 */
#include "store/dev/LedgerPurchasingModule.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DurableFile.h"
#include "store/StoreExceptions.h"

namespace Purchasing::Dev {

namespace {

constexpr const char* kPrefix = "store (development): ";

// These words are what Save writes to disk and what StateOf reads back. Renaming one makes ledgers
// that hold the old word unreadable, and Load then moves them aside.
const char* StateName(EntryState state) {
  switch (state) {
    case EntryState::Pending:
      return "pending";
    case EntryState::Consumed:
      return "consumed";
    case EntryState::Cancelled:
      return "cancelled";
    case EntryState::Failed:
      return "failed";
  }
  // Reached only for a value outside the four enumerators; the switch has no default.
  return "pending";
}

// Searches through StateName instead of keeping a second table, so writing and reading cannot
// drift apart. The match is exact and case-sensitive, and a new state must also join this list or
// its entries cannot be read back.
std::optional<EntryState> StateOf(const std::string& name) {
  for (EntryState state :
       {EntryState::Pending, EntryState::Consumed, EntryState::Cancelled, EntryState::Failed})
    if (name == StateName(state))
      return state;
  return std::nullopt;
}

// The purchase failure reasons a script names, in PurchaseFailureReason's order.
constexpr const char* kPurchaseReasons[] = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
// Must equal the number of InitializationFailureReason values, which run from 0 without gaps. A
// reason beyond the count could neither be scripted nor appear in the error text.
constexpr int32_t kInitReasonCount = 3;

// The index found is the enum's numeric value, which InitiatePurchase casts back:
// "PaymentDeclined" is at index 5, and PurchaseFailureReason::PaymentDeclined is 5. Reordering the
// table would silently report other reasons.
std::optional<int32_t> PurchaseReasonOf(std::string_view name) {
  for (int32_t value = 0; value < static_cast<int32_t>(std::size(kPurchaseReasons)); ++value)
    if (name == kPurchaseReasons[value])
      return value;
  return std::nullopt;
}

// Takes the names from ToString, so there is no table to keep in step here, unlike the purchase
// reasons.
std::optional<int32_t> InitReasonOf(std::string_view name) {
  for (int32_t value = 0; value < kInitReasonCount; ++value)
    if (name == ToString(static_cast<InitializationFailureReason>(value)))
      return value;
  return std::nullopt;
}

// "a, b or c".
std::string ListOf(const std::vector<std::string>& names) {
  // The first name is tested before the last, so a list of one gets no separator and an empty list
  // gives an empty text.
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

// Why a step cannot be read, in the words of the person who wrote it: the
// step, then what it may be.
[[noreturn]] void BadStep(const std::string& step, const std::string& rule) {
  throw CoreGame::ArgumentException("the step \"" + step + "\" " + rule);
}

// Strips spaces and tabs at both ends; a newline stays and makes the step unreadable. For "
// approve" and a tab, first is 1 and last is 7, so 7 characters are kept.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Builds the receipt as JSON text: transaction 7 of "gems" carries the payload "dev:7:gems". It
// must remain valid JSON, because Save parses it again to nest it in the ledger.
std::string ReceiptOf(uint64_t transaction, const std::string& product) {
  nlohmann::json receipt = {{"Store", LedgerPurchasingModule::StoreName},
                            {"Payload", "dev:" + std::to_string(transaction) + ":" + product}};
  return receipt.dump();
}

// Too large a number parses as a double, a negative one as signed: neither is a transaction.
uint64_t TransactionNumber(const nlohmann::json& holder, const char* key) {
  // A missing key throws here, so an absent number makes the whole ledger unreadable instead of
  // counting as zero.
  const nlohmann::json& value = holder.at(key);
  if (!value.is_number_unsigned())
    throw std::runtime_error(std::string("\"") + key + "\" is no transaction number");
  return value.get<uint64_t>();
}

}  // namespace

// Splits at commas and turns each non-empty piece into a step, throwing at the first piece it
// cannot read, so a caller gets the whole script or nothing. Spaces are trimmed around a piece but
// not around its colon: "fail :Unknown" is rejected.
std::vector<ScriptStep> ParseScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  size_t start = 0;
  // The bound includes text.size() so that an empty text or a trailing comma yields one last empty
  // piece, which ends the loop below. After a last non-empty piece start is size + 1, which ends
  // it too.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string step = Trim(text.substr(start, end - start));
    start = end + 1;
    // Empty pieces are skipped, not errors: "approve,,cancel" gives two steps.
    if (step.empty()) {
      if (end == text.size())
        break;
      continue;
    }
    // Splits at the first colon. With none, substr(0, npos) is the whole step and the argument is
    // empty, so a bare "fail" ends in the error that lists the reasons.
    const auto colon = step.find(':');
    const std::string word = step.substr(0, colon);
    const std::string argument =
        colon == std::string::npos ? std::string() : step.substr(colon + 1);
    // For outcomes without a reason. It tests for the colon itself and not for the argument, so
    // "approve:" is refused as well.
    auto plain = [&](Outcome outcome) {
      if (colon != std::string::npos)
        BadStep(step, "takes no reason: \"" + word + "\" stands alone");
      steps.push_back({outcome, 0});
    };
    if (word == "approve")
      plain(Outcome::Approve);
    else if (word == "cancel")
      plain(Outcome::Cancel);
    else if (word == "pending")
      plain(Outcome::Pending);
    else if (word == "empty-receipt")
      plain(Outcome::EmptyReceipt);
    else if (word == "restore")
      plain(Outcome::Restore);
    else if (word == "unavailable")
      plain(Outcome::Unavailable);
    else if (word == "fail") {
      const auto reason = PurchaseReasonOf(argument);
      if (!reason)
        BadStep(step, "names no purchase failure reason: fail:<reason>, the reason one of " +
                          ListOf({std::begin(kPurchaseReasons), std::end(kPurchaseReasons)}));
      steps.push_back({Outcome::Fail, *reason});
    } else if (word == "init-fail") {
      const auto reason = InitReasonOf(argument);
      if (!reason) {
        std::vector<std::string> names;
        for (int32_t value = 0; value < kInitReasonCount; ++value)
          names.push_back(ToString(static_cast<InitializationFailureReason>(value)));
        BadStep(step,
                "names no initialisation failure reason: init-fail:<reason>, the reason one of " +
                    ListOf(names));
      }
      steps.push_back({Outcome::InitFail, *reason});
    } else {
      BadStep(step,
              "is no store outcome: the outcomes are approve, cancel, fail:<reason>, pending, "
              "empty-receipt, init-fail:<reason>, restore and unavailable, comma-separated");
    }
  }
  return steps;
}

// Writes two decimals using integers alone, so no floating-point rounding enters. Digits below a
// cent are cut off, not rounded: 999999 micros gives "0.99".
std::string FormatPrice(int64_t micros, const std::string& currency) {
  const bool negative = micros < 0;
  // Adding 1 before negating keeps the lowest int64_t from overflowing, since its magnitude does
  // not fit the signed type. For -990000: -(-989999) is 989999, plus 1 is 990000.
  const uint64_t magnitude =
      negative ? static_cast<uint64_t>(-(micros + 1)) + 1u : static_cast<uint64_t>(micros);
  const uint64_t units = magnitude / 1'000'000u;
  // Takes the micros left after whole units: 1050000 leaves 50000, which is 5 cents, and the
  // padding below makes it "1.05" instead of "1.5".
  const uint64_t cents = (magnitude % 1'000'000u) / 10'000u;
  std::string text = (negative ? "-" : "") + std::to_string(units) + "." + (cents < 10 ? "0" : "") +
                     std::to_string(cents);
  return currency.empty() ? text : text + " " + currency;
}

LedgerPurchasingModule::LedgerPurchasingModule(std::filesystem::path dataFolder,
                                               NetIo::MainThreadScheduler& scheduler,
                                               Delegate::CatalogueRows catalogue)
    : ledgerPath_(std::move(dataFolder) / "store" / "ledger.json"),
      scheduler_(scheduler),
      catalogue_(std::move(catalogue)),
      log_(CoreGame::LogManager::GetLogger("Store.Development")) {
  // Without a supplied source, the catalogue file is read afresh on each ReadCatalogue call, not
  // once here.
  if (!catalogue_)
    catalogue_ = [] { return Kelvra::Utils::CSVReader::Read(Delegate::CataloguePath); };
}

LedgerPurchasingModule::~LedgerPurchasingModule() = default;

// Progress lines go to the log and to the echo; the warnings and errors in this module are written
// to log_ directly and do not reach the echo.
void LedgerPurchasingModule::Info(const std::string& text) {
  log_->Info(std::string(kPrefix) + text);
  if (echo_)
    echo_(std::string(kPrefix) + text);
}

// Sorts steps into two queues that keep their order: "cancel,restore,approve" leaves cancel and
// approve for purchases and restore for initialisation. A further call appends to what is still
// queued, and nothing here turns available_ back on.
void LedgerPurchasingModule::SetScript(const std::vector<ScriptStep>& steps) {
  for (const ScriptStep& step : steps) {
    switch (step.outcome) {
      case Outcome::Unavailable:
        available_ = false;
        break;
      case Outcome::InitFail:
      case Outcome::Restore:
        initSteps_.push_back(step);
        break;
      default:
        purchaseSteps_.push_back(step);
        break;
    }
  }
}

// The pointer goes into entries_, so it is good only until the next NewEntry, which may move the
// vector's storage.
const LedgerEntry* LedgerPurchasingModule::Entry(uint64_t transaction) const {
  for (const LedgerEntry& entry : entries_)
    if (entry.transaction == transaction)
      return &entry;
  return nullptr;
}

// ---- the ledger file ----

Ledger ParseLedger(std::string_view text) {
  const nlohmann::json ledger = nlohmann::json::parse(text);
  Ledger read;
  read.nextTransaction = TransactionNumber(ledger, "NextTransaction");
  const nlohmann::json& entries = ledger.at("Entries");
  if (!entries.is_array())
    throw std::runtime_error("\"Entries\" is no list");
  for (const nlohmann::json& item : entries) {
    LedgerEntry entry;
    entry.transaction = TransactionNumber(item, "Transaction");
    entry.product = item.at("Product").get<std::string>();
    const auto state = StateOf(item.at("State").get<std::string>());
    if (!state)
      throw std::runtime_error("an entry has an unknown state");
    entry.state = *state;
    // The nested receipt object is turned back into compact text, the form ReceiptOf produces, so
    // a receipt survives saving and loading unchanged.
    entry.receipt = item.at("Receipt").dump();
    // NewEntry hands out the counter's value next, so an entry at or above it would later share
    // its number with a new purchase. With a counter of 5, entry 4 is accepted and entry 5 is
    // refused.
    if (entry.transaction >= read.nextTransaction)
      throw std::runtime_error("an entry's transaction is not below the counter");
    read.entries.push_back(std::move(entry));
  }
  return read;
}

// Reads the file at most once per module. Later initialisations work on the entries in memory,
// which Save writes out.
void LedgerPurchasingModule::Load() {
  if (loaded_)
    return;
  loaded_ = true;
  std::error_code error;
  // No file yet means an empty ledger, with the counter at its initial 1.
  if (!std::filesystem::exists(ledgerPath_, error))
    return;
  std::string problem;
  try {
    std::string text;
    {
      std::FILE* file = std::fopen(ledgerPath_.c_str(), "rb");
      if (file == nullptr)
        throw std::runtime_error("cannot be opened");
      char buffer[4096];
      size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
      std::fclose(file);
    }
    // Parsed into a local first, so a parse that throws halfway leaves the members untouched.
    Ledger ledger = ParseLedger(text);
    entries_ = std::move(ledger.entries);
    nextTransaction_ = ledger.nextTransaction;
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // One clock reading serves both the name of the renamed file and the new counter.
  const auto stamp = Engine::Time::UtcNowMs();
  std::filesystem::path aside = ledgerPath_;
  aside += ".broken-" + std::to_string(stamp);
  std::filesystem::rename(ledgerPath_, aside, error);
  // "kept as" only once the file is really there.
  if (error)
    throw CoreGame::InvalidOperationException("store (development): the ledger " +
                                              ledgerPath_.string() + " is unreadable (" + problem +
                                              ") and cannot be moved aside: " + error.message());
  log_->Error(std::string(kPrefix) + "the ledger " + ledgerPath_.string() + " is unreadable (" +
              problem + "); kept as " + aside.string() + ", a new one is started");
  entries_.clear();
  // The lower bound of 1 keeps a zero or negative clock reading from becoming transaction 0 or
  // wrapping to a huge unsigned number.
  nextTransaction_ = static_cast<uint64_t>(std::max<int64_t>(stamp, 1));
}

// Rewrites the complete ledger, so its cost grows with the number of entries. It throws when the
// write fails; callers that must answer the listener catch that and report a failure.
void LedgerPurchasingModule::Save() {
  nlohmann::json entries = nlohmann::json::array();
  for (const LedgerEntry& entry : entries_) {
    entries.push_back({{"Transaction", entry.transaction},
                       {"Product", entry.product},
                       {"State", StateName(entry.state)},
                       {"Receipt", nlohmann::json::parse(entry.receipt)}});
  }
  const nlohmann::json ledger = {{"NextTransaction", nextTransaction_}, {"Entries", entries}};
  std::error_code error;
  // The error is not examined here; failure is reported from the write below, which names the step
  // and the reason.
  std::filesystem::create_directories(ledgerPath_.parent_path(), error);
  Engine::DurableWriteOptions options;
  options.exactMode = 0600;
  if (auto failed = Engine::WriteFileDurably(ledgerPath_, ledger.dump(2) + "\n", options))
    throw CoreGame::InvalidOperationException("store (development): the ledger " +
                                              ledgerPath_.string() + " cannot be written (" +
                                              failed->step + ": " + failed->reason + ")");
}

// ---- records ----

void LedgerPurchasingModule::ReadCatalogue(
    const std::vector<std::pair<std::string, ProductType>>& products) {
  // Fetched before the old records are cleared, so a catalogue that throws leaves the previous
  // records in place.
  const std::vector<Kelvra::Utils::CsvRow> rows = catalogue_();
  // Records are rebuilt in the order of the given pairs, which invalidates pointers handed out
  // earlier by WithID.
  records_.clear();
  for (const auto& [id, type] : products) {
    Product record;
    record.definition = {id, Delegate::StoreName, type, true};
    for (const Kelvra::Utils::CsvRow& row : rows) {
      // Two cell values are compared, so the cell must match in type as well as in text. The first
      // matching row decides; an id without a row still gets a record, but without metadata.
      auto idCell = row.find("Product ID");
      if (idCell == row.end() || idCell->second != Kelvra::Utils::CsvValue(id))
        continue;
      auto price = row.find("Price Micros");
      auto currency = row.find("Currency");
      // The price must be held as an int32_t, so the highest one is 2147483647 micros, shown as
      // 2147.48.
      const int32_t* micros = price == row.end() ? nullptr : std::get_if<int32_t>(&price->second);
      const std::string* code =
          currency == row.end() ? nullptr : std::get_if<std::string>(&currency->second);
      if (micros == nullptr || code == nullptr) {
        log_->Warn(std::string(kPrefix) + "no integer \"Price Micros\" and \"Currency\" for " + id +
                   " in " + Delegate::CataloguePath);
        break;
      }
      record.metadata = ProductMetadata{*micros, FormatPrice(*micros, *code), *code};
      break;
    }
    records_.push_back(std::move(record));
  }
}

const Product* LedgerPurchasingModule::WithID(std::string_view productId) const {
  for (const Product& record : records_)
    if (record.definition.id == productId)
      return &record;
  return nullptr;
}

// Combines the catalogue record with the entry's transaction and receipt. A product the current
// records lack is still delivered, as a consumable, so a purchase outlives its catalogue row.
Product LedgerPurchasingModule::Delivered(const LedgerEntry& entry) const {
  Product record;
  if (const Product* known = WithID(entry.product))
    record = *known;
  else
    record.definition = {entry.product, Delegate::StoreName, ProductType::Consumable, true};
  record.transactionID = std::to_string(entry.transaction);
  record.receipt = entry.receipt;
  return record;
}

// Advances the counter before anything else, so a number is not handed out twice even if building
// the receipt throws. The entry is in memory only until the caller runs Save, and the reference
// lasts until the next NewEntry.
LedgerEntry& LedgerPurchasingModule::NewEntry(const std::string& product, EntryState state) {
  LedgerEntry entry;
  entry.transaction = nextTransaction_++;
  entry.product = product;
  entry.state = state;
  entry.receipt = ReceiptOf(entry.transaction, product);
  entries_.push_back(std::move(entry));
  return entries_.back();
}

// Runs the action from the scheduler rather than inside the calling method, as the module's
// contract demands. Timers no longer armed are dropped first, or the list would grow with each
// answer.
void LedgerPurchasingModule::Later(std::function<void()> action) {
  std::erase_if(timers_, [](const NetIo::MainThreadScheduler::Timer& t) { return !t.IsArmed(); });
  timers_.push_back(scheduler_.Schedule(0, std::move(action)));
}

// Offers one entry to the listener. The state is checked at delivery time because the entry may
// have been consumed since the action was scheduled; such a delivery is silently skipped.
void LedgerPurchasingModule::Deliver(uint64_t transaction, bool emptyReceipt) {
  const LedgerEntry* entry = Entry(transaction);
  if (entry == nullptr || entry->state != EntryState::Pending || listener_ == nullptr)
    return;
  Product record = Delivered(*entry);
  // Clears the copy alone. The ledger entry keeps its receipt, so a later initialisation delivers
  // it in full, and Save still finds valid JSON to parse.
  if (emptyReceipt)
    record.receipt.clear();
  Info("delivered transaction " + std::to_string(transaction));
  if (listener_->ProcessPurchase(record) == PurchaseProcessingResult::Complete) {
    // Looks the entry up again instead of using the pointer from above: the listener may have
    // started another purchase inside ProcessPurchase and so moved the vector's storage.
    for (LedgerEntry& held : entries_)
      if (held.transaction == transaction)
        held.state = EntryState::Consumed;
    Save();
    Info("transaction " + std::to_string(transaction) + " finished without confirmation");
  }
}

// ---- the module ----

void LedgerPurchasingModule::Initialize(IStoreListener& listener,
                                        const ConfigurationBuilder& configuration) {
  listener_ = &listener;
  Info("initializing " + std::to_string(configuration.products.size()) + " products, ledger " +
       ledgerPath_.string());
  std::optional<ScriptStep> step;
  // Each initialisation uses up one step, even if loading then fails.
  if (!initSteps_.empty()) {
    step = initSteps_.front();
    initSteps_.pop_front();
  }
  std::string failure;
  // Loading happens at once, but an error is only remembered here, because the listener must not
  // be called before this method returns.
  try {
    Load();
    ReadCatalogue(configuration.products);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  Later([this, step, failure] {
    if (!failure.empty()) {
      log_->Error(std::string(kPrefix) + failure);
      listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
      return;
    }
    if (step && step->outcome == Outcome::InitFail) {
      const auto reason = static_cast<InitializationFailureReason>(step->reason);
      Info("initialization fails: " + ToString(reason));
      listener_->OnInitializeFailed(reason);
      return;
    }
    try {
      // With no records there is no product to buy, so the step passes without effect.
      if (step && step->outcome == Outcome::Restore && !records_.empty()) {
        const LedgerEntry& bought = NewEntry(records_.front().definition.id, EntryState::Pending);
        Info("transaction " + std::to_string(bought.transaction) + " of " + bought.product +
             " was bought elsewhere");
        // Written before the listener hears of it; the new entry is then picked up by the loop
        // over pending entries below, like one from an earlier run.
        Save();
      }
    } catch (const std::exception& e) {
      log_->Error(std::string(kPrefix) + e.what());
      listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
      return;
    }
    Info("initialized");
    // The listener receives the controller before any pending entry is delivered, so it can
    // already confirm a purchase from within ProcessPurchase.
    listener_->OnInitialized(*this);
    // The numbers are collected first because a listener may add entries during delivery, which
    // would invalidate an iterator over entries_.
    std::vector<uint64_t> pending;
    for (const LedgerEntry& entry : entries_)
      if (entry.state == EntryState::Pending)
        pending.push_back(entry.transaction);
    for (uint64_t transaction : pending) {
      // Caught per entry, so one delivery that throws does not keep the remaining ones from the
      // listener.
      try {
        Deliver(transaction, false);
      } catch (const std::exception& e) {
        log_->Error(std::string(kPrefix) + e.what());
      }
    }
  });
}

void LedgerPurchasingModule::InitiatePurchase(const Product& product) {
  // An empty queue leaves the default step, which is Approve.
  ScriptStep step;
  if (!purchaseSteps_.empty()) {
    step = purchaseSteps_.front();
    purchaseSteps_.pop_front();
  }
  // Copied because the reference may point into records_, which can be rebuilt before the
  // scheduled action runs.
  const std::string id = product.definition.id;
  // Approve, pending and empty-receipt all start as Pending; cancel and fail are stored in their
  // final state, so no later initialisation delivers them.
  EntryState state = EntryState::Pending;
  if (step.outcome == Outcome::Cancel)
    state = EntryState::Cancelled;
  else if (step.outcome == Outcome::Fail)
    state = EntryState::Failed;
  std::optional<uint64_t> transaction;
  std::string failure;
  try {
    transaction = NewEntry(id, state).transaction;
    Save();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  Later([this, id, step, transaction, failure] {
    if (!failure.empty() || !transaction) {
      log_->Error(std::string(kPrefix) + "purchase of " + id + " fails: " + failure);
      // Null when the id is not among the current records, which the listener has to expect.
      const Product* record = WithID(id);
      listener_->OnPurchaseFailed(record, PurchaseFailureReason::Unknown);
      return;
    }
    const LedgerEntry* entry = Entry(*transaction);
    Product record = Delivered(*entry);
    const std::string number = std::to_string(*transaction);
    switch (step.outcome) {
      case Outcome::Cancel:
        Info("transaction " + number + " of " + id + " cancelled");
        listener_->OnPurchaseFailed(&record, PurchaseFailureReason::UserCancelled);
        break;
      case Outcome::Fail: {
        const auto reason = static_cast<PurchaseFailureReason>(step.reason);
        Info("transaction " + number + " of " + id + " failed");
        listener_->OnPurchaseFailed(&record, reason);
        break;
      }
      // The listener gets no answer in this run of the action; the entry stays Pending and the
      // next Initialize delivers it.
      case Outcome::Pending:
        Info("transaction " + number + " of " + id + " waits for the next initialization");
        break;
      case Outcome::EmptyReceipt:
        Deliver(*transaction, true);
        break;
      default:
        Deliver(*transaction, false);
        break;
    }
  });
}

// Finds the entry by comparing the number as text, so an empty or differently written id such as
// "07" matches nothing and ends in a warning. Confirming transaction 7 twice consumes it once; the
// second call logs and changes nothing.
void LedgerPurchasingModule::ConfirmPendingPurchase(const Product& product) {
  for (LedgerEntry& entry : entries_) {
    if (std::to_string(entry.transaction) != product.transactionID)
      continue;
    if (entry.state != EntryState::Pending) {
      log_->Warn(std::string(kPrefix) + "transaction " + product.transactionID +
                 " is not pending; not consumed again");
      return;
    }
    entry.state = EntryState::Consumed;
    Save();
    Info("consumed transaction " + product.transactionID);
    return;
  }
  log_->Warn(std::string(kPrefix) + "no transaction " + product.transactionID + " to consume");
}

// Reads the catalogue at once and keeps just the result, so exactly one of the two callbacks is
// called when the scheduled action runs. Both must be non-empty, since calling an empty
// std::function throws.
void LedgerPurchasingModule::FetchAdditionalProducts(
    std::vector<ProductDefinition> products,
    std::function<void()> onSuccess,
    std::function<void(InitializationFailureReason)> onFailure) {
  std::vector<std::pair<std::string, ProductType>> ids;
  for (const ProductDefinition& definition : products)
    ids.emplace_back(definition.id, definition.type);
  bool ok = true;
  try {
    ReadCatalogue(ids);
  } catch (const std::exception& e) {
    log_->Error(std::string(kPrefix) + e.what());
    ok = false;
  }
  Later([ok, onSuccess, onFailure] {
    if (ok)
      onSuccess();
    else
      onFailure(InitializationFailureReason::PurchasingUnavailable);
  });
}

}  // namespace Purchasing::Dev
