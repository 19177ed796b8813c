// Weak event invoke against Boost.Signals2 signals whose slots track the
// listener through a weak_ptr (the closest library equivalent: neither keeps
// its listeners alive). Both call the same member function on the same kind
// of listener. "allocs" is heap allocations per invoke.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include "core/events/WeakEvent.h"

namespace {

std::atomic<long> gAllocations{0};

struct Listener {
  CoreGame::WeakCallbacksStorage storage;
  long sum = 0;
  void On(int v) { sum += v; }
};

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_WeakEventInvoke(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<Listener>> listeners;
  CoreGame::WeakEventArgs1<int> event;
  for (std::size_t i = 0; i < n; ++i) {
    listeners.push_back(std::make_unique<Listener>());
    Listener* l = listeners.back().get();
    event.AddListener(l->storage, {l, &Listener::On});
  }
  event.Invoke(1);  // grow the snapshot buffer once
  long before = gAllocations.load();
  for (auto _ : state) {
    event.Invoke(1);
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(listeners.front()->sum);
}

void BM_Signals2TrackedInvoke(benchmark::State& state) {
  using Signal = boost::signals2::signal<void(int)>;
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::shared_ptr<Listener>> listeners;
  Signal signal;
  for (std::size_t i = 0; i < n; ++i) {
    listeners.push_back(std::make_shared<Listener>());
    Listener* l = listeners.back().get();
    signal.connect(Signal::slot_type(&Listener::On, l, boost::placeholders::_1)
                       .track_foreign(std::weak_ptr<Listener>(listeners.back())));
  }
  signal(1);
  long before = gAllocations.load();
  for (auto _ : state) {
    signal(1);
  }
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(listeners.front()->sum);
}

BENCHMARK(BM_WeakEventInvoke)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Signals2TrackedInvoke)->Arg(1)->Arg(10)->Arg(100);

// A widget's showing and hiding: it subscribes to four events through its
// storage, then clears the storage. Each event has other, long-lived
// listeners beside it.
void BM_WeakEventResubscribe(benchmark::State& state) {
  constexpr std::size_t kEvents = 4;
  std::vector<std::unique_ptr<CoreGame::WeakEventArgs1<int>>> events;
  std::vector<std::unique_ptr<Listener>> others;
  for (std::size_t i = 0; i < kEvents; ++i) {
    events.push_back(std::make_unique<CoreGame::WeakEventArgs1<int>>());
    others.push_back(std::make_unique<Listener>());
    events.back()->AddListener(others.back()->storage, {others.back().get(), &Listener::On});
  }
  Listener widget;
  auto cycle = [&] {
    for (auto& event : events)
      event->AddListener(widget.storage, {&widget, &Listener::On});
    widget.storage.Clear();
  };
  cycle();  // the first showing may grow the lists
  long before = gAllocations.load();
  for (auto _ : state)
    cycle();
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(widget.sum);
}

void BM_Signals2Resubscribe(benchmark::State& state) {
  using Signal = boost::signals2::signal<void(int)>;
  constexpr std::size_t kEvents = 4;
  std::vector<std::unique_ptr<Signal>> signals;
  std::vector<std::shared_ptr<Listener>> others;
  for (std::size_t i = 0; i < kEvents; ++i) {
    signals.push_back(std::make_unique<Signal>());
    others.push_back(std::make_shared<Listener>());
    signals.back()->connect(
        Signal::slot_type(&Listener::On, others.back().get(), boost::placeholders::_1)
            .track_foreign(std::weak_ptr<Listener>(others.back())));
  }
  auto widget = std::make_shared<Listener>();
  std::vector<boost::signals2::connection> connections;
  auto cycle = [&] {
    for (auto& signal : signals)
      connections.push_back(
          signal->connect(Signal::slot_type(&Listener::On, widget.get(), boost::placeholders::_1)
                              .track_foreign(std::weak_ptr<Listener>(widget))));
    for (auto& connection : connections)
      connection.disconnect();
    connections.clear();
  };
  cycle();
  long before = gAllocations.load();
  for (auto _ : state)
    cycle();
  ReportAllocations(state, before);
  benchmark::DoNotOptimize(widget->sum);
}

BENCHMARK(BM_WeakEventResubscribe);
BENCHMARK(BM_Signals2Resubscribe);

// Start-up: n listeners, made one after another, join one event that does
// not fire yet (the app-state events every behaviour joins). Time is for all
// n joins and the listeners' going.
void BM_WeakEventJoinMany(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<Listener> listeners(n);
  for (auto _ : state) {
    CoreGame::WeakEventArgs1<int> event;
    for (auto& listener : listeners)
      event.AddListener(listener.storage, {&listener, &Listener::On});
    benchmark::DoNotOptimize(event.DelegateCount());
    for (auto& listener : listeners)
      listener.storage.Clear();
  }
}

BENCHMARK(BM_WeakEventJoinMany)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

// Counting allocator for the "allocs" figure. GCC cannot see that our
// operator new is malloc underneath.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
