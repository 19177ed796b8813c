// The task views on the shipped templates, each beside its floor.
// - Opening the daily screen with a task of 10 sub-tasks: the content
//   instantiated, its 10 cards loaded synchronously, given their card
//   component, mounted (icons, texts, bars, rewards, Go and skip buttons)
//   and sorted, one engine frame run while it shows (the layouts its
//   opening queued rebuilt, as the next frame does for a player), then
//   taken down; the floor instantiates the card template 10 times bare,
//   runs the same frame and takes them down: it leaves out the screen
//   around the cards, the cards' mounting and sorting, and the layout of
//   what they add.
// - The flush that delivers one sub-task turning ready, with the daily HUD
//   button listening, beside the same flush with no HUD: the difference is
//   the button's view update.
// - One frame of the flow grade screen's scroll over 30 cards (the scroll
//   tween moving the list), beside the bare toolkit frame of the same tree:
//   the same screen and cards, the list moved by hand the same way, no
//   tween.
// Heap allocations are counted per iteration.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "model/state/BM_Account.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/tasks/TasksFixture.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"
#include "view/ui/tasks/UI_FlowGradeScreen.h"
#include "view/ui/tasks/UI_OvenryMiddleLeftHud.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"

namespace {

constexpr int kCards = 10;

class TasksBench final : public TasksTest::TasksFixture {
 public:
  TasksBench() {
    configs.AddTaskGroup("DailyTask");
    configs.prefabs->mutable_prefabs_global()->set_prefab_ui_daily_task(kCard);
    // A flow grade to reach: the flow grade screen lists its cards.
    (*configs.flowGradesView.mutable_flowgrades())[0];
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "DailyTask", "Regular", 21);
    task.set_isaccepted(true);
    const pdata::SubTaskType kinds[] = {pdata::SubTaskTypeMakeRecipes,
                                        pdata::SubTaskTypeUsingIngridients,
                                        pdata::SubTaskTypeHasEnvObjects};
    const char* entries[] = {"pizza", "tomato", "dough_box"};
    for (int i = 0; i < kCards; ++i)
      Counting(task, kinds[i % 3], entries[i % 3], 3, i % 2);
    Start();
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::HUD_MiddleLeft)] = nullptr;
    card = Engine::Resources::Current()->LoadTemplate(kCard);
    screen = Engine::Resources::Current()->LoadTemplate(
        "Prefabs/UI/Screens/Content/UI_DailyTasksScreen");
  }
  void TestBody() override {}
  using TasksTest::TasksFixture::AddTask;
  using TasksTest::TasksFixture::configs;
  using TasksTest::TasksFixture::Counting;
  using TasksTest::TasksFixture::Instantiate;
  using TasksTest::TasksFixture::Root;

  Engine::SceneObject& Instance(const std::shared_ptr<const Engine::Template>& source) {
    return CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
  }
  void FlushModel() { Flush(); }
  void Frames(int count) { rt.Frame(count); }
  void ApplyOnly() { Apply(doc); }
  pdata::PDataGameBase& Doc() { return doc; }

  std::shared_ptr<const Engine::Template> card;
  std::shared_ptr<const Engine::Template> screen;
};

void Report(benchmark::State& state, size_t allocations, const char* name) {
  state.counters[name] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_DailyCardsBare_Floor(benchmark::State& state) {
  TasksBench run;
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    Engine::SceneObject* shown[kCards] = {};
    for (Engine::SceneObject*& card : shown) {
      card = &run.Instance(run.card);
      benchmark::DoNotOptimize(card);
    }
    run.Frames(1);
    for (Engine::SceneObject* card : shown)
      Engine::DestroyImmediate(card);
    allocations += counter.Count();
  }
  Report(state, allocations, "allocs_per_open");
}
BENCHMARK(BM_DailyCardsBare_Floor);

void BM_DailyScreenOpen_TenCards(benchmark::State& state) {
  TasksBench run;
  size_t allocations = 0;
  size_t cards = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    Engine::SceneObject& shown = run.Instance(run.screen);
    auto* content = shown.GetComponent<CoreGame::UI_DailyTasksScreen>();
    cards = content != nullptr ? content->SubTasks().size() : 0;
    benchmark::DoNotOptimize(content);
    run.Frames(1);
    Engine::DestroyImmediate(&shown);
    allocations += counter.Count();
  }
  if (cards != static_cast<size_t>(kCards))
    state.SkipWithError("the daily screen did not show ten cards");
  Report(state, allocations, "allocs_per_open");
}
BENCHMARK(BM_DailyScreenOpen_TenCards);

// The daily task's model, with or without the shipped middle-left HUD.
struct ButtonRun {
  TasksBench run;
  CoreGame::UI_DailyQuestBtnWidget* daily = nullptr;

  explicit ButtonRun(bool withHud) {
    if (withHud) {
      auto source = Engine::Resources::Current()->LoadTemplate(
          "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleLeft");
      Engine::SceneObject& hud = run.Instance(source);
      daily = hud.GetComponentInChildren<CoreGame::UI_DailyQuestBtnWidget>(true);
    }
    run.FlushModel();
  }
  // Turns the first sub-task ready (or back) in the model; its events wait
  // for the next flush.
  void Flip(bool ready) {
    auto& sub = *run.Doc()
                     .mutable_regulartasksprogress()
                     ->mutable_groupsdata(0)
                     ->mutable_groupentries(0)
                     ->mutable_tasksprogress()
                     ->mutable_runningtasks(0)
                     ->mutable_subtasks(0);
    sub.set_entrycount(ready ? 0 : sub.startentrycount());
    run.ApplyOnly();
  }
};

