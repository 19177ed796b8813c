/*
 * Runs environment-object views (safe, phone, missions table, food truck stand) against a real
 * model and fake widgets, and checks what each does on mount, on a tap and on a task change. A
 * test fills the protobuf `doc`, calls Start, builds the view on a scene object, then edits `doc`
 * and calls ApplyAndFlush to push the edit through the model to the view. Fakes write short
 * strings through Record into `journal`, and screen openings land in `ui.journal`, so whole lists
 * are compared and an extra, missing or reordered call fails the test. Lists are cleared between
 * steps to isolate what the next step causes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/components/BaseUtils.h"
#include "core/components/TaggedBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/environment/V_EnvObject_Decor.h"
#include "view/world/environment/V_EnvObject_FoodTruckDriverStand.h"
#include "view/world/environment/V_EnvObject_MissionsTable.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/environment/V_EnvObject_Safe.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_EnvObjPhoneHUD.h"
#include "view/world/ui/IUI_InteractionElement.h"

namespace {

using EnvViewTest::EnvViewFixture;
using ObjectKindsTest::Record;
using Journal = std::vector<std::string>;
namespace Tasks = GameModels::Base::Tasks;

using EnvViewTest::kFloor;
// Serves both as the placed object's id in the document and as the key for finding its model, so
// the two must stay equal.
constexpr uint32_t kPhone = 1;

// Journals "phone.Mount:<task id or ->", "phone.Show:<0|1>", "phone.Tap".
class FakePhoneHud final : public Engine::Component, public IUI_EnvObjPhoneHUD {
 public:
  void MountModel(Tasks::BM_CombinedTaskGroupEntry* entry, Tasks::BM_Task* task) override {
    // A null entry adds "?" to the text, so an expected "phone.Mount:4" or "phone.Mount:-" also
    // proves that the entry was there.
    Record(std::string("phone.Mount:") + (entry == nullptr ? "?" : "") +
           (task == nullptr ? "-" : std::to_string(task->TaskInvId())));
  }
  void Show(bool show) override { Record(std::string("phone.Show:") + (show ? "1" : "0")); }
  bool IsReadyToTap() override { return ready; }
  void OnTap() override { Record("phone.Tap"); }
  bool ready = true;
};

// Journals "bubble.Init:<task id>@<anchor>",
// "bubble.InitOrder:<task id>@<anchor>:<owner>", "bubble.Tap".
class FakeBubble final : public CoreGame::TaggedBehaviour, public IUI_InteractionElement {
 public:
  // InitMission and InitOrder write different prefixes, so a test can tell which of the two a view
  // chose as well as which task and anchor it passed.
  void InitMission(Tasks::BM_Task& task, Engine::Transform& anchor, const glm::vec3&) override {
    Record("bubble.Init:" + std::to_string(task.TaskInvId()) + "@" +
           anchor.GetSceneObject().Name());
  }
  void InitOrder(Tasks::BM_Task& task,
                 Engine::Transform& anchor,
                 const glm::vec3&,
                 const std::string& owner) override {
    Record("bubble.InitOrder:" + std::to_string(task.TaskInvId()) + "@" +
           anchor.GetSceneObject().Name() + ":" + owner);
  }
  bool IsReadyToTap() override { return ready; }
  void OnTap() override { Record("bubble.Tap"); }
  void Enable() override { Record("bubble.Enable"); }
  void Disable() override { Record("bubble.Disable"); }
  CoreGame::IWeakEventArgs0& CompleteEvent() override { return complete; }
  bool ready = true;
  // Tests invoke this by hand to play the bubble finishing.
  CoreGame::WeakEventArgs0 complete;
};

// Shared setup for the view tests. It configures a Phone task group, a bubble prefab backed by
// FakeBubble, and one placed phone on the floor grid.
class V_EnvObjectKindsTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    // The name must match the component type in the template written below, since that string is
    // what ties the loaded prefab to FakeBubble.
    Engine::ComponentRegistry::Register<FakeBubble>("Test.FakeBubble");
    configs.AddTaskGroup("Phone", {"Phone"});
    configs.tablePoints.emplace_back("Regular", client_view_data::ViewData_TablePoint());
    configs.AddEnvObject("phone").mutable_decor();
    // This path and the one given to WriteTemplate must be the same, or the views would ask for a
    // bubble prefab that has no template.
    configs.prefabs.emplace().mutable_prefabs_global()->set_prefab_character_hud_available_action(
        "Prefabs/UI/Bubble");
    WriteTemplate("Prefabs/UI/Bubble",
                  R"({"name": "Bubble", "components": [{"type": "Test.FakeBubble"}]})");
    AddGrid(doc, kFloor, "floor");
    auto* phone = doc.mutable_environments()->add_placedobjects();
    phone->set_envobjtypeid("phone");
    phone->set_envobjinvid(kPhone);
    phone->set_parentgridinvid(kFloor);
  }

  // Builds a view by hand, with its "content" child in place before initialization. The name
  // matters to some tests: a bubble anchored to the view's own object journals it, as in
  // "bubble.Init:3@Table".
  template <class T>
  T& Kind(const std::string& name) {
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject(name);
    root.CreateChild("content");
    T& view = root.AddComponent<T>();
    CoreGame::BaseUtils::TryInitialize(view);
    return view;
  }
  // Adds a task with one sub-task and returns a reference into `doc`. Changing it later has no
  // effect on the views until the document is applied again.
  pdata::TaskProgressEntry& Task(const std::string& group,
                                 const std::string& entry,
                                 uint32_t id,
                                 pdata::SubTaskType subTask) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), group, entry, id);
    task.add_subtasks()->set_tasktype(subTask);
    // An order sub-task names "pizza" as its result, so tests that use one also add the pizza
    // recipe to the configs before Start.
    if (subTask == pdata::SubTaskTypeOrder)
      task.mutable_subtasks(0)->mutable_order()->add_ordertasks()->set_resulttokentypeid("pizza");
    return task;
  }
  // Puts the fake hand widget where the UI manager looks it up by type and sets whether it counts
  // as shown. Calling it again just flips the flag.
  void Hand(bool active) {
    hand.active = active;
    ui.widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
  }

  ModelTest::FakeLobby lobby;
  // Must be declared before `fakeJournal` and `notifications`: members are built in declaration
  // order, and both are handed a reference to it.
  Journal journal;
  ObjectKindsTest::ScopedFakeJournal fakeJournal{journal};
  pdata::PDataGameBase doc;
  WorldViewTest::RecordingWorldUiManager ui;
  ObjectKindsTest::FakeHandWidget hand;
  WorldViewTest::RecordingNotifications notifications{journal};
};

TEST_F(V_EnvObjectKindsTest, TheSafeTakesTapsOnlyWhileTheHandIsShown) {
  Start(doc);
  V_EnvObject_Safe& safe = Kind<V_EnvObject_Safe>("Safe");
  Hand(false);
  EXPECT_FALSE(safe.IsReadyToTap());
  Hand(true);
  EXPECT_TRUE(safe.IsReadyToTap());
  CoreGame::WeakCallbacksStorage storage;
  // The click goes into `ui.journal` rather than `journal` so that its order against the screen
  // opening can be checked in a single list: listeners first, then the screen.
  safe.ClickEvent().AddListener(storage, [&](IUI_TapHandler*) { ui.journal.push_back("click"); });
  ui.journal.clear();
  safe.OnTap();
  EXPECT_EQ(ui.journal, (Journal{"click", "show screen 24"}));

  // The hand is still shown at this point, so the menu refuses taps even in the state that makes
  // the safe accept them.
  EXPECT_FALSE(Kind<V_EnvObject_Menu>("Menu").IsReadyToTap());
  EXPECT_EQ(Kind<V_EnvObject_Decor>("Decor").ImportanceLevel(), eImportanceLevel::Last);
}

// Follows one phone task from mounted to finished. Completing its sub-task leaves the phone with
// no task, which mounts null and hides the HUD.
TEST_F(V_EnvObjectKindsTest, ThePhoneShowsItsBestTaskUntilItsSubTasksAreDone) {
  pdata::TaskProgressEntry& call = Task("Phone", "Phone", 4, pdata::SubTaskTypeEmpty);
  Start(doc);
  V_EnvObject_Phone& phone = Kind<V_EnvObject_Phone>("Phone");
  Engine::SceneObject& hudNode = phone.GetSceneObject().CreateChild("hud");
  FakePhoneHud& hud = hudNode.AddComponent<FakePhoneHud>();
  phone.hud = &hudNode;
  GameModels::BM_EnvObject& model = *Root().EnvironmentsModel().ObjectsAll().Elements().at(kPhone);
  phone.InitStatic("phone", model.StaticData());
  phone.MountData(model);
  EXPECT_EQ(journal, (Journal{"phone.Mount:4", "phone.Show:1"}));
  ASSERT_EQ(phone.GetMountedTasks().size(), 1u);
  EXPECT_EQ(phone.GetMountedTasks()[0]->TaskInvId(), 4u);

  journal.clear();
  // The edit reaches the view only through ApplyAndFlush; MountData is not called again, so the
  // phone must be listening to the model itself.
  call.mutable_subtasks(0)->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(journal, (Journal{"phone.Mount:-", "phone.Show:0"}));

  journal.clear();
  CoreGame::WeakCallbacksStorage storage;
  phone.ClickEvent().AddListener(storage, [&](IUI_TapHandler*) { journal.push_back("click"); });
  // No task is mounted any more, yet the phone still takes taps: readiness follows the HUD's own
  // flag, as the last check shows by clearing it.
  EXPECT_TRUE(phone.IsReadyToTap());
  phone.OnTap();
  EXPECT_EQ(journal, (Journal{"phone.Tap", "click"}));
  hud.ready = false;
  EXPECT_FALSE(phone.IsReadyToTap());
}

TEST_F(V_EnvObjectKindsTest, AMissingPhoneGroupIsAConfigurationError) {
  // Removes the last configured group, which is the Phone group because SetUp adds no other after
  // it. Adding another group there would make this erase the wrong one.
  configs.taskGroups.erase(configs.taskGroups.begin() +
                           static_cast<long>(configs.taskGroups.size()) - 1);
  Start(doc);
  V_EnvObject_Phone& phone = Kind<V_EnvObject_Phone>("Phone");
  GameModels::BM_EnvObject& model = *Root().EnvironmentsModel().ObjectsAll().Elements().at(kPhone);
  phone.InitStatic("phone", model.StaticData());
  // Only MountData sits inside the macro, so InitStatic has to succeed without the group and the
  // failure must come from mounting.
  EXPECT_ANY_THROW(phone.MountData(model));
}

TEST_F(V_EnvObjectKindsTest, TheMissionsTableExplainsOrOpensTheMissionsWithoutABubble) {
  Start(doc);
  V_EnvObject_MissionsTable& table = Kind<V_EnvObject_MissionsTable>("Table");
  table.OnTap();
  EXPECT_EQ(journal, Journal{"note:HELP_MESSAGE_NOT_HAVE_PHONE_MISSIONS:0"});

  // The accepted task has an empty sub-task instead of an order. That is enough to switch the tap
  // from the explanation to the missions screen.
  Task("Table", "Regular", 2, pdata::SubTaskTypeEmpty).set_isaccepted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(table.CurrentInteractionObject(), nullptr);  // no order: no bubble
  journal.clear();
  ui.journal.clear();
  table.OnTap();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(ui.journal, Journal{"show screen 1"});
}

TEST_F(V_EnvObjectKindsTest, AnOrderOnTheCurrentTaskGetsOneBubbleUntilItCompletes) {
  configs.AddRecipe(1, "pizza");
  Task("Table", "Regular", 3, pdata::SubTaskTypeOrder).set_isaccepted(true);
  Start(doc);
  V_EnvObject_MissionsTable& table = Kind<V_EnvObject_MissionsTable>("Table");
  ASSERT_NE(table.CurrentInteractionObject(), nullptr);
  EXPECT_EQ(table.CurrentInteractionObject()->Parent(), &table.GetSceneObject());
  // The anchor is the table's own object, and the mission form of the initializer is used rather
  // than the order form.
  EXPECT_EQ(journal, Journal{"bubble.Init:3@Table"});
  auto* bubble = dynamic_cast<FakeBubble*>(table.CurrentAvailableInteraction());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->SettedGameTags(), std::vector<std::string>{"UI_InteractionHud__Phone"});

  journal.clear();
  table.OnTap();
  EXPECT_EQ(journal, Journal{"bubble.Tap"});
  // Completion removes the bubble at once, with no frame step or document update in between.
  bubble->complete.Invoke();
  EXPECT_EQ(table.CurrentInteractionObject(), nullptr);
}

// An order whose progress the test sets.
class FakeOrderTask final : public CoreGame::UpdatableObject, public GameModels::IBM_OrderTask {
 public:
  bool IsSpecial() const override { return false; }
  GameModels::BM_Recipe* RecipeModel() const override { return nullptr; }
  bool IsNotCompletelyCooked() const override { return false; }
  CoreGame::IEventedProperty<CoreGame::UpdatableObject, uint32_t>& InCookingValue() override {
    return inCooking;
  }
  std::string GetUiProgressValue(bool) const override { return ""; }
  float GetUiProgressPercent(bool) const override { return percent; }
  std::string GetUiProgress(bool) const override { return ""; }
  float percent = 0.0f;
  CoreGame::EventedProperty<CoreGame::UpdatableObject, uint32_t> inCooking{0u};
};

// Adds the pizza recipe and the FoodTruck group on top of the base setup, plus helpers to build a
// stand and read its progress views.
class FoodTruckStandTest : public V_EnvObjectKindsTest {
 protected:
  void SetUp() override {
    V_EnvObjectKindsTest::SetUp();
    configs.AddRecipe(1, "pizza");
    configs.AddTaskGroup("FoodTruck");
  }
  V_EnvObject_FoodTruckDriverStand& Stand() {
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Stand");
    root.CreateChild("content");
    auto& stand = root.AddComponent<V_EnvObject_FoodTruckDriverStand>();
    // The child references are set before TryInitialize because initialization may already mount a
    // task and need the anchor and views. Call this after Start, so that the model exists.
    stand.hudTransform = &root.CreateChild("anchor");
    stand.boxView = &root.CreateChild("box");
    stand.completedView = &root.CreateChild("done");
    for (int i = 0; i < 4; ++i)
      stand.progressViews.items.emplace_back(&root.CreateChild("step"));
    CoreGame::BaseUtils::TryInitialize(stand);
    return stand;
  }
  // Renders the views as text, one digit per step and " done" when the completed view is active,
  // for example "1100" or "0000 done".
  static std::string Progress(V_EnvObject_FoodTruckDriverStand& stand) {
    std::string out;
    for (auto& step : stand.progressViews.items)
      out += step.Get()->ActiveSelf() ? "1" : "0";
    return out + (stand.completedView.Get()->ActiveSelf() ? " done" : "");
  }
  void Frame() { rt.Runtime().Step(0.1f); }
};

TEST_F(FoodTruckStandTest, ATaskIsAcceptedOnceGetsABubbleAndCountsEachCompletedOrder) {
  pdata::TaskProgressEntry& task = Task("FoodTruck", "Regular", 9, pdata::SubTaskTypeOrder);
  Start(doc);
  V_EnvObject_FoodTruckDriverStand& stand = Stand();
  ASSERT_NE(stand.CurrentTask(), nullptr);
  EXPECT_EQ(stand.CurrentTask()->TaskInvId(), 9u);
  EXPECT_TRUE(stand.boxView.Get()->ActiveSelf());
  // Mounting an unaccepted task sends one accept request; the empty queue on the next line shows
  // there is no second.
  EXPECT_NE(As<tavrel::AcceptTaskRequest>(PopRequest()), nullptr);
  EXPECT_EQ(PopRequest(), nullptr);
  ASSERT_NE(stand.CurrentAvailableInteraction(), nullptr);
  EXPECT_EQ(journal, (Journal{"bubble.InitOrder:9@anchor:", "bubble.Enable"}));
  auto* bubble = dynamic_cast<FakeBubble*>(stand.CurrentAvailableInteraction());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->SettedGameTags(), std::vector<std::string>{"UI_InteractionHud__FoodTruck"});

  // The same task again: nothing new, nothing sent.
  journal.clear();
  // The document still has the task unaccepted here, so treating this mount as a new one could
  // send another request and rebuild the bubble.
  stand.MountData(stand.CurrentTask());
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(PopRequest(), nullptr);

  // A completed order counts once.
  task.set_isaccepted(true);
  task.mutable_subtasks(0)->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(stand.CompletedCount(), 1);
  // Applying the unchanged document again leaves the count at 1, so what counts is the change to
  // completed and not the completed state itself.
  ApplyAndFlush(doc);
  EXPECT_EQ(stand.CompletedCount(), 1);

  // A tap goes to the ready bubble.
  journal.clear();
  stand.OnTap();
  EXPECT_EQ(journal, Journal{"bubble.Tap"});
}

// Two accepted tasks exist and the stand starts on the first. Switching to task 2 must move both
// the bubble and the completion listener.
TEST_F(FoodTruckStandTest, AnotherTaskDropsTheOldTasksListenersAndBubble) {
  Task("FoodTruck", "Regular", 1, pdata::SubTaskTypeOrder).set_isaccepted(true);
  Task("FoodTruck", "Regular", 2, pdata::SubTaskTypeOrder).set_isaccepted(true);
  Start(doc);
  V_EnvObject_FoodTruckDriverStand& stand = Stand();
  ASSERT_EQ(stand.CurrentTask()->TaskInvId(), 1u);
  ASSERT_NE(stand.CurrentAvailableInteraction(), nullptr);
  Tasks::BM_Task* other = nullptr;
  for (const auto& task :
       Root().Tasks().FindTasksEntry("FoodTruck", "Regular").EntryTasks().Elements())
    if (task->TaskInvId() == 2)
      other = task.get();
  ASSERT_NE(other, nullptr);
  journal.clear();
  stand.MountData(other);
  EXPECT_EQ(journal, (Journal{"bubble.InitOrder:2@anchor:", "bubble.Enable"}));
  // Both tasks were accepted beforehand, so neither the first mount nor the switch sends a
  // request.
  EXPECT_EQ(PopRequest(), nullptr);
  // Running tasks keep the order in which they were added: index 0 is task 1 and index 1 is task
  // 2. Completing task 1 leaves the count at 0, and completing task 2 raises it to 1.
  doc.mutable_regulartasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->mutable_subtasks(0)
      ->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(stand.CompletedCount(), 0);  // the first task is no longer followed
  doc.mutable_regulartasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(1)
      ->mutable_subtasks(0)
      ->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(stand.CompletedCount(), 1);
}

TEST_F(FoodTruckStandTest, WithoutATaskATapExplainsAndTheBubbleFollowsTheOverlaySwitch) {
  Start(doc);
  V_EnvObject_FoodTruckDriverStand& stand = Stand();
  EXPECT_EQ(stand.CurrentTask(), nullptr);
  EXPECT_TRUE(stand.IsReadyToTap());
  stand.OnTap();
  EXPECT_EQ(journal, Journal{"note:c_food_truck_stand_dont_have_tasks:0"});

  Task("FoodTruck", "Regular", 4, pdata::SubTaskTypeOrder).set_isaccepted(true);
  // The stand had no task when it was built, so it must pick this one up from the model update
  // alone.
  ApplyAndFlush(doc);
  ASSERT_NE(stand.CurrentAvailableInteraction(), nullptr);
  EXPECT_EQ(PopRequest(), nullptr);  // already accepted: nothing sent
  auto& router =
      rt.Scenes().ActiveScene().CreateObject("router").AddComponent<V_LobbyGameControl>();
  CoreGame::BaseUtils::TryInitialize(router);
  router.EnableSceneOverlayControl();
  // The overlay state is checked after a frame step, here and after both later switches.
  Frame();
  EXPECT_TRUE(stand.IsAvailableForInteraction());
  journal.clear();
  router.DisableSceneOverlayControl();
  Frame();
  EXPECT_FALSE(stand.IsAvailableForInteraction());
  EXPECT_EQ(journal, Journal{"bubble.Disable"});
  journal.clear();
  router.EnableSceneOverlayControl();
  Frame();
  EXPECT_EQ(journal, Journal{"bubble.Enable"});
}

// The cases fit four steps of a quarter each, with the step in progress also lit: 0.1 lights one,
// 0.25 starts the second, and 0.6 is in the third. Zero lights none, and 1.0 clears the steps and
// shows the completed view.
TEST_F(FoodTruckStandTest, ProgressViewsStepUpToTheTrackedFraction) {
  Start(doc);
  V_EnvObject_FoodTruckDriverStand& stand = Stand();
  FakeOrderTask order;
  struct Case {
    float percent;
    const char* shown;
  };
  const Case cases[] = {
      {0.0f, "0000"}, {0.1f, "1000"}, {0.25f, "1100"}, {0.6f, "1110"}, {1.0f, "0000 done"}};
  for (const Case& c : cases) {
    order.percent = c.percent;
    // The same order object is passed every time with a new percent, so tracking must recompute
    // even when the pointer has not changed.
    stand.TrackOrderTask(&order);
    EXPECT_EQ(Progress(stand), c.shown) << c.percent;
  }
  // Follows the 1.0 case, so tracking null must also hide the completed view, not just leave the
  // steps dark.
  stand.TrackOrderTask(nullptr);
  EXPECT_EQ(Progress(stand), "0000");
}

}  // namespace
