// The cook's hand on the road it runs on.
//
// A slot change: the model pass that changes a hand slot with the hand
// redrawing after it (result recipes, hand-state tag, the item row), and
// the same pass with nobody listening; the hand's own cost is the
// difference. Beside that difference the floor: the bare compare of the
// sorted hand with each recipe's sorted ingredients, the least the hand's
// look-up must do, which leaves out the tag, the item row and the model
// pass itself. The sample's recipes (a margherita of dough, tomato and
// cheese, a garlic bread of dough); the hand follows a margherita order and
// alternates between one and two ingredients held. Allocations are counted
// per change.
//
// A steady frame: the hand shown with its order while the oven counts a
// dish down; allocations are counted per frame.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pdata/inventory.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/components/BaseUtils.h"
#include "core/components/GameCycleManager.h"
#include "core/properties/UpdatablesStorage.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/UiComponents.h"
#include "view/ui/cooking/UI_HandWidget.h"

#ifndef GAME_SOURCE_DIR
#error "the hand bench reads the shipped hand templates"
#endif

namespace {

using CoreGame::UI_HandWidget;

using ModelTest::kNow;
using ModelTest::kNowMs;

struct HandRun {
  CoreGameTest::CoreTestRuntime rt{std::filesystem::path(GAME_SOURCE_DIR) / "content" /
                                   "resources"};
  UiTest::UiTestLobby lobby;
  ModelTest::ModelConfigs configs = ModelTest::ModelConfigs::Minimal();
  pdata::PDataGameBase doc;
  UI_HandWidget* hand = nullptr;
  GameModels::BM_InvTokenPackage* package = nullptr;
  std::vector<pdata::HandEntry> entries;
  CoreGame::WeakCallbacksStorage listener;
  size_t changes = 0;

