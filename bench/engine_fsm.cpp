// State machines beside their floors: an event into and out of a state of
// five stock actions (five entries, five exits) beside a bare chain of the
// same ten virtual calls doing the same work (read the literals, write the
// variables, compare, mark finished), and a steady runtime frame with ten
// machines, each in a state with an updating action, beside the empty
// runtime frame. Allocations are counted per iteration.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Engine::Fsm::Variable;
using Engine::Fsm::VariableInfo;
using Engine::Fsm::VariableKind;

// The same step goes into the runtime's options and into every Step call, so the frames measured
// here all advance by one equal amount.
constexpr float kDelta = 1.0f / 60.0f;

constexpr const char* kFiveActions = R"({ "bench": {
  "variables": { "B": { "$type": "Fsm.Bool, Fsm" }, "I": { "$type": "Fsm.Int, Fsm" },
                 "F": { "$type": "Fsm.Float, Fsm" } },
  "states": [
    { "name": "Idle", "transitions": [ { "event": "in", "to": "Busy" } ] },
    { "name": "Busy", "actions": [
        { "$type": "Fsm.SetBool, Fsm", "variable": { "var": "B" }, "value": { "value": true } },
        { "$type": "Fsm.SetInt, Fsm", "variable": { "var": "I" }, "value": { "value": 3 } },
        { "$type": "Fsm.SetFloat, Fsm", "variable": { "var": "F" }, "value": { "value": 0.5 } },
        { "$type": "Fsm.IntCompare, Fsm", "integer1": { "var": "I" }, "integer2": { "value": 3 } },
        { "$type": "Fsm.BoolTest, Fsm", "value": { "var": "B" } } ],
      "transitions": [ { "event": "out", "to": "Idle" } ] } ] } })";

// The runtime is handed the clock's address, so the clock must stay declared first: it is then
// built before the runtime and destroyed after it.
struct Host {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, kDelta}};
};

void BM_EventThroughFiveStockActions(benchmark::State& state) {
  Host host;
  auto doc = host.runtime.Machines().Parse("bench/five", kFiveActions);
  auto& object = host.runtime.Scenes().ActiveScene().CreateObject("m");
  auto& machine = object.AddComponent<Engine::Fsm::StateMachine>();
  machine.SetDocument(doc);
  // The machine is expected in Idle only after a frame has run; the check below stops the
  // benchmark if it is not, since the events would then measure something else.
  host.runtime.Step(kDelta);
  if (machine.CurrentStateName() != "Idle") {
    state.SkipWithError("the machine did not start");
    return;
  }
  // Counting starts here so that parsing, creating the object and the first frame stay out of the
  // figure.
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state) {
    // The two events bring the machine back to Idle, so each iteration starts from the same state.
    // No frame is stepped in the loop: only what SendEvent itself does is timed.
    machine.SendEvent("in");
    machine.SendEvent("out");
  }
  state.counters["allocs_per_event_pair"] = benchmark::Counter(
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
  // Within the document only Busy's first action writes B, so a true value shows that Busy was
  // entered at least once.
  if (!machine.Variables().FindBool("B").Get())
    state.SkipWithError("the actions did not run");
}
BENCHMARK(BM_EventThroughFiveStockActions);

// The floor: the same ten calls through a vtable, each doing the work of its
// stock action: parameters read as a bound variable or a literal, outputs
// written through their binding, and "finished" told to the owner, which
// counts it (a call, as a stock action's Finish is).
struct FloorOwner {
  // Kept out of line so the compiler cannot fold the call into Enter. The flag makes a repeated
  // call for the same action count once.
  [[gnu::noinline]] void Finished(bool& flag) {
    if (!flag) {
      flag = true;
      ++finished;
    }
  }
  size_t finished = 0;
};

// The owner is borrowed and must be set before Enter, which uses it unchecked. Exit is empty but
// still virtual, so that leaving costs a call per action.
struct FloorAction {
  virtual ~FloorAction() = default;
  virtual void Enter() = 0;
  virtual void Exit() {}
  FloorOwner* owner = nullptr;
  bool finished = false;
};

// A null binding selects the literal. Any type other than bool and int32_t is read through
// GetFloat.
template <class T>
T Read(const Variable* bound, T literal) {
  if (bound == nullptr)
    return literal;
  if constexpr (std::is_same_v<T, bool>)
    return bound->GetBool();
  else if constexpr (std::is_same_v<T, int32_t>)
    return bound->GetInt();
  else
    return bound->GetFloat();
}

