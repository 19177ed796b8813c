// One AI frame of a full restaurant: the customers' maximum of characters
// (30), each pursuing a goal through a running behaviour at one of a
// hundred interaction objects, and a pool of staff goals nobody here may
// take, offered to every character each frame. Beside it, a bare walk over
// the same registries (the floor). Counter: heap allocations per iteration.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events/WeakEvent.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/IBM_Behaviour.h"
#include "simulation/ai/IBM_Interaction.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr int kCharacters = BM_LevelManager::cMaxCustomersOnScene;
// Must be at least kCharacters + kPoolGoals: with 30 characters, their goals use objects 0 to 29
// and the pool goals 30 to 39. The remaining 60 are registered, but no goal here names them.
constexpr int kObjects = 100;
constexpr int kPoolGoals = 10;

// A use that lasts: the steady state of seated customers.
class Sitting : public IBM_Behaviour {
 public:
  // Never reports itself completed or broken off, so the behaviour gives a character no reason to
  // stop, and repeated frames measure the same state.
  bool IsCompleted() const override { return false; }
  bool IsBreaked() const override { return false; }
  std::string CurrentActionInfo() const override { return "Null"; }
  void Reset() override {}
  void Update(float deltaTime) override { elapsed += deltaTime; }
  float elapsed = 0.0f;
};

// Its state and availability are constants, so the seat itself turns no character down. Use
// allocates a new behaviour and passes ownership to the caller. The pointer to the owning object
// is not owned in return.
class Seat : public IBM_Interaction {
 public:
  explicit Seat(IBM_InteractionObject& owner) : object(&owner) {}
  IBM_InteractionObject* Object() const override { return object; }
  BM_InteractionState State() const override { return {eInteractionState::AvailableForUse, 0.0f}; }
  bool Enabled() const override { return true; }
  const std::string& UsePointName() const override { return name; }
  bool IsAvailableForUse(const std::string&, IBM_Character&) override { return true; }
  std::unique_ptr<IBM_Behaviour> Use(IBM_Character&, AITask&, bool) override {
    return std::make_unique<Sitting>();
  }
  const Engine::RefList<BM_ObjectProps>& AvailableProps() const override { return props; }
  IBM_InteractionObject* object;
  std::string name = "Seat";
  Engine::RefList<BM_ObjectProps> props;
};

// Supplies an identity, a scene node and the link to the character; the remaining operations do
// nothing or return a fixed answer. Node and character are plain pointers, so both must outlive
// any use made of them through the view.
class View : public Engine::WeakReferenceable, public IV_Character {
 public:
  View(std::string id, Engine::SceneObject& o, BM_CharacterInteractionObject& c)
      : uid(std::move(id)), node(&o), character(&c) {}
  // Answers the interface's request with the token of the WeakReferenceable base, so the view has
  // a single lifetime to watch.
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  const std::string& InstanceUid() const override { return uid; }
  const std::string& CharacterName() const override { return uid; }
  std::string SmallIconName() const override { return uid; }
  Engine::SceneObject& SceneNode() override { return *node; }
  IBM_Character* CharacterInteraction() override { return character; }
  void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>&,
               bool,
               ReadyCallback) override {}
  void SetFakeOrder(BM_Order_Fake&) override {}
  bool HudShowsOrderBubble() const override { return false; }
  void OnEnterArea() override {}
  void OnLeaveArea() override {}
  void Init(const std::string&,
            Engine::SceneObject&,
            const std::string&,
            const client_view_data::ViewData_Icons&) override {}
  void Enable() override {}
  void Disable() override {}
  void EnableControl() override {}
  void DisableControl() override {}
  bool IsLockedSpawnResource() const override { return false; }
  void SetIsLockedSpawnResource(bool) override {}
  CoreGame::IWeakEventArgs1<IV_Character*>& TaskTimeComeEvent() override { return taskTimeCome; }
  std::string uid;
  Engine::SceneObject* node;
  BM_CharacterInteractionObject* character;
  CoreGame::WeakEventArgs1<IV_Character*> taskTimeCome;
};

