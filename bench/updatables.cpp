// The model's data pass over an updatable dictionary of 1,000 children:
// PreProcess, update from 1,000 data entries, Process, PostProcess, then the
// game cycle's flush of the changes it made. Beside it, the same update
// written by hand over a std::map, the floor that the framework adds to.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/components/GameCycleManager.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatablesStorage.h"

namespace {

using namespace CoreGame;

struct Entry {
  uint32_t id = 0;
  int32_t amount = 0;
};

class Item : public UpdatableObject, public IUpdatableObject<const Entry*> {
 public:
  bool IsValidData(const Entry* const& data) override { return data->id != 0; }
  void UpdateData(const Entry* const& data) override { Amount.SetValue(data->amount); }
  bool Reset() override {
    Amount.SetValue(0);
    return false;
  }
  EventedProperty<Item, int32_t> Amount{0, this};
};

class Inventory : public UpdatableObject {
 public:
  UpdatableDictionary<Inventory, uint32_t, std::shared_ptr<Item>> Items{this};
};

constexpr int kEntries = 1000;

std::vector<Entry> MakeEntries(uint32_t firstId) {
  std::vector<Entry> entries(kEntries);
  for (int i = 0; i < kEntries; ++i)
    entries[size_t(i)] = Entry{firstId + uint32_t(i), i};
  return entries;
}

std::vector<const Entry*> Pointers(const std::vector<Entry>& entries) {
  std::vector<const Entry*> out;
  for (const Entry& e : entries)
    out.push_back(&e);
  return out;
}

void RunPass(Inventory& inventory, const std::vector<const Entry*>& data) {
  UpdatablesStorage::PreProcess();
  inventory.Items.UpdateData(
      data, [](const Entry* e) { return e->id; },
      [](const Entry*) { return std::make_shared<Item>(); });
  UpdatablesStorage::Process();
  UpdatablesStorage::PostProcess();
  GameCycleManager::Instance().UpdateChanges();
}

// Every entry present and changed: 1,000 in-place updates, 1,000 deferred events.
void BM_DictionaryPass_1000_AllChanged(benchmark::State& state) {
  UpdatablesStorage::Dispose();
  {
    Inventory inventory;
    std::vector<Entry> entries = MakeEntries(1);
    auto data = Pointers(entries);
    RunPass(inventory, data);
    int32_t round = 0;
    for (auto _ : state) {
      ++round;
      for (Entry& e : entries)
        e.amount = round;
      RunPass(inventory, data);
    }
    benchmark::DoNotOptimize(inventory.Items.Elements().size());
    state.SetItemsProcessed(state.iterations() * kEntries);
  }
  UpdatablesStorage::Dispose();
}
BENCHMARK(BM_DictionaryPass_1000_AllChanged);

// Every entry present, nothing changed: the cost of matching alone.
void BM_DictionaryPass_1000_Unchanged(benchmark::State& state) {
  UpdatablesStorage::Dispose();
  {
    Inventory inventory;
    std::vector<Entry> entries = MakeEntries(1);
    auto data = Pointers(entries);
    RunPass(inventory, data);
    for (auto _ : state)
      RunPass(inventory, data);
    state.SetItemsProcessed(state.iterations() * kEntries);
  }
  UpdatablesStorage::Dispose();
}
BENCHMARK(BM_DictionaryPass_1000_Unchanged);

// A tenth of the entries replaced each pass: 100 resets and removals (with
// disposal after the flush), 100 children made by the factory.
void BM_DictionaryPass_1000_TenthReplaced(benchmark::State& state) {
  UpdatablesStorage::Dispose();
  {
    Inventory inventory;
    std::vector<Entry> entries = MakeEntries(1);
    auto data = Pointers(entries);
    RunPass(inventory, data);
    uint32_t nextId = kEntries + 1;
    size_t slot = 0;
    for (auto _ : state) {
      for (int i = 0; i < kEntries / 10; ++i) {
        entries[slot].id = nextId++;
        slot = (slot + 1) % entries.size();
      }
      RunPass(inventory, data);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
  }
  UpdatablesStorage::Dispose();
}
BENCHMARK(BM_DictionaryPass_1000_TenthReplaced);

// The floor: the same matching and value update by hand, no events, no
// leftovers, no flush.
void BM_HandWrittenMapUpdate_1000(benchmark::State& state) {
  struct Plain {
    int32_t amount = 0;
  };
  std::map<uint32_t, std::unique_ptr<Plain>> items;
  std::vector<Entry> entries = MakeEntries(1);
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (const Entry& e : entries) {
      auto& slot = items[e.id];
      if (!slot)
        slot = std::make_unique<Plain>();
      slot->amount = round;
    }
    benchmark::DoNotOptimize(items.size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_HandWrittenMapUpdate_1000);

}  // namespace
