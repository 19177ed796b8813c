// The store service over the strict fake module: every row of the
// initialisation and purchase failure tables, the edge cases, and the
// faults the service mends. Each case journals the module's calls, the
// listener's answers, the validations and the events, in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "store/StoreService.h"
#include "tests/store/support/FakePurchasingModule.h"

namespace {

using Purchasing::PurchaseFailureReason;
using Purchasing::PurchaseValidationStatus;
using StoreTest::FakePurchasingModule;
using Answer = FakePurchasingModule::Answer;

// Starts online; a test flips `online` between frames, and the service notices at its next poll,
// not at the moment of the change.
class FakeReachability final : public KelvraLib::INetworkReachability {
 public:
  KelvraLib::NetworkReachability Reachability() const override {
    return online ? KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork
                  : KelvraLib::NetworkReachability::NotReachable;
  }
  bool online = true;
};

// Reduces a purchase task to one comparable string. "none" is a task that finished without a
// value, which is how most failed purchases end, since their error goes out through the failure
// event; "fails:" is a task that itself carries an exception. The order of the checks matters, as
// Value() is read only from a task that is done and not faulted.
std::string Outcome(const Purchasing::StoreService::PurchaseCompletion& task) {
  if (!task.IsDone())
    return "waiting";
  if (task.IsFaulted())
    return "fails: " + Purchasing::ExceptionText(task.Failure());
  const auto& value = *task.Value();
  if (!value)
    return "none";
  return "value " + (value->TransactionInfo ? value->TransactionInfo->TransactionId : "-");
}

std::string Outcome(const Purchasing::Completion<Purchasing::Done>& task) {
  if (!task.IsDone())
    return "waiting";
  return task.IsFaulted() ? "fails: " + Purchasing::ExceptionText(task.Failure()) : "done";
}

// One service over the fake, on a manual clock; Frame pumps the scheduler.
struct Bed {
  // The clock scope is initialised before the module and the service, so both run on the manual
  // clock from the start.
  Bed() : clockScope(clock), module(scheduler) {
    // What the store lists, separate from the delegate's catalogue. Cases change one without the
    // other to get a product that only one side knows.
    module.records = {StoreTest::Record("gems"), StoreTest::Record("pack", 4990000)};
    // The service takes ownership of the delegate; the raw pointer is kept so that a test can
    // release verdicts, and it is valid while the service lives.
    auto owned = std::make_unique<StoreTest::FakeStoreDelegate>(module.journal);
    delegate = owned.get();
    service = std::make_unique<Purchasing::StoreService>("", module, std::move(owned), scheduler,
                                                         reachability);
    Listen();
  }

  // The listeners write into the module's own journal, so store calls and raised events form a
  // single sequence and their relative order can be checked.
  void Listen() {
    auto& journal = module.journal;
    service->StoreInitialized().AddListener(listeners, [&journal](bool ok) {
      journal.push_back(ok ? "initialized" : "not initialized");
    });
    // The reason is printed as a number, which also pins its value: "init failed 3
    // NoProductsAvailable" is module reason 1 plus the offset of two.
    service->StoreInitializationFailed().AddListener(
        listeners, [&journal](const Purchasing::PurchaseInitializationFailed& failed) {
          journal.push_back("init failed " + std::to_string(static_cast<int>(failed.Reason)) + " " +
                            failed.Exception);
        });
    // This "restored" comes from the event's own flag, while the one on the completed line comes
    // from the transaction. The two can differ, as in the case of a purchase left pending.
    service->PurchaseInitiated().AddListener(
        listeners, [&journal](const Purchasing::PurchaseInitiatedEventArgs& e) {
          journal.push_back("initiated " + e.ProductId + (e.IsRestored ? " restored" : ""));
        });
    service->PurchaseCompleted().AddListener(
        listeners, [&journal](const Purchasing::PurchaseCompletedEventArgs& e) {
          const auto& r = e.Result;
          journal.push_back(
              "completed " + (r.Product ? r.Product->Id() : "none") + " " +
              (r.TransactionInfo ? r.TransactionInfo->TransactionId : "-") +
              (r.TransactionInfo && r.TransactionInfo->IsRestored ? " restored" : "") +
              (r.ValidationResult && r.ValidationResult->Status == PurchaseValidationStatus::Ok
                   ? " Ok"
                   : ""));
        });
    service->PurchaseFailed().AddListener(
        listeners, [&journal](const Purchasing::PurchaseFailedEventArgs& e) {
          std::string line = "failed " + e.ProductId + " " + Purchasing::ToString(e.Error);
          // Separates an id unknown to the catalogue from a known product that the store cannot
          // sell; both otherwise report ProductUnavailable.
          if (!e.Result.Product)
            line += " (no product)";
          if (e.Exception)
            line += ": " + Purchasing::ExceptionText(e.Exception);
          journal.push_back(line);
        });
  }

