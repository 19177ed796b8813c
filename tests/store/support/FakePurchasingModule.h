/*
 * Plays the platform store from scripts that are queued before the code under test runs.
 * Initialize and InitiatePurchase take the front script during the call, then put a timer on the
 * scheduler; when it fires, the stored listener gets the answer. Purchases that are delivered,
 * whether asked for, late or left pending, end in Process, which holds the transaction in pending_
 * until the listener answers Complete or confirms it. Initialize has to come before any purchase
 * answer, because it sets the listener pointer. FakeStoreDelegate writes to a journal it is
 * handed, so a test that passes the module's journal sees validations and store calls in one
 * order.
 */
#pragma once
// FakePurchasingModule: a strict purchasing module (module and controller
// in one). It answers only as the test scripted, and only on a later pump
// of the scheduler it is given, never inside the call:
//   module.records = {Record("gems", 990000)};
//   module.ScriptInitialize();                       // or a failure reason
//   module.ScriptPurchase(Answer::Deliver("t-1"));   // or Fail / Silent
// Every call and every answer of the listener goes into `journal`
// ("initialize gems", "purchase gems", "confirm gems t-1", "answer pending
// t-1"). A call without a script, or a confirmation of a transaction the
// module never delivered or already consumed, fails the test.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "net/io/MainThreadScheduler.h"
#include "store/Delegate.h"
#include "store/purchasing/PurchasingModule.h"