struct FullLevel {
  // Declared before the runtime, whose options take its address: members are built in this order
  // and destroyed in reverse, so the clock outlasts the runtime.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 30.0f}};
  BM_LevelManager* level = nullptr;
  std::vector<BM_InteractionObject*> objects;
  std::vector<BM_CharacterInteractionObject*> characters;
  std::vector<std::unique_ptr<View>> views;

  FullLevel() {
    auto& scene = runtime.Scenes().ActiveScene();
    level = &scene.CreateObject("level").AddComponent<BM_LevelManager>();
    for (int i = 0; i < kObjects; ++i) {
      auto& object = scene.CreateObject("table").AddComponent<BM_InteractionObject>();
      object.typeId = "Table";
      object.AddInteraction(std::make_unique<Seat>(object));
      level->RegistryInteractionObject(object);
      objects.push_back(&object);
    }
    for (int i = 0; i < kCharacters; ++i) {
      auto& o = scene.CreateObject("customer");
      auto& character = o.AddComponent<BM_CharacterInteractionObject>();
      // Init has to come before the view is made, because the view copies its uid from the
      // character.
      character.Init("c" + std::to_string(i));
      views.push_back(std::make_unique<View>(character.CharacterInstanceUid(), o, character));
      // The level receives a reference to the view itself. Holding views through unique_ptr keeps
      // that address valid when the vector grows.
      level->RegistryCharacter(*views.back());
      BM_Goal::Tasks tasks;
      // Character i gets object i, so no two characters compete for a seat.
      tasks.push_back(std::make_unique<GameModels::Base::Level::AI::Tasks::BM_AskForOrderTask>(
          "MakeOrder", objects[static_cast<std::size_t>(i)]));
      character.AddGoal(std::make_shared<BM_Goal>(eSource::FreeWill, ePriority::Low,
                                                  std::move(tasks), eRole::None));
      characters.push_back(&character);
    }
    for (int i = 0; i < kPoolGoals; ++i) {
      BM_Goal::Tasks tasks;
      tasks.push_back(std::make_unique<GameModels::Base::Level::AI::Tasks::BM_AskForOrderTask>(
          "StartProduction", objects[static_cast<std::size_t>(kCharacters + i)]));
      // These goals ask for the Cook role, which no character is given here. They therefore stay
      // in the pool, and the cost of offering them recurs with each frame.
      level->AddPoolGoal(std::make_shared<BM_Goal>(eSource::FreeWill, ePriority::Low,
                                                   std::move(tasks), eRole::Cook));
    }
    Frame();  // everyone sits down
  }

  // The level's steps run first, then each character updates its behaviour before its goals. The
  // steps are called directly and the runtime is not ticked, so the engine's own frame work is not
  // measured.
  void Frame() {
    level->OrdersCompleteProcess();
    level->UpdateGoals();
    for (BM_CharacterInteractionObject* c : characters) {
      c->UpdateBehaviour(1.0f / 30.0f);
      c->UpdateGoals();
    }
  }
};

void BM_AiFrame_FullLevel(benchmark::State& state) {
  FullLevel full;
  // Created after FullLevel, so the allocations of the setup and its first frame are not counted.
  CoreGameTest::ScopedAllocationCounter allocs;
  for (auto _ : state)
    full.Frame();
  // kAvgIterations divides the total by the iteration count: 600 allocations over 200 iterations
  // show as 3.
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AiFrame_FullLevel);

// The same registries walked with one read each: pool goals against every
// character, then every character's goal and behaviour.
void BM_AiFrame_BareWalkFloor(benchmark::State& state) {
  // The constructor has already run one frame, so the walk starts from the same state as the full
  // benchmark.
  FullLevel full;
  CoreGameTest::ScopedAllocationCounter allocs;
  for (auto _ : state) {
    for (const auto& goal : full.level->Goals())
      for (const auto& view : full.views) {
        // The roles are read only when the goal has no owner, as the first test decides otherwise.
        // Ten pool goals against 30 views make 300 such checks per iteration.
        bool busy = goal->HasOwner() || view->character->roles.empty();
        benchmark::DoNotOptimize(busy);
      }
    for (BM_CharacterInteractionObject* c : full.characters) {
      benchmark::DoNotOptimize(c->CurrentGoal());
      benchmark::DoNotOptimize(c->CurrentBehaviour());
    }
  }
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AiFrame_BareWalkFloor);

}  // namespace
