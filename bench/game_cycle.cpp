// Game cycle hot paths: one tick over 10,000 registered updatables (strong
// and weak tables) and over 10,000 spawned game components in a scene, a
// flush with nothing queued, and a flush of changed items grouped under
// owners.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/app/AppState_Lobby.h"
#include "core/app/SingletonRun.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/components/GameCycleManager.h"
#include "core/cycle/IGameCycleChangableItem.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/cycle/IGameCycleUpdatable.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LifeToken.h"

namespace {

using CoreGame::GameCycleManager;

// The strong, weak and empty-flush benchmarks all register this one type, so the gap between the
// strong and weak ticks comes from the cycle's tables and not from the work done in the objects.
class Updatable : public Engine::WeakReferenceable, public CoreGame::IGameCycleUpdatable {
 public:
  uint32_t GetGameCycleUniqueId() const override { return id; }
  void SetGameCycleUniqueId(uint32_t value) override { id = value; }
  // Handing the raised counter to DoNotOptimize keeps the write alive; without it the body could
  // be reduced and the tick would time less than a real call.
  void ExternalUpdate() override { benchmark::DoNotOptimize(++ticks); }
  uint32_t id = 0;
  uint64_t ticks = 0;
};

class Owner : public Engine::WeakReferenceable, public CoreGame::IGameCycleChangedObject {
 public:
  uint32_t GetGameCycleUniqueId() const override { return id; }
  void SetGameCycleUniqueId(uint32_t value) override { id = value; }
  void EmitChangeEvent() override { benchmark::DoNotOptimize(++events); }
  uint32_t id = 0;
  uint64_t events = 0;
};

// Found through the interface's default (a cross-cast to WeakReferenceable).
class Item : public Engine::WeakReferenceable, public CoreGame::IGameCycleChangableItem {
 public:
  // The item keeps a bare pointer, so its owner must outlive it. BM_FlushChanged declares owners
  // before items, and locals are destroyed in reverse, so the items go first.
  explicit Item(Owner* itemOwner) : owner(itemOwner) {}
  CoreGame::IGameCycleChangedObject* GameCicleParent() const override { return owner; }
  void EmitChangeEvent() override { benchmark::DoNotOptimize(++events); }
  void UpdateDisposing() override {}
  void Dispose() override {}
  Owner* owner;
  uint64_t events = 0;
};

// Hands its token over directly, as the evented containers do.
class FastItem : public Item {
 public:
  using Item::Item;
  // Running this type and Item at the same count shows what the default's cast costs per flush.
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }
};

void BM_TickStrong(benchmark::State& state) {
  // A cycle of its own, not GameCycleManager::Instance(), so objects registered by other
  // benchmarks in the process add nothing to this tick.
  auto cycle = std::make_unique<GameCycleManager>();
  std::vector<std::unique_ptr<Updatable>> updatables;
  for (int64_t i = 0; i < state.range(0); ++i) {
    updatables.push_back(std::make_unique<Updatable>());
    cycle->RegisterObject(*updatables.back());
    cycle->AddObjectToUpdate(*updatables.back());
  }
  // One tick before the timed loop, so work done only on the first tick is not averaged into the
  // result.
  cycle->FrameUpdate();
  for (auto _ : state)
    cycle->FrameUpdate();
  // Turns the time into a rate per updatable: 100 iterations over 10,000 objects count as
  // 1,000,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickStrong)->Arg(10000);

void BM_TickWeak(benchmark::State& state) {
  auto cycle = std::make_unique<GameCycleManager>();
  std::vector<std::unique_ptr<Updatable>> updatables;
  for (int64_t i = 0; i < state.range(0); ++i) {
    updatables.push_back(std::make_unique<Updatable>());
    cycle->RegisterObject(*updatables.back());
    // The only step that differs from BM_TickStrong; keep the rest of the two functions alike or
    // their times stop being comparable.
    cycle->AddObjectToUpdateWeak(*updatables.back());
  }
  cycle->FrameUpdate();
  for (auto _ : state)
    cycle->FrameUpdate();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickWeak)->Arg(10000);

// A lobby that reports its main part as loaded from the moment it is built. It is the registered
// instance exactly as long as it lives, so it has to stay in scope for all the ticks that rely on
// it.
class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

class Ticking : public CoreGame::GameBehaviour {
 public:
  uint64_t updates = 0;

 protected:
  void OnUpdate() override { benchmark::DoNotOptimize(++updates); }
};

// The cycle's part of a frame with 10,000 spawned components, each on its
// own scene object: the tick (start calls done) and the flush.
void BM_TickComponents(benchmark::State& state) {
  // The runtime is given the clock's address, so the clock is declared first and destroyed last.
  // Nothing here moves it forward.
  Engine::ManualClock clock;
  Engine::Runtime::Options options;
  options.clock = &clock;
  Engine::Runtime runtime(options);
  // Placed ahead of the lobby's registration and of the first use of the cycle below, so both fall
  // within the new run.
  CoreGame::SingletonRun::StartNewRun();
  LoadedLobby lobby;
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  for (int64_t i = 0; i < state.range(0); ++i) {
    CoreGame::BaseUtils::TryInitialize(scene.CreateObject("c").AddComponent<Ticking>());
  }
  // The components are never handed a cycle, so this benchmark ticks the shared instance where the
  // others build a private one.
  GameCycleManager& cycle = GameCycleManager::Instance();
  cycle.FrameUpdate();
  for (auto _ : state)
    cycle.FrameUpdate();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickComponents)->Arg(10000);

// The 10,000 updatables are there to expose a flush whose cost grows with what is registered; no
// changed item is ever added.
void BM_FlushNothingQueued(benchmark::State& state) {
  auto cycle = std::make_unique<GameCycleManager>();
  std::vector<std::unique_ptr<Updatable>> updatables;
  for (int i = 0; i < 10000; ++i) {
    updatables.push_back(std::make_unique<Updatable>());
    cycle->RegisterObject(*updatables.back());
    cycle->AddObjectToUpdate(*updatables.back());
  }
  cycle->FrameUpdate();
  for (auto _ : state)
    cycle->UpdateChanges();
}
BENCHMARK(BM_FlushNothingQueued);

// range(0) changed items spread over range(0) / 10 owners, all re-queued
// every iteration (the steady state of a model rebuild).
template <class ItemT>
void BM_FlushChanged(benchmark::State& state) {
  auto cycle = std::make_unique<GameCycleManager>();
  std::vector<std::unique_ptr<Owner>> owners;
  std::vector<std::unique_ptr<ItemT>> items;
  const int64_t count = state.range(0);
  // One owner per ten items: 1,000 items get 100 owners. The count must be at least 10, since the
  // modulo below needs one owner or more.
  for (int64_t o = 0; o < count / 10; ++o) {
    owners.push_back(std::make_unique<Owner>());
    cycle->RegisterObject(*owners.back());
  }
  // Items are dealt out in turn, so with 100 owners items 0, 100 and 200 share owner 0 while
  // neighbours in the queue have different owners. The flush therefore meets its groups scattered,
  // not already sorted.
  for (int64_t i = 0; i < count; ++i)
    items.push_back(std::make_unique<ItemT>(owners[static_cast<size_t>(i) % owners.size()].get()));
  for (auto _ : state) {
    // Queueing is inside the timed part: an iteration is count calls to AddChangedItem plus one
    // flush.
    for (auto& item : items)
      cycle->AddChangedItem(*item);
    cycle->UpdateChanges();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FlushChanged<FastItem>)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FlushChanged<Item>)->Arg(1000);

}  // namespace