namespace StoreTest {

inline Purchasing::Product Record(const std::string& id, int64_t priceMicros = 990000) {
  Purchasing::Product record;
  record.definition = {id, "GooglePlay", Purchasing::ProductType::Consumable, true};
  record.metadata = Purchasing::ProductMetadata{priceMicros, "0.99 USD", "USD"};
  return record;
}

// Receipt("t-1") gives {"Store":"Fake","Payload":"receipt-t-1"}. The transaction is pasted in
// without escaping, so it must hold no quotes or backslashes if the receipt is to stay valid JSON.
inline std::string Receipt(const std::string& transaction) {
  return R"({"Store":"Fake","Payload":"receipt-)" + transaction + R"("})";
}

class FakePurchasingModule final : public Purchasing::IPurchasingModule,
                                   public Purchasing::IStoreController {
 public:
  // One scripted reply to a purchase. A default-built Answer is Silent; transaction and receipt
  // matter only for Deliver, reason and withProduct only for Fail.
  struct Answer {
    enum class Kind { Deliver, Fail, Silent } kind = Kind::Silent;
    std::string transaction;
    std::string receipt;
    Purchasing::PurchaseFailureReason reason = Purchasing::PurchaseFailureReason::Unknown;
    bool withProduct = true;

    static Answer Deliver(std::string transaction) {
      return {Kind::Deliver, transaction, Receipt(transaction), {}, true};
    }
    static Answer DeliverReceipt(std::string transaction, std::string receipt) {
      return {Kind::Deliver, std::move(transaction), std::move(receipt), {}, true};
    }
    // With withProduct false the listener gets a null product, the case of a failure that cannot
    // be tied to a record.
    static Answer Fail(Purchasing::PurchaseFailureReason reason, bool withProduct = true) {
      return {Kind::Fail, {}, {}, reason, withProduct};
    }
    static Answer Silent() { return {}; }
  };

  explicit FakePurchasingModule(NetIo::MainThreadScheduler& scheduler) : scheduler_(scheduler) {}

  // An empty failure means success. Keep delayMs at 0 or more: a negative delay is the mark by
  // which Initialize recognises a silent script.
  void ScriptInitialize(std::optional<Purchasing::InitializationFailureReason> failure = {},
                        int64_t delayMs = 0) {
    initScripts_.push_back({delayMs, failure});
  }
  // An initialisation the module never answers.
  void ScriptSilentInitialize() { initScripts_.push_back({-1, std::nullopt}); }
  void ScriptPurchase(Answer answer) { purchaseScripts_.push_back(std::move(answer)); }
  // A purchase left pending earlier, delivered right after the next
  // initialisation is reported.
  void LeavePending(const std::string& id,
                    const std::string& transaction,
                    std::string receipt = {}) {
    // The id must already be in records, because the lookup result is dereferenced. The record is
    // copied, so later changes to records do not reach this purchase.
    Purchasing::Product record = *WithID(id);
    record.transactionID = transaction;
    record.receipt = receipt.empty() ? Receipt(transaction) : std::move(receipt);
    pendingAtInit_.push_back(record);
  }
  // The store delivers (or fails) on its own, as after a purchase the
  // service no longer waits for.
  void DeliverLater(const std::string& id, const Answer& answer) {
    Purchasing::Product record = *WithID(id);
    // Takes no purchase script and writes no "purchase" line; only the listener's answer to a
    // delivery shows in the journal.
    Later(0, [this, record, answer] { Answer_(record, answer); });
  }

  // ---- IPurchasingModule ----
  bool IsPurchasingAvailable() const override { return available; }
  void Initialize(Purchasing::IStoreListener& listener,
                  const Purchasing::ConfigurationBuilder& configuration) override {
    // Stored before the script check, and only as a pointer, so the listener must live as long as
    // answers may still arrive.
    listener_ = &listener;
    std::string line = "initialize";
    for (const auto& [id, type] : configuration.products)
      line += " " + id;
    journal.push_back(line);
    if (initScripts_.empty()) {
      ADD_FAILURE() << "unscripted Initialize";
      return;
    }
    // The binding copies the front entry; a reference would dangle after the pop on the next line.
    const auto [delayMs, failure] = initScripts_.front();
    initScripts_.pop_front();
    if (delayMs < 0)
      return;
    // The init-capture gives the lambda its own copy, since a structured binding cannot be
    // captured by plain name before C++20.
    Later(delayMs, [this, failure = failure] {
      if (failure) {
        // A failed initialisation leaves pendingAtInit_ untouched, so those purchases wait for the
        // next one that succeeds.
        listener_->OnInitializeFailed(*failure);
        return;
      }
      listener_->OnInitialized(*this);
      // The list is emptied before the loop, so a LeavePending made from inside the listener waits
      // for the next initialisation and cannot disturb the iteration.
      auto pending = std::move(pendingAtInit_);
      pendingAtInit_.clear();
      for (const Purchasing::Product& record : pending)
        Process(record);
    });
  }

  // ---- IStoreController ----
  const std::vector<Purchasing::Product>& Products() const override { return records; }
  // Returns the first record with this id, or null. The pointer goes into records and is invalid
  // once that vector reallocates.
  const Purchasing::Product* WithID(std::string_view productId) const override {
    for (const Purchasing::Product& record : records)
      if (record.definition.id == productId)
        return &record;
    return nullptr;
  }
  void InitiatePurchase(const Purchasing::Product& product) override {
    journal.push_back("purchase " + product.definition.id);
    if (purchaseScripts_.empty()) {
      ADD_FAILURE() << "unscripted purchase of " << product.definition.id;
      return;
    }
    Answer answer = purchaseScripts_.front();
    purchaseScripts_.pop_front();
    // Copied because the caller's reference may be gone by the time the timer fires.
    Purchasing::Product record = product;
    Later(0, [this, record, answer] { Answer_(record, answer); });
  }
  void ConfirmPendingPurchase(const Purchasing::Product& product) override {
    journal.push_back("confirm " + product.definition.id + " " + product.transactionID);
    // Process inserts the transaction before it calls the listener, so confirming from inside
    // ProcessPurchase passes this check. A second confirmation of one delivery finds nothing to
    // erase and fails the test.
    if (pending_.erase(product.transactionID) == 0)
      ADD_FAILURE() << "confirmed " << product.transactionID << ", which is not pending";
    consumed.insert(product.transactionID);
  }
  // Only the number of products is journaled, and records stays as it is. The failure callback is
  // unnamed because this fake always reports success.
  void FetchAdditionalProducts(
      std::vector<Purchasing::ProductDefinition> products,
      std::function<void()> onSuccess,
      std::function<void(Purchasing::InitializationFailureReason)>) override {
    journal.push_back("fetch " + std::to_string(products.size()));
    Later(0, [onSuccess] { onSuccess(); });
  }

  bool IsPending(const std::string& transaction) const { return pending_.count(transaction) > 0; }

  // Only IsPurchasingAvailable reads this; Initialize answers its script whatever the value.
  bool available = true;
  std::vector<Purchasing::Product> records;
  std::vector<std::string> journal;
  // Filled by ConfirmPendingPurchase alone. A purchase that the listener answers with Complete
  // leaves pending_ but does not appear here.
  std::set<std::string> consumed;

 private:
  void Answer_(Purchasing::Product record, const Answer& answer) {
    // A silent purchase still gets a timer; it ends here, and the listener hears nothing.
    if (answer.kind == Answer::Kind::Silent)
      return;
    if (answer.kind == Answer::Kind::Fail) {
      // The pointer is to this function's own copy, valid only during the call.
      listener_->OnPurchaseFailed(answer.withProduct ? &record : nullptr, answer.reason);
      return;
    }
    record.transactionID = answer.transaction;
    record.receipt = answer.receipt;
    Process(record);
  }
  void Process(const Purchasing::Product& record) {
    pending_.insert(record.transactionID);
    // The answer is journaled after the listener returns, so a confirmation made inside the call
    // comes first: "confirm gems t-1", then "answer pending t-1".
    const auto result = listener_->ProcessPurchase(record);
    if (result == Purchasing::PurchaseProcessingResult::Complete) {
      pending_.erase(record.transactionID);
      journal.push_back("answer complete " + record.transactionID);
    } else {
      journal.push_back("answer pending " + record.transactionID);
    }
  }

  template <class F>
  void Later(int64_t delayMs, F action) {
    timers_.push_back(scheduler_.Schedule(delayMs, std::move(action)));
  }

  NetIo::MainThreadScheduler& scheduler_;
  std::vector<NetIo::MainThreadScheduler::Timer> timers_;
  Purchasing::IStoreListener* listener_ = nullptr;
  // Pairs of delay and failure: -1 means no answer at all, and an empty failure means success.
  std::deque<std::pair<int64_t, std::optional<Purchasing::InitializationFailureReason>>>
      initScripts_;
  std::deque<Answer> purchaseScripts_;
  std::vector<Purchasing::Product> pendingAtInit_;
  std::set<std::string> pending_;
};

// A delegate whose catalogue the test sets and whose verdicts the test
// gives (Answer), one per validation, in order.
class FakeStoreDelegate final : public Purchasing::IStoreDelegate {
 public:
  explicit FakeStoreDelegate(std::vector<std::string>& journal) : journal_(journal) {}

