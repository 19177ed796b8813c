// The order screen opening with four portions beside showing the same
// template bare (the floor). Opening: the screen's content instantiated
// from its template, mounted with a visitor's task of four dishes (each row
// loaded from its template and drawn, the rewards, the order kind, the
// layout rebuilt), one engine frame run while it shows (the layouts its
// opening queued rebuilt, as the next frame does for a player), then taken
// down. The floor instantiates the same content, runs the same frame and
// takes it down: it leaves out the mount and the layout of what the mount
// adds. Heap allocations are counted per opening for both.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pdata/pdata_game_base.pb.h"

#include "core/app/AppState_Lobby.h"
#include "core/components/BaseUtils.h"
#include "core/properties/UpdatablesStorage.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/SceneManager.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/IV_EnvManager.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/support/CountingAllocator.h"
#include "view/ui/UiComponents.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/shell/UI_Manager.h"

#ifndef GAME_SOURCE_DIR
#error "the cooking benchmark reads the shipped templates"
#endif

namespace {

constexpr const char* kScreen = "Prefabs/UI/Screens/Content/UI_OrderScreeen";

// Stands in for the running lobby state: it enters itself as the instance on construction and
// leaves on destruction, so it must outlive whatever looks the lobby up.
class Lobby final : public CoreGame::AppState_Lobby, public Engine::WeakReferenceable {
 public:
  Lobby() { RegisterInstance(*this, GetLifeToken()); }
  ~Lobby() override {
    // The token dies first, while the object is still whole; base class destructors run only after
    // this body.
    KillLifeToken();
    UnregisterInstance(*this);
  }
  // Both loading questions answer yes from the start, so nothing that asks them has to wait for a
  // load that is not run here.
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

// Dough and tomato are on hand; nothing else is placed.
class Kitchen final : public GameModels::IV_EnvManager {
 public:
  Kitchen() {
    for (const char* token : {"dough", "tomato"}) {
      auto& type = owned.emplace_back(std::make_unique<config_game::EnvObjType>());
      type->mutable_prod()->set_storedtokentypeid(token);
      prods.push_back(type.get());
    }
    // Set last, once the list is filled, so whoever reaches the instance finds both ingredients;
    // the destructor clears it so that no pointer to a dead kitchen stays behind.
    SetInstance(this);
  }
  ~Kitchen() override { SetInstance(nullptr); }
  std::vector<const config_game::EnvObjType*> GetAllProdConfigs() const override { return prods; }
  bool HasSpiceStorage() const override { return false; }
  CoreGame::IWeakEventArgs0& EnvObjectsBatchChangedEvent() override { return changed; }

 private:
  CoreGame::WeakEventArgs0 changed;
  // Owns the configs that prods points to. Each sits in its own heap block, so growing this vector
  // moves the owners but leaves the raw pointers valid.
  std::vector<std::unique_ptr<config_game::EnvObjType>> owned;
  std::vector<const config_game::EnvObjType*> prods;
};

struct OrderRun {
  CoreGameTest::CoreTestRuntime rt{std::filesystem::path(GAME_SOURCE_DIR) / "content" /
                                   "resources"};
  Lobby lobby;
  Kitchen kitchen;
  std::shared_ptr<const Engine::Template> screen;
  GameModels::Base::Tasks::BM_Task* task = nullptr;

