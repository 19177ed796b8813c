#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/components/TaggedBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "model/tasks/BM_Task.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/IUI_EnvObjPhoneHUD.h"
#include "view/world/IUI_InteractionElement.h"
#include "view/world/environment/V_EnvObject_Decor.h"
#include "view/world/environment/V_EnvObject_MissionsTable.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/environment/V_EnvObject_Safe.h"

namespace {

using EnvViewTest::EnvViewFixture;
using ObjectKindsTest::Record;
using Journal = std::vector<std::string>;
namespace Tasks = GameModels::Base::Tasks;

constexpr uint32_t kFloor = 10;
constexpr uint32_t kPhone = 1;

// Journals "phone.Mount:<task id or ->", "phone.Show:<0|1>", "phone.Tap".
class FakePhoneHud final : public Engine::Component, public IUI_EnvObjPhoneHUD {
 public:
  void MountModel(Tasks::BM_CombinedTaskGroupEntry* entry, Tasks::BM_Task* task) override {
    Record(std::string("phone.Mount:") + (entry == nullptr ? "?" : "") +
           (task == nullptr ? "-" : std::to_string(task->TaskInvId())));
  }
  void Show(bool show) override { Record(std::string("phone.Show:") + (show ? "1" : "0")); }
  bool IsReadyToTap() override { return ready; }
  void OnTap() override { Record("phone.Tap"); }
  bool ready = true;
};

// Journals "bubble.Init:<task id>@<anchor>", "bubble.Tap".
class FakeBubble final : public CoreGame::TaggedBehaviour, public IUI_InteractionElement {
 public:
  void InitMission(Tasks::BM_Task& task, Engine::Transform& anchor, const glm::vec3&) override {
    Record("bubble.Init:" + std::to_string(task.TaskInvId()) + "@" +
           anchor.GetSceneObject().Name());
  }
  bool IsReadyToTap() override { return ready; }
  void OnTap() override { Record("bubble.Tap"); }
  void Enable() override { Record("bubble.Enable"); }
  void Disable() override { Record("bubble.Disable"); }
  CoreGame::IWeakEventArgs0& CompleteEvent() override { return complete; }
  bool ready = true;
  CoreGame::WeakEventArgs0 complete;
};

class V_EnvObjectKindsTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    Engine::ComponentRegistry::Register<FakeBubble>("Test.FakeBubble");
    ObjectKindsTest::FakeJournal() = &journal;
    configs.AddTaskGroup("Phone", {"Phone"});
    configs.tablePoints.emplace_back("Regular", client_view_data::ViewData_TablePoint());
    configs.AddEnvObject("phone").mutable_decor();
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
  void TearDown() override { ObjectKindsTest::FakeJournal() = nullptr; }

  template <class T>
  T& Kind(const std::string& name) {
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject(name);
    root.CreateChild("content");
    T& view = root.AddComponent<T>();
    CoreGame::BaseUtils::TryInitialize(view);
    return view;
  }
  pdata::TaskProgressEntry& Task(const std::string& group,
                                 const std::string& entry,
                                 uint32_t id,
                                 pdata::SubTaskType subTask) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), group, entry, id);
    task.add_subtasks()->set_tasktype(subTask);
    if (subTask == pdata::SubTaskTypeOrder)
      task.mutable_subtasks(0)->mutable_order()->add_ordertasks()->set_resulttokentypeid("pizza");
    return task;
  }
  void Hand(bool active) {
    hand.active = active;
    ui.widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
  }

  ModelTest::FakeLobby lobby;
  Journal journal;
  pdata::PDataGameBase doc;
  WorldViewTest::RecordingWorldUiManager ui;
  ObjectKindsTest::FakeHandWidget hand;
  ObjectKindsTest::FakeNotifications notifications;
};

TEST_F(V_EnvObjectKindsTest, TheSafeTakesTapsOnlyWhileTheHandIsShown) {
  Start(doc);
  V_EnvObject_Safe& safe = Kind<V_EnvObject_Safe>("Safe");
  Hand(false);
  EXPECT_FALSE(safe.IsReadyToTap());
  Hand(true);
  EXPECT_TRUE(safe.IsReadyToTap());
  CoreGame::WeakCallbacksStorage storage;
  safe.ClickEvent().AddListener(storage, [&](IUI_TapHandler*) { ui.journal.push_back("click"); });
  ui.journal.clear();
  safe.OnTap();
  EXPECT_EQ(ui.journal, (Journal{"click", "show screen 24"}));

  EXPECT_FALSE(Kind<V_EnvObject_Menu>("Menu").IsReadyToTap());
  EXPECT_EQ(Kind<V_EnvObject_Decor>("Decor").ImportanceLevel(), eImportanceLevel::Last);
}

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
  call.mutable_subtasks(0)->set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(journal, (Journal{"phone.Mount:-", "phone.Show:0"}));

  journal.clear();
  CoreGame::WeakCallbacksStorage storage;
  phone.ClickEvent().AddListener(storage, [&](IUI_TapHandler*) { journal.push_back("click"); });
  EXPECT_TRUE(phone.IsReadyToTap());
  phone.OnTap();
  EXPECT_EQ(journal, (Journal{"phone.Tap", "click"}));
  hud.ready = false;
  EXPECT_FALSE(phone.IsReadyToTap());
}

TEST_F(V_EnvObjectKindsTest, AMissingPhoneGroupIsAConfigurationError) {
  configs.taskGroups.erase(configs.taskGroups.begin() +
                           static_cast<long>(configs.taskGroups.size()) - 1);
  Start(doc);
  V_EnvObject_Phone& phone = Kind<V_EnvObject_Phone>("Phone");
  GameModels::BM_EnvObject& model = *Root().EnvironmentsModel().ObjectsAll().Elements().at(kPhone);
  phone.InitStatic("phone", model.StaticData());
  EXPECT_ANY_THROW(phone.MountData(model));
}

TEST_F(V_EnvObjectKindsTest, TheMissionsTableExplainsOrOpensTheMissionsWithoutABubble) {
  Start(doc);
  V_EnvObject_MissionsTable& table = Kind<V_EnvObject_MissionsTable>("Table");
  table.OnTap();
  EXPECT_EQ(journal, Journal{"note:HELP_MESSAGE_NOT_HAVE_PHONE_MISSIONS:0"});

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
  EXPECT_EQ(journal, Journal{"bubble.Init:3@Table"});
  auto* bubble = dynamic_cast<FakeBubble*>(table.CurrentAvailableInteraction());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->SettedGameTags(), std::vector<std::string>{"UI_InteractionHud__Phone"});

  journal.clear();
  table.OnTap();
  EXPECT_EQ(journal, Journal{"bubble.Tap"});
  bubble->complete.Invoke();
  EXPECT_EQ(table.CurrentInteractionObject(), nullptr);
}

}  // namespace