  // The completion is already settled when it is returned. A set catalogueFailure wins over the
  // catalogue.
  Purchasing::Completion<Purchasing::StoreConfig> GetStoreConfigAsync() override {
    if (catalogueFailure)
      return Purchasing::Completion<Purchasing::StoreConfig>::FromFailure(catalogueFailure);
    std::vector<Purchasing::ProductDefinition> definitions;
    for (const std::string& id : catalogue)
      definitions.push_back({id, "GooglePlay", Purchasing::ProductType::Consumable, true});
    return Purchasing::Completion<Purchasing::StoreConfig>::FromValue(
        Purchasing::StoreConfig(definitions));
  }
  Purchasing::Completion<Purchasing::PurchaseValidationResult> ValidatePurchaseAsync(
      const std::shared_ptr<const Purchasing::IStoreProduct>& product,
      const Purchasing::StoreTransaction& transactionInfo) override {
    journal_.push_back("validate " + (product ? product->Id() : std::string("none")) + " " +
                       transactionInfo.Receipt + (transactionInfo.IsRestored ? " restored" : ""));
    // The source stays queued and its task unsettled until the test calls Answer or Throw, which
    // serve the oldest validation first.
    waiting.emplace_back();
    return waiting.back().Task();
  }

  void Answer(Purchasing::PurchaseValidationStatus status) {
    ASSERT_FALSE(waiting.empty()) << "no validation waits";
    auto source = waiting.front();
    // Popped before the result is set, so whatever runs in response finds only the validations
    // that are still open.
    waiting.pop_front();
    source.TrySetResult(Purchasing::PurchaseValidationResult(status));
  }
  // Ends the oldest validation with an exception instead of a verdict.
  void Throw() {
    ASSERT_FALSE(waiting.empty()) << "no validation waits";
    auto source = waiting.front();
    waiting.pop_front();
    source.TrySetException(std::make_exception_ptr(std::runtime_error("validator broke")));
  }

  std::vector<std::string> catalogue{"gems", "pack"};
  std::exception_ptr catalogueFailure;
  std::deque<Purchasing::CompletionSource<Purchasing::PurchaseValidationResult>> waiting;

 private:
  std::vector<std::string>& journal_;
};

}  // namespace StoreTest
