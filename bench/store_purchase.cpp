// One whole real-money purchase on the development store: the service
// asks the ledger module, which writes the pending entry and delivers it;
// a validator answers 200 at once and the service confirms, which writes
// the entry consumed. Beside it the floor: the same two durable writes of
// the same ledger bytes alone, which leaves out the service, the module's
// ledger making and the validation. Both wait on fsync, whose wait varies
// far more than the work around it: they are compared by CPU time (the
// primary figure here), which the waits do not count. Each iteration
// starts from an empty data folder and an initialised store (set up
// untimed), so every purchase writes the same one-entry ledger. "allocs"
// is heap allocations per purchase (or per pair of writes).
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/platform/Clock.h"
#include "engine/platform/DurableFile.h"
#include "shell/localization/CSVReader.h"
#include "store/Store.h"
#include "store/StoreService.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr const char* kProduct = "com.kelvra.gems_small";

std::vector<Kelvra::Utils::CsvRow> Catalogue() {
  return Kelvra::Utils::CSVReader::ReadText(
      "Product ID,Price Micros,Currency\ncom.kelvra.gems_small,990000,USD\n");
}

// The back end's verdict, given at once.
class Validator final : public KelvraLib::IExternalPurchase {
 public:
  void MakeExternalPurchaseValidation(const std::string&,
                                      const std::string&,
                                      const Purchasing::StoreTransaction&,
                                      uint32_t,
                                      ValidationCallback callback) override {
    callback(200, nullptr);
  }
};

class Online final : public KelvraLib::INetworkReachability {
 public:
  KelvraLib::NetworkReachability Reachability() const override {
    return KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::filesystem::path BenchFolder(const char* name) {
  return std::filesystem::temp_directory_path() /
         ("bench-store-" + std::to_string(::getpid()) + "-" + name);
}

// A client's initialised store on an empty data folder.
struct Client {
  explicit Client(const std::filesystem::path& folder, NetIo::MainThreadScheduler& scheduler)
      : module(folder, scheduler, Catalogue),
        store(module, scheduler, online, Purchasing::StoreServiceSettings{}, Catalogue) {
    service.reset(static_cast<Purchasing::StoreService*>(store.CreateStore(validator).release()));
  }
  Online online;
  Validator validator;
  Purchasing::Dev::LedgerPurchasingModule module;
  Purchasing::Store store;
  std::unique_ptr<Purchasing::StoreService> service;
};

class Frames {
 public:
  Frames() : scope_(clock_) {}
  // Pumps frames until `done` holds (at most a few hundred).
  template <class Done>
  bool Until(Done&& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
      clock_.AdvanceMs(16);
      scheduler.Pump();
    }
    return done();
  }
  NetIo::MainThreadScheduler scheduler;

 private:
  Engine::ManualClock clock_{1'700'000'000'000};
  Engine::Time::Scoped scope_;
};

void BM_Purchase(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder("purchase");
  Frames frames;
  size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    auto client = std::make_unique<Client>(folder, frames.scheduler);
    auto initialized = client->service->Initialize();
    if (!frames.Until([&] { return initialized.IsDone(); }) || initialized.IsFaulted()) {
      state.SkipWithError("the store did not initialise");
      break;
    }
    state.ResumeTiming();
    const CoreGameTest::ScopedAllocationCounter counter;
    auto purchase = client->service->Purchase(kProduct);
    const bool done = frames.Until([&] { return purchase.IsDone(); });
    allocations += counter.Count();
    state.PauseTiming();
    const Purchasing::Dev::LedgerEntry* entry = client->module.Entry(1);
    if (!done || purchase.IsFaulted() || entry == nullptr ||
        entry->state != Purchasing::Dev::EntryState::Consumed) {
      state.SkipWithError("the purchase was not consumed");
      break;
    }
    client.reset();
    state.ResumeTiming();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Purchase)->Unit(benchmark::kMicrosecond);

// The floor: the pending and the consumed ledger of one purchase, taken
// from a real one, written durably as the module writes them.
void BM_LedgerWritesFloor(benchmark::State& state) {
  const std::filesystem::path folder = BenchFolder("floor");
  std::filesystem::remove_all(folder);
  std::string pending;
  std::string consumed;
  {
    Frames frames;
    Client client(folder, frames.scheduler);
    client.module.SetEcho([&](const std::string& line) {
      if (line.find("delivered transaction") != std::string::npos)
        pending = ReadAll(client.module.LedgerPath());
    });
    auto purchase = client.service->Purchase(kProduct);
    if (!frames.Until([&] { return purchase.IsDone(); }) || pending.empty()) {
      state.SkipWithError("no purchase to take the ledger from");
      return;
    }
    consumed = ReadAll(client.module.LedgerPath());
  }
  const std::filesystem::path ledger = folder / "store" / "ledger.json";
  Engine::DurableWriteOptions options;
  options.exactMode = 0600;
  size_t allocations = 0;
  for (auto _ : state) {
    const CoreGameTest::ScopedAllocationCounter counter;
    const bool failed = Engine::WriteFileDurably(ledger, pending, options).has_value() ||
                        Engine::WriteFileDurably(ledger, consumed, options).has_value();
    allocations += counter.Count();
    if (failed) {
      state.SkipWithError("the ledger cannot be written");
      break;
    }
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["bytes"] = static_cast<double>(pending.size() + consumed.size());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LedgerWritesFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