  explicit HandRun(bool withHand, bool cooking = false) {
    rt.Clock().SetUtcNowMs(kNowMs);
    CoreGame::UpdatablesStorage::Dispose();
    CoreGame::Requests::Requester::CreateInstance();
    CoreGame::RegisterUiComponents();
    for (const char* id : {"dough", "tomato", "cheese"}) {
      configs.AddToken(id, config_game::TokenGroupID_Ingredient);
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
      // The shipped icon names, so no look-up misses (a miss is logged).
      configs.tokensView.back().second.mutable_iconsdata()->set_small_icon(std::string("icon_") +
                                                                           id);
    }
    configs.AddRecipe(1, "pizza_margherita", {"dough", "tomato", "cheese"});
    configs.AddRecipe(2, "garlic_bread", {"dough"});
    // The hand's portion card names the dish's kind.
    for (auto& [id, view] : configs.tokensView)
      if (id == "pizza_margherita" || id == "garlic_bread")
        view.add_specificgroupstype(client_view_data::ViewData_Token::Prod_Pizza);
    client_view_data::ViewDataPrefabsCollection prefabs;
    prefabs.mutable_prefabs_global()->set_prefab_hand_content_item("Prefabs/UI/Hand/UI_HandItem");
    configs.prefabs = prefabs;
    ModelTest::LoadConfigs(configs);
    GameModels::GameModelsRoot::CreateInstance();
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 7);
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid("pizza_margherita");
    portion->set_requiredcount(2);
    if (cooking) {
      pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
      item->set_id(1);
      item->mutable_base()->set_taskinvid(7);
      item->mutable_base()->set_ordersubtaskid(0);
      item->mutable_base()->set_grouptypeid("Visitors");
      item->mutable_base()->set_groupentrytypeid("Regular");
      item->set_recipetypeid(1);
      item->set_starttime(kNow - 1);
      item->set_finishtime(kNow + 100'000);
    }
    Apply();
    package = GameModels::GameModelsRoot::BaseRoot().Inventory().TokenPackage().Value().get();
    for (const auto& held : {std::vector<std::string>{"dough"}, {"dough", "tomato"}}) {
      pdata::HandEntry& entry = entries.emplace_back();
      for (const std::string& token : held)
        entry.add_items()->set_tokentypeid(token);
    }
    if (withHand) {
      auto source = Engine::Resources::Current()->LoadTemplate(
          "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_Hand");
      Engine::SceneObject& root =
          CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
      hand = root.GetComponent<UI_HandWidget>();
      hand->Init(CoreGame::eWidgetType::Hand);
      hand->EnableWidget();
      auto& tasks = GameModels::GameModelsRoot::BaseRoot()
                        .Tasks()
                        .FindTasksEntry("Visitors", "Regular")
                        .EntryTasks()
                        .Elements();
      auto& first = *tasks.front();
      auto& subTask = first.FindSubTask<GameModels::BM_SubTask_Order>();
      hand->SetOrderToHand(subTask, *subTask.TryFindAnyNotCompletelyCookedPortion(), first);
      hand->ChangedEvent().AddListener(listener, [this]() { ++changes; });
    }
    // Warm both hands once so the first measured change meets kept buffers.
    for (size_t i = 0; i < entries.size(); ++i)
      Hold(i);
    if (hand != nullptr && (!hand->IsWidgetActive() || !hand->ItemsView().at(0)->IsReal()))
      throw std::runtime_error("the hand does not follow its order");
    rt.Runtime().Step(0.016f);
    while (CoreGame::Requests::Requester::Instance()->PopNextRequest()) {
    }
  }
  ~HandRun() {
    GameModels::GameModelsRoot::DestroyInstance();
    CoreGame::UpdatablesStorage::Dispose();
  }
  // The model pass with hand `i` (mod the entries) in the document.
  void Hold(size_t i) {
    doc.mutable_hand()->mutable_items()->CopyFrom(entries[i % entries.size()].items());
    Apply();
  }
  void Apply() {
    CoreGame::UpdatablesStorage::PreProcess();
    GameModels::GameModelsRoot::Instance()->UpdateData(&doc);
    CoreGame::UpdatablesStorage::Process();
    CoreGame::UpdatablesStorage::PostProcess();
    GameModels::GameModelsRoot::Instance()->PostUpdate();
    CoreGame::GameCycleManager::Instance().UpdateChanges();
  }
};

void Report(benchmark::State& state, size_t allocations, const char* name) {
  state.counters[name] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// One model pass a slot change, alternating the run's hands (with the hand
// shown, the pass's slot events run its UpdateView); the allocations
// counted per change.
void SlotChanges(benchmark::State& state, HandRun& run) {
  size_t allocations = 0;
  size_t change = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    run.Hold(change++);
    allocations += counter.Count();
  }
  Report(state, allocations, "allocs_per_change");
}

// The pass with nobody listening: what the slot change costs without the hand.
void BM_HandSlotChange_ModelPassOnly(benchmark::State& state) {
  HandRun run(false);
  SlotChanges(state, run);
}
BENCHMARK(BM_HandSlotChange_ModelPassOnly);

// The floor of the hand's own work: the two hands' sorted items, held as
// the model holds them, compared with each recipe's sorted ingredients.
void BM_HandSlotChange_Floor(benchmark::State& state) {
  HandRun run(false);
  const auto& recipes = GameModels::GameModelsRoot::BaseRoot().Productions();
  std::vector<const std::vector<std::string>*> lists;
  for (const char* result : {"pizza_margherita", "garlic_bread"})
    if (GameModels::BM_Recipe* recipe = recipes.TryFindRecipeByResult(result))
      lists.push_back(&recipe->SortedIngridients());
  std::vector<std::vector<std::string>> hands;
  for (size_t i = 0; i < run.entries.size(); ++i) {
    run.Hold(i);
    hands.push_back(run.package->SortedPreparedTokens());
  }
  size_t allocations = 0;
  size_t change = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    const std::vector<std::string>& held = hands[change++ % hands.size()];
    benchmark::DoNotOptimize(held.data());
    int equal = 0;
    for (const std::vector<std::string>* list : lists)
      equal += *list == held ? 1 : 0;
    benchmark::DoNotOptimize(equal);
    allocations += counter.Count();
  }
  Report(state, allocations, "allocs_per_change");
}
BENCHMARK(BM_HandSlotChange_Floor);

void BM_HandSlotChange(benchmark::State& state) {
  HandRun run(true);
  SlotChanges(state, run);
  benchmark::DoNotOptimize(run.hand->ItemsView().size());
  state.counters["changes_seen"] =
      static_cast<double>(run.changes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HandSlotChange);

void BM_HandShownOvenCounting_Frame(benchmark::State& state) {
  HandRun run(true, true);
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    run.rt.Runtime().Step(0.016f);
    allocations += counter.Count();
  }
  benchmark::DoNotOptimize(run.hand->IsWidgetActive());
  Report(state, allocations, "allocs_per_frame");
}
BENCHMARK(BM_HandShownOvenCounting_Frame);

}  // namespace