template <class T>
struct FloorSet final : FloorAction {
  FloorSet(Variable& v, T literal) : target(&v), value(literal) {}
  void Enter() override {
    const T v = Read<T>(source, value);
    if (target != nullptr) {
      if constexpr (std::is_same_v<T, bool>)
        target->SetBool(v);
      else if constexpr (std::is_same_v<T, int32_t>)
        target->SetInt(v);
      else
        target->SetFloat(v);
    }
    owner->Finished(finished);
  }
  Variable* target;
  // Stays null here, so Read returns the literal, but the test for a binding is still paid for.
  const Variable* source = nullptr;
  T value;
};

struct FloorIntCompare final : FloorAction {
  explicit FloorIntCompare(Variable& v) : a(&v) {}
  void Enter() override {
    // FloorSet has already written 3 to this variable, so x and y are both 3 and the result is 0.
    const int32_t x = Read<int32_t>(a, 0);
    const int32_t y = Read<int32_t>(nullptr, 3);
    benchmark::DoNotOptimize(x == y ? 0 : (x < y ? 1 : 2));
    owner->Finished(finished);
  }
  Variable* a;
};

struct FloorBoolTest final : FloorAction {
  explicit FloorBoolTest(Variable& v) : a(&v) {}
  void Enter() override {
    benchmark::DoNotOptimize(Read<bool>(a, false));
    owner->Finished(finished);
  }
  Variable* a;
};

void BM_TenVirtualCalls_Floor(benchmark::State& state) {
  VariableInfo b, i, f;
  b.kind = VariableKind::Bool;
  i.kind = VariableKind::Int;
  f.kind = VariableKind::Float;
  // The actions keep raw pointers to these variables, which therefore have to outlive them.
  Variable vb(b), vi(i), vf(f);
  std::vector<std::unique_ptr<FloorAction>> actions;
  actions.push_back(std::make_unique<FloorSet<bool>>(vb, true));
  actions.push_back(std::make_unique<FloorSet<int32_t>>(vi, 3));
  actions.push_back(std::make_unique<FloorSet<float>>(vf, 0.5f));
  actions.push_back(std::make_unique<FloorIntCompare>(vi));
  actions.push_back(std::make_unique<FloorBoolTest>(vb));
  FloorOwner owner;
  for (auto& a : actions)
    a->owner = &owner;
  // Lets the array's address escape, so that ClobberMemory in the loop obliges the compiler to
  // carry out the writes reachable through it.
  benchmark::DoNotOptimize(actions.data());
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state) {
    for (auto& a : actions) {
      // Without this reset, Finished would skip its increment from the second iteration on.
      a->finished = false;
      a->Enter();
    }
    for (auto& a : actions)
      a->Exit();
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_event_pair"] = benchmark::Counter(
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TenVirtualCalls_Floor);

constexpr const char* kUpdating = R"({ "steady": { "states": [
  { "name": "Waiting", "actions": [ { "$type": "Fsm.Wait, Fsm", "time": { "value": 1000000 } } ] } ] } })";

// With zero machines the document is still parsed, and the running count has to be 0, so both
// benchmarks take the same path.
void Frames(benchmark::State& state, int machines) {
  Host host;
  auto doc = host.runtime.Machines().Parse("bench/steady", kUpdating);
  for (int m = 0; m < machines; ++m) {
    auto& object = host.runtime.Scenes().ActiveScene().CreateObject("m" + std::to_string(m));
    object.AddComponent<Engine::Fsm::StateMachine>().SetDocument(doc);
  }
  // These frames let the machines start before the check and keep first-frame work out of the
  // timing.
  for (int warm = 0; warm < 3; ++warm)
    host.runtime.Step(kDelta);
  if (host.runtime.Machines().RunningCount() != static_cast<size_t>(machines)) {
    state.SkipWithError("the machines did not start");
    return;
  }
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state)
    host.runtime.Step(kDelta);
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                          static_cast<double>(state.iterations()));
  state.counters["machines"] = machines;
}

void BM_RuntimeFrame_Empty(benchmark::State& state) {
  Frames(state, 0);
}
BENCHMARK(BM_RuntimeFrame_Empty);

// The difference from the empty frame, divided by ten, is the cost of one machine: 7 us against 2
// us would mean 0.5 us each.
void BM_RuntimeFrame_TenUpdatingMachines(benchmark::State& state) {
  Frames(state, 10);
}
BENCHMARK(BM_RuntimeFrame_TenUpdatingMachines);

}  // namespace