  OrderRun() {
    rt.Clock().SetUtcNowMs(ModelTest::kNowMs);
    // The storage is static and the benchmark library may call a benchmark function several times,
    // each building a new OrderRun; clearing here and in the destructor keeps one run's entries
    // out of the next.
    CoreGame::UpdatablesStorage::Dispose();
    CoreGame::Requests::Requester::CreateInstance();
    CoreGame::RegisterUiComponents();
    ModelTest::ModelConfigs configs = ModelTest::ModelConfigs::Minimal();
    const char* dishes[] = {"pizza", "pizza_cheese", "pizza_ham", "pizza_olive"};
    for (const char* token : {"dough", "tomato", "olive"}) {
      configs.AddToken(token, config_game::TokenGroupID_Ingredient);
      configs.tokensView.emplace_back(token, client_view_data::ViewData_Token());
    }
    configs.tokensView.emplace_back("gold", client_view_data::ViewData_Token())
        .second.set_textsymbol("coin");
    uint32_t id = 1;
    for (const char* dish : dishes) {
      configs.AddRecipe(id, dish, {"dough", "tomato"}).set_cookingtime(60);
      // The dish views are found by key, since only ingredients and gold were added above; a dish
      // without an entry would simply go without name, icon and group.
      for (auto& [key, view] : configs.tokensView)
        if (key == dish) {
          view.set_textname(std::string("token_") + dish + "_name");
          view.mutable_iconsdata()->set_small_icon("icon_pizza");
          view.add_specificgroupstype(client_view_data::ViewData_Token::Prod_Pizza);
        }
      config_game::ExchangeType& exchange = configs.exchanges.emplace_back();
      // Recipe and exchange of a dish share the id, which then moves on: pizza gets 1, pizza_olive
      // 4.
      exchange.set_exchangetypeid(id++);
      exchange.set_paytokentypeid(dish);
      exchange.set_resulttokentypeid("gold");
      exchange.set_resulttokencount(1000);
    }
    // Counts on pizza_olive, the last dish of the loop, being the last recipe; olive is the
    // ingredient Kitchen does not list.
    configs.recipes.back().add_tokentypeids("olive");  // one row that cannot be cooked
    client_view_data::ViewDataPrefabsCollection prefabs;
    prefabs.mutable_prefabs_global()->set_prefab_ui_order_sub_task(
        "Prefabs/UI/Cooking/UI_OrderSubTask");
    configs.prefabs = prefabs;
    // The configs must be complete by now: the model root is created right after and the document
    // is applied against them.
    ModelTest::LoadConfigs(configs);
    GameModels::GameModelsRoot::CreateInstance();
    pdata::PDataGameBase doc;
    pdata::TaskProgressEntry& entry =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 5);
    entry.set_isaccepted(true);
    // One sub-task of the order type carries all four portions, two of each dish, so eight pizzas
    // are asked for.
    pdata::SubTaskProgressEntry* order = entry.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    for (const char* dish : dishes) {
      auto* portion = order->mutable_order()->add_ordertasks();
      portion->set_resulttokentypeid(dish);
      portion->set_requiredcount(2);
    }
    // One model update made by hand, in the order of a frame: the document is applied between
    // PreProcess and Process, and PostUpdate closes it. The task can be looked up only after this.
    CoreGame::UpdatablesStorage::PreProcess();
    GameModels::GameModelsRoot::Instance()->UpdateData(&doc);
    CoreGame::UpdatablesStorage::Process();
    CoreGame::UpdatablesStorage::PostProcess();
    GameModels::GameModelsRoot::Instance()->PostUpdate();
    // Borrowed from the model, which owns it; valid until DestroyInstance in the destructor. The
    // two names must match those given to AddTask, and front() needs that one task to exist.
    task = GameModels::GameModelsRoot::BaseRoot()
               .Tasks()
               .FindTasksEntry("Visitors", "Regular")
               .EntryTasks()
               .Elements()
               .front()
               .get();
    CoreGame::BaseUtils::TryInitialize(
        rt.Scenes().ActiveScene().CreateObject("ui").AddComponent<CoreGame::UI_Manager>());
    // Loaded once and held here, so loading the screen's template stays out of the timed and
    // counted openings.
    screen = Engine::Resources::Current()->LoadTemplate(kScreen);
  }
  ~OrderRun() {
    // Runs before the members are destroyed, so the model goes down while kitchen, lobby and
    // runtime are still there.
    GameModels::GameModelsRoot::DestroyInstance();
    CoreGame::UpdatablesStorage::Dispose();
  }

  // The caller has to destroy the returned object before the next opening, or screens would pile
  // up in the scene and each frame would cost more.
  Engine::SceneObject& Show() {
    return CoreGame::BaseUtils::InstantiateWithInitialize(screen->Root(), nullptr);
  }
};

// Call it after the loop, when the iteration count is final: 1200 allocations over 3 openings give
// 400.
void Report(benchmark::State& state, size_t allocations) {
  state.counters["allocs_per_open"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_OrderScreenBare_Floor(benchmark::State& state) {
  OrderRun run;
  size_t allocations = 0;
  for (auto _ : state) {
    // A new counter for each opening, read after the teardown, so allocations made while
    // destroying count too.
    CoreGameTest::ScopedAllocationCounter counter;
    Engine::SceneObject& shown = run.Show();
    benchmark::DoNotOptimize(&shown);
    run.rt.Frame();
    // Destroyed at once rather than left to a later frame, so the teardown falls within the same
    // iteration's time and count.
    Engine::DestroyImmediate(&shown);
    allocations += counter.Count();
  }
  Report(state, allocations);
}
BENCHMARK(BM_OrderScreenBare_Floor);

void BM_OrderScreenOpen_FourPortions(benchmark::State& state) {
  // The same setup as the floor, model and task included, so the two loops differ only in fetching
  // and mounting the content.
  OrderRun run;
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    Engine::SceneObject& shown = run.Show();
    // The template's root must carry this component, as the pointer is used directly.
    auto* content = shown.GetComponent<CoreGame::UI_OrderScreeen>();
    // Every iteration mounts the same model task into a newly instantiated screen, so no rows are
    // left from the opening before.
    content->MountData(*run.task);
    benchmark::DoNotOptimize(content->SubTaskViews().data());
    run.rt.Frame();
    Engine::DestroyImmediate(&shown);
    allocations += counter.Count();
  }
  // The document's single order sub-task must come out of the model as four elements, one per
  // portion; otherwise the result is marked as an error. Checked outside the loop, it adds nothing
  // to the measurement.
  if (run.task->SubTasksProgress().Elements().size() != 4u)
    state.SkipWithError("the task has not four portions");
  Report(state, allocations);
}
BENCHMARK(BM_OrderScreenOpen_FourPortions);

}  // namespace
