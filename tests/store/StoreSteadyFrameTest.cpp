// A frame in which the main-thread scheduler has nothing due costs the
// store nothing, also while a purchase waits in it: for the module's
// delivery (paid, delivered only at the next initialisation) or for the
// back end's verdict on a delivered receipt.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/Clock.h"
#include "shell/localization/CSVReader.h"
#include "store/Store.h"
#include "store/StoreService.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/store/support/LanReachability.h"
#include "tests/support/CountingAllocator.h"

namespace {

// A header line and one row, read afresh on every call. The function itself, not its result, is
// handed to both the module and the store, so the two see the same product at 990000 micros, which
// is 0.99.
std::vector<Kelvra::Utils::CsvRow> OneProductCatalogue() {
  return Kelvra::Utils::CSVReader::ReadText(
      "Product ID,Price Micros,Currency\ncom.kelvra.gems_small,990000,USD\n");
}

// Holds every validation unanswered.
class SilentValidator final : public KelvraLib::IExternalPurchase {
 public:
  void MakeExternalPurchaseValidation(const std::string&,
                                      const std::string&,
                                      const Purchasing::StoreTransaction&,
                                      uint32_t,
                                      ValidationCallback callback) override {
    // The callback is stored and never run, so a validation once asked stays open for the rest of
    // the test. A non-null value also shows that it was asked.
    held = std::move(callback);
  }
  ValidationCallback held;
};

using StoreTest::LanReachability;

TEST(StoreSteadyFrameTest, AFrameWithNothingDueAllocatesNothingWhileAPurchaseWaits) {
  struct Case {
    const char* name;
    const char* script;
    // False for "pending", where no receipt reaches the validator; true for "approve", where it
    // does and the answer is withheld.
    bool validationAsked;
  };
  const Case cases[] = {
      {"waiting for the module", "pending", false},
      {"waiting for the verdict", "approve", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Process id and script name keep parallel runs and the two cases apart. Clearing the folder
    // first drops a ledger left by an earlier process with the same id.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("steady-frame-test-" + std::to_string(::getpid()) + "-" + c.script);
    std::filesystem::remove_all(folder);
    Engine::ManualClock clock{1'700'000'000'000};
    // Declared after the clock it refers to, so it is destroyed before it.
    const Engine::Time::Scoped clockScope(clock);
    NetIo::MainThreadScheduler scheduler;
    LanReachability online;
    SilentValidator validator;
    {
      Purchasing::Dev::LedgerPurchasingModule module(folder, scheduler, OneProductCatalogue);
      module.SetScript(Purchasing::Dev::ParseScript(c.script));
      Purchasing::Store store(module, scheduler, online, Purchasing::StoreServiceSettings{},
                              OneProductCatalogue);
      std::unique_ptr<Purchasing::StoreService> service(
          static_cast<Purchasing::StoreService*>(store.CreateStore(validator).release()));
      CoreGame::WeakCallbacksStorage listeners;
      // Counts completions and failures alike, since either one would mean that the wait is over.
      int ended = 0;
      service->PurchaseCompleted().AddListener(
          listeners, [&](const Purchasing::PurchaseCompletedEventArgs&) { ++ended; });
      service->PurchaseFailed().AddListener(
          listeners, [&](const Purchasing::PurchaseFailedEventArgs&) { ++ended; });
      service->PurchaseAsync("com.kelvra.gems_small");
      // Five frames, 80 ms of the manual clock, let the purchase reach its waiting state, so the
      // work of starting it stays out of the counted frames.
      for (int i = 0; i < 5; ++i) {
        clock.AdvanceMs(16);
        scheduler.Pump();
      }
      ASSERT_TRUE(service->IsBusy());
      ASSERT_EQ(validator.held != nullptr, c.validationAsked);

      // Frames of a 60 Hz client over a second: the watchdog's ticks fire
      // in some; every other frame must allocate nothing.
      int steadyFrames = 0;
      for (int i = 0; i < 60; ++i) {
        const CoreGameTest::ScopedAllocationCounter allocations;
        clock.AdvanceMs(16);
        const size_t fired = scheduler.Pump();
        // The count is taken before any expectation runs, because gtest's own allocations would
        // otherwise be charged to the frame.
        const size_t count = allocations.Count();
        if (fired == 0) {
          ++steadyFrames;
          EXPECT_EQ(count, 0u) << "frame " << i;
        }
      }
      // Without this the test would pass with nothing measured if something fired in all 60
      // frames.
      EXPECT_GT(steadyFrames, 0);
      EXPECT_EQ(ended, 0);
      EXPECT_TRUE(service->IsBusy());
    }
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