  // Time moves before the pump, so work that falls due at the new time runs in this frame. With 0
  // only the queued work runs.
  void Frame(int64_t ms = 0) {
    clock.AdvanceMs(ms);
    scheduler.Pump();
  }
  // Runs the clock on in polling steps.
  void Wait(int64_t ms) {
    // Advancing in polls of 100 ms lets the service look at the network and its deadline at each
    // step, as it would in play. A length that is not a multiple of 100 is rounded up: Wait(150)
    // advances 200.
    for (int64_t t = 0; t < ms; t += 100)
      Frame(100);
  }
  // Starts a purchase of `id` and lets the module initialise.
  void StartInStore(const std::string& id, Answer answer) {
    // Both scripts are set before Purchase because it asks the module to initialise within the
    // call; the frames then carry the answers.
    module.ScriptInitialize();
    module.ScriptPurchase(std::move(answer));
    task = service->Purchase(id);
    Frame();  // initialised
    Frame();  // the purchase goes to the store
    Frame();  // the store answers
  }

  Engine::ManualClock clock{1'000'000};
  Engine::Time::Scoped clockScope;
  NetIo::MainThreadScheduler scheduler;
  FakeReachability reachability;
  FakePurchasingModule module;
  StoreTest::FakeStoreDelegate* delegate = nullptr;
  // Declared after the scheduler, the reachability and the module it works with, so it is
  // destroyed before them.
  std::unique_ptr<Purchasing::StoreService> service;
  CoreGame::WeakCallbacksStorage listeners;
  Purchasing::StoreService::PurchaseCompletion task;
};

// `run` drives a fresh Bed; `journal` is the complete expected sequence, so an extra event fails
// the case as much as a missing one. `outcome` is what Outcome makes of the task left in
// `Bed::task`.
struct PurchaseCase {
  const char* name;
  std::function<void(Bed&)> run;
  std::vector<std::string> journal;
  std::string outcome;
};

// The journal line of the module's initialisation, listing the catalogue's ids in order.
const std::string kInit = "initialize gems pack";
const std::string kLost = "Purchase error, internet connection lost";

TEST(StoreServiceTest, Purchases) {
  const std::vector<PurchaseCase> cases = {
      {"a purchase is initiated, validated, confirmed and then completed",
       [](Bed& b) {
         // The full path. "initiated" comes before the initialisation that the purchase sets off.
         // The delivery is answered as pending while the receipt is being validated, and only the
         // Ok verdict confirms it to the store, before "completed" is raised.
         b.StartInStore("gems", Answer::Deliver("t-1"));
         b.delegate->Answer(PurchaseValidationStatus::Ok);
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "validate gems receipt-t-1",
        "answer pending t-1", "confirm gems t-1", "completed gems t-1 Ok"},
       "value t-1"},
      {"an empty product id fails the task and raises nothing",
       [](Bed& b) { b.task = b.service->Purchase(""); },
       {},
       "fails: Purchasing product identifier cannot be null or empty string (Parameter "
       "'productId')"},
      {"a disposed service fails the task and raises nothing",
       [](Bed& b) {
         // Asking a disposed service fails through the returned task, so the journal stays empty.
         b.service->Dispose();
         b.task = b.service->Purchase("gems");
       },
       {},
       "fails: Cannot access a disposed object: Purchasing"},
      {"a purchase while another is in the store is refused as busy",
       [](Bed& b) {
         // The task checked is the second one. The first purchase stays in the store undisturbed,
         // and no "initiated pack" is raised for the refused one.
         b.StartInStore("gems", Answer::Silent());
         b.task = b.service->Purchase("pack");
       },
       {"initiated gems", kInit, "initialized", "purchase gems"},
       "fails: Purchasing is busy"},
      {"a purchase while another waits for its initialisation is refused too",
       [](Bed& b) {
         b.module.ScriptInitialize();
         // No frame is pumped, so the first purchase has not reached the store yet; the service is
         // busy from the moment it accepts a purchase.
         b.service->Purchase("gems");
         b.task = b.service->Purchase("pack");
       },
       {"initiated gems", kInit},
       "fails: Purchasing is busy"},
      {"an id outside the catalogue is unavailable, without a product",
       [](Bed& b) {
         // "other" is in neither list, so the failure has no product to show. The task still
         // finishes normally with no value.
         b.module.ScriptInitialize();
         b.task = b.service->Purchase("other");
         b.Frame();
         b.Frame();
       },
       {"initiated other", kInit, "initialized",
        "failed other ProductUnavailable (no product): ProductUnavailable"},
       "none"},
      {"a catalogue product the store does not list is unavailable",
       [](Bed& b) {
         // Takes "pack" out of the store's list but leaves it in the catalogue, so the failure
         // does carry a product, in contrast to the case before.
         b.module.records.pop_back();
         b.module.ScriptInitialize();
         b.task = b.service->Purchase("pack");
         b.Frame();
         b.Frame();
       },
       {"initiated pack", kInit, "initialized",
        "failed pack ProductUnavailable: ProductUnavailable"},
       "none"},
      {"a product not available to purchase is unavailable",
       [](Bed& b) {
         // The first record is "gems". It is listed but not for sale, and the service stops before
         // asking the store: there is no "purchase gems" line.
         b.module.records[0].availableToPurchase = false;
         b.module.ScriptInitialize();
         b.task = b.service->Purchase("gems");
         b.Frame();
         b.Frame();
       },
       {"initiated gems", kInit, "initialized",
        "failed gems ProductUnavailable: ProductUnavailable"},
       "none"},
      {"a store failure is mapped by the offset of two",
       [](Bed& b) { b.StartInStore("gems", Answer::Fail(PurchaseFailureReason::PaymentDeclined)); },
       {"initiated gems", kInit, "initialized", "purchase gems",
        "failed gems PaymentDeclined: PaymentDeclined"},
       "none"},
      {"a cancel during a running purchase is Unknown with the cancellation",
       [](Bed& b) { b.StartInStore("gems", Answer::Fail(PurchaseFailureReason::UserCancelled)); },
       {"initiated gems", kInit, "initialized", "purchase gems",
        "failed gems Unknown: The operation was canceled."},
       "none"},
      {"a cancel with no purchase running is restored, then UserCanceled",
       [](Bed& b) {
         // The purchase is ended first, by losing the connection for one poll of 100 ms. The
         // cancel that then arrives belongs to no running purchase, so it is announced as a
         // restored one and keeps its UserCanceled error, which a cancel during a purchase does
         // not. The task keeps the result of the first failure.
         b.StartInStore("gems", Answer::Silent());
         b.reachability.online = false;
         b.Frame(100);
         b.reachability.online = true;
         b.module.DeliverLater("gems", Answer::Fail(PurchaseFailureReason::UserCancelled));
         b.Frame();
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "failed gems Unknown: " + kLost,
        "initiated gems restored", "failed gems UserCanceled"},
       "none"},
      {"an empty receipt fails and stays pending, unconfirmed",
       [](Bed& b) { b.StartInStore("gems", Answer::DeliverReceipt("t-1", "")); },
       {"initiated gems", kInit, "initialized", "purchase gems",
        "failed gems ReceiptNullOrEmpty: ReceiptNullOrEmpty", "answer pending t-1"},
       "none"},
      {"an unreadable receipt fails as Unknown and stays pending",
       [](Bed& b) { b.StartInStore("gems", Answer::DeliverReceipt("t-1", "not json")); },
       {"initiated gems", kInit, "initialized", "purchase gems", "failed gems Unknown: Unknown",
        "answer pending t-1"},
       "none"},
      {"a refused receipt is confirmed and fails",
       [](Bed& b) {
         // A refusal is a final verdict, so the purchase is confirmed to the store even though it
         // fails; left pending, it would be delivered again at the next initialisation.
         b.StartInStore("gems", Answer::Deliver("t-1"));
         b.delegate->Answer(PurchaseValidationStatus::Failure);
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "validate gems receipt-t-1",
        "answer pending t-1", "confirm gems t-1",
        "failed gems ReceiptValidationFailed: ReceiptValidationFailed"},
       "none"},
      {"no verdict leaves the purchase pending",
       [](Bed& b) {
         // Without a verdict nothing is confirmed, so the store keeps the purchase and can deliver
         // it again for another try.
         b.StartInStore("gems", Answer::Deliver("t-1"));
         b.delegate->Answer(PurchaseValidationStatus::NotAvailable);
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "validate gems receipt-t-1",
        "answer pending t-1",
        "failed gems ReceiptValidationNotAvailable: ReceiptValidationNotAvailable"},
       "none"},
      {"a validator that fails gives no verdict: not confirmed",
       [](Bed& b) {
         // Reported with the same error as a refusal, but not confirmed: an exception says nothing
         // about the receipt. Only the missing "confirm" line tells the two cases apart.
         b.StartInStore("gems", Answer::Deliver("t-1"));
         b.delegate->Throw();
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "validate gems receipt-t-1",
        "answer pending t-1", "failed gems ReceiptValidationFailed: ReceiptValidationFailed"},
       "none"},
      {"offline in the store: one poll later Unknown; a later delivery runs on its own",
       [](Bed& b) {
         b.StartInStore("gems", Answer::Silent());
         b.reachability.online = false;
         // Pins the poll interval: after 99 ms offline nothing has failed, and the next
         // millisecond completes the 100 ms and ends the purchase. The later delivery then runs as
         // a restored one and does not change the finished task.
         b.Frame(99);
         b.module.journal.push_back("99 ms");
         b.Frame(1);
         b.reachability.online = true;
         b.module.DeliverLater("gems", Answer::Deliver("t-1"));
         b.Frame();
         b.delegate->Answer(PurchaseValidationStatus::Ok);
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "99 ms",
        "failed gems Unknown: " + kLost, "initiated gems restored", "validate gems receipt-t-1",
        "answer pending t-1", "confirm gems t-1", "completed gems t-1 Ok"},
       "none"},
      {"a store that never answers fails the purchase after five minutes",
       [](Bed& b) {
         b.StartInStore("gems", Answer::Silent());
         // 299,900 ms and then 100 more make 300,000 ms, exactly five minutes. The marker in the
         // journal shows that the failure comes with the last step and not before.
         b.Wait(299'900);
         b.module.journal.push_back("299.9 s");
         b.Frame(100);
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "299.9 s",
        "failed gems Unknown: Purchase error, no answer in time"},
       "none"},
      {"an initialisation failing under a purchase ends it, and the task fails",
       [](Bed& b) {
         // Here the task itself fails, unlike the store failures above, which finish it without a
         // value. There is no product because the collection was never filled.
         b.module.ScriptInitialize(Purchasing::InitializationFailureReason::NoProductsAvailable);
         b.task = b.service->Purchase("gems");
         b.Frame();
       },
       {"initiated gems", kInit, "init failed 3 NoProductsAvailable",
        "failed gems Unknown (no product): NoProductsAvailable"},
       "fails: NoProductsAvailable"},
      {"disposal in the store fails the purchase; a later delivery stays pending",
       [](Bed& b) {
         // Disposal ends the running purchase at once with StoreDisposed. The delivery that
         // follows is still answered as pending, so the store keeps it, but no event is raised for
         // it.
         b.StartInStore("gems", Answer::Silent());
         b.service->Dispose();
         b.module.DeliverLater("gems", Answer::Deliver("t-1"));
         b.Frame();
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "failed gems StoreDisposed",
        "answer pending t-1"},
       "none"},
      {"a verdict after disposal does nothing; the purchase stays pending",
       [](Bed& b) {
         // The verdict arrives for a purchase that disposal has already failed. Even an Ok must
         // not confirm it, or the store would treat as finished a purchase the game reported as
         // failed.
         b.StartInStore("gems", Answer::Deliver("t-1"));
         b.service->Dispose();
         b.delegate->Answer(PurchaseValidationStatus::Ok);
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "validate gems receipt-t-1",
        "answer pending t-1", "failed gems StoreDisposed"},
       "none"},
      {"a purchase left pending is delivered at initialisation, restored, not IsRestored",
       [](Bed& b) {
         // Nothing was bought in this run, so `task` was never assigned and reads "waiting". The
         // initiated event says restored, while the transaction does not, which is why the
         // completed line lacks the word.
         b.module.LeavePending("gems", "t-0");
         b.module.ScriptInitialize();
         b.service->Initialize();
         b.Frame();
         b.delegate->Answer(PurchaseValidationStatus::Ok);
       },
       {kInit, "initialized", "initiated gems restored", "validate gems receipt-t-0",
        "answer pending t-0", "confirm gems t-0", "completed gems t-0 Ok"},
       "waiting"},
      {"a restored delivery's verdict completes only that delivery, not the purchase",
       [](Bed& b) {
         // Two validations of the same product are open at once, and the verdicts go out in the
         // order they were asked: first t-0, then t-1. The "-" in the journal shows that the first
         // verdict left the running purchase alone, although the product id matches.
         b.module.LeavePending("gems", "t-0");
         b.StartInStore("gems", Answer::Deliver("t-1"));
         b.delegate->Answer(PurchaseValidationStatus::Ok);
         b.module.journal.push_back("-");
         b.delegate->Answer(PurchaseValidationStatus::Ok);
       },
       {"initiated gems", kInit, "initialized", "initiated gems restored",
        "validate gems receipt-t-0", "answer pending t-0", "purchase gems",
        "validate gems receipt-t-1", "answer pending t-1", "confirm gems t-0",
        "completed gems t-0 Ok", "-", "confirm gems t-1", "completed gems t-1 Ok"},
       "value t-1"},
      {"another product delivered during a purchase waits, unvalidated",
       [](Bed& b) {
         // While "gems" is in the store, a delivery of "pack" is answered as pending without an
         // event or a validation, and the purchase of "gems" goes on waiting.
         b.StartInStore("gems", Answer::Silent());
         b.module.DeliverLater("pack", Answer::Deliver("t-9"));
         b.Frame();
       },
       {"initiated gems", kInit, "initialized", "purchase gems", "answer pending t-9"},
       "waiting"},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed per case, so no clock time, script or pending purchase carries over into the next
    // one.
    Bed bed;
    c.run(bed);
    EXPECT_EQ(bed.module.journal, c.journal);
    EXPECT_EQ(Outcome(bed.task), c.outcome);
  }
}

TEST(StoreServiceTest, BusyFromInitiationUntilTheEnd) {
  Bed b;
  b.module.ScriptInitialize();
  b.module.ScriptPurchase(Answer::Deliver("t-1"));
  EXPECT_FALSE(b.service->IsBusy());
  b.service->Purchase("gems");
  // Busy already within the Purchase call, before a single frame has run.
  EXPECT_TRUE(b.service->IsBusy());
  b.Frame();
  b.Frame();
  b.Frame();
  // After three frames the store has delivered, but the verdict is still open; being busy covers
  // the validation too and ends with the Ok below.
  EXPECT_TRUE(b.service->IsBusy());
  b.delegate->Answer(PurchaseValidationStatus::Ok);
  EXPECT_FALSE(b.service->IsBusy());
  // The transaction was confirmed to the store and not merely reported as completed.
  EXPECT_TRUE(b.module.consumed.count("t-1"));
}

// `run` collects the tasks it wants checked, and `outcomes` lists one string for each in the same
// order. `initialized` is the service's state afterwards, which can disagree with the task.
struct InitCase {
  const char* name;
  std::function<void(Bed&, std::vector<Purchasing::Completion<Purchasing::Done>>&)> run;
  std::vector<std::string> journal;
  std::vector<std::string> outcomes;
  bool initialized;
};

TEST(StoreServiceTest, Initialisation) {
  using Tasks = std::vector<Purchasing::Completion<Purchasing::Done>>;
  const std::vector<InitCase> cases = {
      {"an initialised service finishes at once and raises nothing",
       [](Bed& b, Tasks& t) {
         b.module.ScriptInitialize();
         b.service->Initialize();
         b.Frame();
         // Only the second call's task is kept; it is done without a frame, and the journal holds
         // one initialisation.
         t.push_back(b.service->Initialize());
       },
       {kInit, "initialized"},
       {"done"},
       true},
      {"a module without purchasing finishes at once, uninitialised",
       [](Bed& b, Tasks& t) {
         // Lack of purchasing is not an error: the task is done, no event is raised, and the
         // service stays uninitialised.
         b.module.available = false;
         t.push_back(b.service->Initialize());
       },
       {},
       {"done"},
       false},
      {"two calls in a row: one initialisation, one event, both done together",
       [](Bed& b, Tasks& t) {
         // A single script serves both calls, because the second joins the initialisation in
         // progress instead of asking the module again.
         b.module.ScriptInitialize();
         t.push_back(b.service->Initialize());
         t.push_back(b.service->Initialize());
         b.Frame();
       },
       {kInit, "initialized"},
       {"done", "done"},
       true},
      {"offline while initialising fails as Unknown; a late answer still initialises",
       [](Bed& b, Tasks& t) {
         // The module answers after 150 ms. The poll at 100 ms finds the connection gone and fails
         // the task; the 50 ms that follow bring the answer, which still initialises the service
         // although the task stays failed and no "initialized" event is raised.
         b.module.ScriptInitialize(std::nullopt, 150);
         t.push_back(b.service->Initialize());
         b.reachability.online = false;
         b.Frame(100);
         EXPECT_FALSE(b.service->IsInitialized());
         b.Frame(50);
       },
       {kInit, "init failed 0 Initialization error, internet connection lost"},
       {"fails: Initialization error, internet connection lost"},
       true},
      {"no answer within a minute fails as Unknown",
       [](Bed& b, Tasks& t) {
         b.module.ScriptSilentInitialize();
         t.push_back(b.service->Initialize());
         // 59,900 ms and then 100 more make exactly 60,000 ms, so the limit is reached by the last
         // step alone.
         b.Wait(59'900);
         b.module.journal.push_back("59.9 s");
         b.Frame(100);
       },
       {kInit, "59.9 s", "init failed 0 Initialization error, no answer in time"},
       {"fails: Initialization error, no answer in time"},
       false},
      {"no products available",
       [](Bed& b, Tasks& t) {
         b.module.ScriptInitialize(Purchasing::InitializationFailureReason::NoProductsAvailable);
         t.push_back(b.service->Initialize());
         b.Frame();
       },
       {kInit, "init failed 3 NoProductsAvailable"},
       {"fails: NoProductsAvailable"},
       false},
      {"a repeated catalogue id fails as Unknown before the module is asked",
       [](Bed& b, Tasks& t) {
         // The collection of products is built first and refuses the repeated id, so the journal
         // has no line for the module's initialisation.
         b.delegate->catalogue = {"gems", "gems"};
         t.push_back(b.service->Initialize());
       },
       {"init failed 0 An item with the same key has already been added. Key: gems"},
       {"fails: An item with the same key has already been added. Key: gems"},
       false},
      {"a disposed service fails and raises nothing",
       [](Bed& b, Tasks& t) {
         b.service->Dispose();
         t.push_back(b.service->Initialize());
       },
       {},
       {"fails: Cannot access a disposed object: Purchasing"},
       false},
      {"disposal while initialising reports StoreDisposed",
       [](Bed& b, Tasks&) {
         b.module.ScriptInitialize();
         b.service->Initialize();
         // The failure is raised by the disposal itself; the frame after it delivers the module's
         // answer, which must change nothing. The expected line ends in a space because this
         // failure has no exception text. The task is not kept, so there are no outcomes.
         b.service->Dispose();
         b.Frame();
       },
       {kInit, "init failed 1 "},
       {},
       false},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed;
    Tasks tasks;
    c.run(bed, tasks);
    EXPECT_EQ(bed.module.journal, c.journal);
    std::vector<std::string> outcomes;
    for (const auto& task : tasks)
      outcomes.push_back(Outcome(task));
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(bed.service->IsInitialized(), c.initialized);
  }
}

TEST(StoreServiceTest, MetadataOfListedProductsOnly) {
  Bed b;
  // "absent" is only in the catalogue and "stranger" only in the store. The catalogue decides
  // which products exist, giving a count of 3, and the store adds metadata to those it lists.
  b.delegate->catalogue = {"gems", "pack", "absent"};
  b.module.records.push_back(StoreTest::Record("stranger"));
  b.module.ScriptInitialize();
  b.service->Initialize();
  b.Frame();
  const Purchasing::IStoreProductCollection& products = *b.service->Products();
  ASSERT_NE(products.Find("gems").Metadata(), nullptr);
  EXPECT_EQ(products.Find("pack").Metadata()->LocalizedPriceMicros, 4990000);
  EXPECT_EQ(products.Find("absent").Metadata(), nullptr);
  EXPECT_FALSE(products.ContainsKey("stranger"));
  EXPECT_EQ(b.service->Count(), 3u);
  // An unknown id and an empty one fail differently: the first as a lookup that found nothing, the
  // second as a bad argument that names its parameter.
  EXPECT_THROW(products.Find("nope"), CoreGame::NullReferenceException);
  try {
    products.Find("");
    ADD_FAILURE() << "an empty id was looked up";
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_EQ(e.ParamName(), "productId");
  }
}

TEST(StoreServiceTest, FailingHandlersAndObserversAreDropped) {
  // Throws from each OnNext. It is declared before the bed so that it outlives the service, which
  // holds a pointer to it.
  struct Observer : Purchasing::IPurchaseObserver {
    void OnNext(const Purchasing::PurchaseInfo& info) override {
      seen.push_back(info.ProductId + (info.IsSucceeded() ? " ok" : " failed"));
      throw std::runtime_error("observer broke");
    }
    void OnCompleted() override { seen.push_back("end"); }
    std::vector<std::string> seen;
  } observer;
  Bed b;
  // The returned subscription is kept in a variable for the whole test, so the observer stays
  // subscribed until the service is disposed.
  auto subscription = b.service->Subscribe(&observer);
  CoreGame::WeakCallbacksStorage throwing;
  // A second listener beside the one Bed adds, kept in its own storage. Its exception must neither
  // stop the journal's listener nor fail the purchase task.
  b.service->PurchaseCompleted().AddListener(throwing,
                                             [](const Purchasing::PurchaseCompletedEventArgs&) {
                                               throw std::runtime_error("handler broke");
                                             });
  b.StartInStore("gems", Answer::Deliver("t-1"));
  b.delegate->Answer(PurchaseValidationStatus::Ok);
  EXPECT_EQ(Outcome(b.task), "value t-1");
  EXPECT_EQ(b.module.journal.back(), "completed gems t-1 Ok");
  b.service->Dispose();
  // What is dropped is the exception, not the observer: after throwing on "gems ok" it still hears
  // the end when the service is disposed.
  EXPECT_EQ(observer.seen, (std::vector<std::string>{"gems ok", "end"}));
}

}  // namespace