// One sub-task turning ready (and back, alternately): the flush that
// delivers its flag. The floor flushes the same change with no HUD; the
// difference is the button's own view update.
void FlagFlush(benchmark::State& state, bool withHud) {
  ButtonRun b(withHud);
  if (withHud && b.daily == nullptr) {
    state.SkipWithError("no daily button in the HUD");
    return;
  }
  size_t allocations = 0;
  bool ready = false;
  for (auto _ : state) {
    state.PauseTiming();
    ready = !ready;
    b.Flip(ready);
    state.ResumeTiming();
    CoreGameTest::ScopedAllocationCounter counter;
    b.run.FlushModel();
    allocations += counter.Count();
  }
  if (withHud && b.daily->CompletedTasksCount() != (ready ? 1 : 0))
    state.SkipWithError("the button did not follow the flag");
  Report(state, allocations, "allocs_per_flush");
}

void BM_DailyFlagFlush_NoHud_Floor(benchmark::State& state) {
  FlagFlush(state, false);
}
BENCHMARK(BM_DailyFlagFlush_NoHud_Floor);

void BM_DailyFlagFlush_ButtonUpdate(benchmark::State& state) {
  FlagFlush(state, true);
}
BENCHMARK(BM_DailyFlagFlush_ButtonUpdate);

// The flow grade screen over 30 flow-level sub-tasks, shown and ready.
constexpr int kFlowCards = 30;

struct FlowRun {
  TasksBench run;
  CoreGame::UI_FlowGradeScreen* screen = nullptr;
  Engine::RectTransform* content = nullptr;
  Engine::RectTransform* last = nullptr;

  FlowRun() {
    run.configs.prefabs->mutable_prefabs_global()->set_prefab_ui_dummy_task(
        "Prefabs/UI/Tasks/UI_DummyTask");
    pdata::TaskProgressEntry& flow = run.AddTask("Visitors", 7, {});
    for (int i = 0; i < kFlowCards; ++i)
      TasksBench::Counting(flow, pdata::SubTaskTypePlaceObjects, "logic_comm_phone", 1, 0);
    run.ApplyOnly();
    run.FlushModel();
    screen = &run.Instantiate<CoreGame::UI_FlowGradeScreen>(
        "Prefabs/UI/Screens/Content/UI_FlowGradeScreen");
    run.Root().Account().FlowLevelTasks().Add(
        run.Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements().at(0));
    run.FlushModel();
    // Active, as inside its frame: the layout runs over active objects only.
    screen->GetSceneObject().SetActive(true);
    screen->ShowWidget(true);
    run.Frames(3);
    if (screen->scrollRect.Get() != nullptr)
      content = screen->scrollRect.Get()->Content();
    if (!screen->RealSubTasks().empty())
      if (CoreGame::UI_SubTask* card = screen->RealSubTasks().back().Target())
        last = card->GetSceneObject().GetRectTransform();
  }
  bool Ready() const {
    return screen->IsReady().Value() && content != nullptr && last != nullptr &&
           screen->RealSubTasks().size() == static_cast<size_t>(kFlowCards);
  }
};

// Frames 1 to 25 of a 30-frame (0.5 s) scroll from the top to the last
// card; out of the timing the scroll is let end and started again from the
// top, so every measured frame moves the list.
void BM_FlowGradeScrollFrame_ThirtyCards(benchmark::State& state) {
  FlowRun f;
  if (!f.Ready()) {
    state.SkipWithError("the flow grade screen did not show thirty cards");
    return;
  }
  size_t allocations = 0;
  size_t frames = 0;
  size_t moved = 0;
  for (auto _ : state) {
    if (frames % 25 == 0) {
      state.PauseTiming();
      f.run.Frames(10);  // the running scroll ends
      f.screen->ScrollToTarget(f.last, false);
      state.ResumeTiming();
    }
    ++frames;
    const float before = f.content->AnchoredPosition().y;
    CoreGameTest::ScopedAllocationCounter counter;
    f.run.Frames(1);
    allocations += counter.Count();
    if (f.content->AnchoredPosition().y != before)
      ++moved;
  }
  if (moved < frames)
    state.SkipWithError("a measured frame did not move the list");
  Report(state, allocations, "allocs_per_frame");
}
BENCHMARK(BM_FlowGradeScrollFrame_ThirtyCards);

// The floor: the same tree, the list moved by the same step each frame
// without a tween.
void BM_FlowGradeScrollFrame_Bare_Floor(benchmark::State& state) {
  FlowRun f;
  if (!f.Ready()) {
    state.SkipWithError("the flow grade screen did not show thirty cards");
    return;
  }
  size_t allocations = 0;
  float y = 0.0f;
  for (auto _ : state) {
    y = y > 3000.0f ? 0.0f : y + 60.0f;
    CoreGameTest::ScopedAllocationCounter counter;
    f.content->SetAnchoredPosition({0.0f, y});
    f.run.Frames(1);
    allocations += counter.Count();
  }
  Report(state, allocations, "allocs_per_frame");
}
BENCHMARK(BM_FlowGradeScrollFrame_Bare_Floor);

}  // namespace
