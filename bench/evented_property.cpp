// Evented property set plus flush over many owners, beside a Boost.Signals2
// property that fires at once (no deferral, no grouping) as a baseline.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

#include "core/components/GameCycleManager.h"
#include "core/cycle/IGameCycleChangedObject.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"

namespace {

using namespace CoreGame;

class Owner : public Engine::WeakReferenceable, public IGameCycleChangedObject {
 public:
  Owner() { GameCycleManager::Instance().RegisterObject(*this); }
  uint32_t GetGameCycleUniqueId() const override { return id_; }
  void SetGameCycleUniqueId(uint32_t id) override { id_ = id; }
  void EmitChangeEvent() override { ++ownerEvents; }
  // Spares the cycle the default's dynamic_cast to find the token.
  const Engine::LifeToken* GameCycleLifeToken() const override { return &GetLifeToken(); }
  int64_t ownerEvents = 0;

 private:
  uint32_t id_ = 0;
};

struct Model {
  explicit Model(int propertiesPerOwner) {
    for (int i = 0; i < propertiesPerOwner; ++i) {
      properties.push_back(std::make_unique<EventedProperty<Owner, int>>(0, &owner));
      properties.back()->ChangeEvent().AddListener(
          listener, [this](IEventedProperty<Owner, int>* p) { received += p->Value(); }, false);
    }
  }
  Owner owner;
  WeakCallbacksStorage listener;
  std::vector<std::unique_ptr<EventedProperty<Owner, int>>> properties;
  int64_t received = 0;
};

// Every owner's properties change once, then one flush delivers the owner
// events and the deferred property events.
void BM_EventedPropertySetAndFlush(benchmark::State& state) {
  const int owners = static_cast<int>(state.range(0));
  const int perOwner = static_cast<int>(state.range(1));
  std::vector<std::unique_ptr<Model>> models;
  for (int i = 0; i < owners; ++i)
    models.push_back(std::make_unique<Model>(perOwner));
  auto& cycle = GameCycleManager::Instance();
  cycle.UpdateChanges();
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (auto& model : models) {
      for (auto& property : model->properties)
        property->SetValue(value);
    }
    cycle.UpdateChanges();
  }
  benchmark::DoNotOptimize(models.front()->received);
  state.SetItemsProcessed(state.iterations() * owners * perOwner);
  state.counters["owners"] = owners;
}
BENCHMARK(BM_EventedPropertySetAndFlush)
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Unit(benchmark::kMicrosecond);

// The same sets with two changes per property before the flush: the second
// set finds the property already queued.
void BM_EventedPropertyDoubleSetAndFlush(benchmark::State& state) {
  const int owners = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Model>> models;
  for (int i = 0; i < owners; ++i)
    models.push_back(std::make_unique<Model>(1));
  auto& cycle = GameCycleManager::Instance();
  cycle.UpdateChanges();
  int value = 0;
  for (auto _ : state) {
    value += 2;
    for (auto& model : models) {
      model->properties[0]->SetValue(value - 1);
      model->properties[0]->SetValue(value);
    }
    cycle.UpdateChanges();
  }
  benchmark::DoNotOptimize(models.front()->received);
  state.SetItemsProcessed(state.iterations() * owners * 2);
}
BENCHMARK(BM_EventedPropertyDoubleSetAndFlush)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline: a value with a Boost.Signals2 signal fired inside the setter.
struct SignalProperty {
  int value = 0;
  boost::signals2::signal<void(int)> changed;
  void Set(int v) {
    if (v == value)
      return;
    value = v;
    changed(v);
  }
};

void BM_Signals2PropertySet(benchmark::State& state) {
  const int owners = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<SignalProperty>> properties;
  int64_t received = 0;
  for (int i = 0; i < owners; ++i) {
    properties.push_back(std::make_unique<SignalProperty>());
    properties.back()->changed.connect([&received](int v) { received += v; });
  }
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (auto& property : properties)
      property->Set(value);
  }
  benchmark::DoNotOptimize(received);
  state.SetItemsProcessed(state.iterations() * owners);
}
BENCHMARK(BM_Signals2PropertySet)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
