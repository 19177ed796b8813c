// The cash register feeds its HUD from the revenue tasks waiting in its
// entry: how full it is against the grade's revenue template, the gold
// waiting, and whether the HUD shows at all.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_prefabs.pb.h"
#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_task_template_types.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "model/state/GameModelsRoot.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "view/world/environment/V_EnvObject_Cashbox.h"
#include "view/world/ui/IUI_CashboxHUD.h"

namespace {

using EnvViewTest::kFloor;
// This id ties the object placed in the document to the model that Register looks up.
constexpr uint32_t kRegister = 1;
constexpr const char* kHudPath = "Prefabs/Level/Hud/TestCashboxHud";

// The last feed the HUD took.
class FakeCashboxHud final : public Engine::Component, public IUI_CashboxHUD {
 public:
  void SetProgress(float value) override { progress = value; }
  void SetPassiveRevenueNumber(const std::string& text) override { number = text; }
  void Show(bool value) override { shown = value; }
  // The start values differ from what an empty register feeds, 0 and an empty text, so a HUD that
  // was never fed fails that case too.
  float progress = -1.0f;
  std::string number = "unset";
  bool shown = false;
};

// Holds one document with a single register on the floor grid. A test adds revenue tasks to it,
// calls Start to build the models and then Register to mount a view. Later document changes reach
// that view through ApplyAndFlush.
class V_EnvObject_CashboxTest : public EnvViewTest::EnvViewFixture {
 protected:
  void SetUp() override {
    // The HUD template written below names the fake by this string, so the type is registered
    // first.
    Engine::ComponentRegistry::Register<FakeCashboxHud>("Test.FakeCashboxHud");
    configs.AddTaskGroup("PassiveRevenue", {"CashRegister"});
    configs.tokensView.emplace_back("gold", client_view_data::ViewData_Token());
    configs.AddEnvObject("register").mutable_decor();
    configs.prefabs.emplace().mutable_prefabs_global()->set_prefab_cashbox_hud(kHudPath);
    WriteTemplate(kHudPath, R"({"name": "Hud", "components": [{"type": "Test.FakeCashboxHud"}]})");
    AddGrid(doc, kFloor, "floor");
    auto* placed = doc.mutable_environments()->add_placedobjects();
    placed->set_envobjtypeid("register");
    placed->set_envobjinvid(kRegister);
    placed->set_parentgridinvid(kFloor);
  }
  // The grade's revenue template caps the register at `maxCount` tasks.
  void RevenueTemplate(uint32_t maxCount) {
    // The grade's generator only names the template, and the cap stands in the template itself, so
    // both must carry the id "Rev".
    configs.flowGrades[0].mutable_passiverevenuetasksgenerator()->add_entries()->set_templatetypeid(
        "Rev");
    config_game::TaskTemplateType& revenue = configs.templates.emplace_back();
    revenue.set_tasktemplateid("Rev");
    revenue.set_maxcount(maxCount);
  }
  // The returned reference points into the document and ends when the task is deleted or the
  // progress is cleared.
  pdata::TaskProgressEntry& Revenue(uint32_t id, uint32_t gold, bool completed = false) {
    pdata::TaskProgressEntry& task = ModelTest::AddTask(*doc.mutable_passiverevenuetasksprogress(),
                                                        "PassiveRevenue", "CashRegister", id);
    task.set_isaccepted(true);
    task.add_subtasks()->set_tasktype(pdata::SubTaskTypeEmpty);
    auto* reward = task.mutable_reward()->add_tokens();
    reward->set_tokentypeid("gold");
    reward->set_count(gold);
    task.set_iscompleted(completed);
    return task;
  }
  V_EnvObject_Cashbox& Register() {
    Engine::SceneObject& root = rt.Scenes().ActiveScene().CreateObject("Register");
    root.CreateChild("content");
    auto& view = root.AddComponent<V_EnvObject_Cashbox>();
    CoreGame::BaseUtils::TryInitialize(view);
    // Start must have run with the document, since at() throws when the register has no model.
    GameModels::BM_EnvObject& model =
        *Root().EnvironmentsModel().ObjectsAll().Elements().at(kRegister);
    // Static data goes in before the model, and the HUD is looked up only after both calls.
    view.InitStatic("register", model.StaticData());
    view.MountData(model);
    return view;
  }
  static FakeCashboxHud* Hud(const V_EnvObject_Cashbox& view) {
    Engine::SceneObject* node = view.HudObject();
    return node != nullptr ? node->GetComponent<FakeCashboxHud>() : nullptr;
  }

  ModelTest::FakeLobby lobby;
  pdata::PDataGameBase doc;
};

TEST_F(V_EnvObject_CashboxTest, TheHudShowsTheWaitingRevenueAgainstTheTemplatesCap) {
  struct Case {
    const char* name;
    std::vector<uint32_t> waiting;  // gold of each waiting task
    uint32_t completedGold;         // a completed task beside them, 0 for none
    float progress;
    const char* number;
  };
  // Progress is the number of waiting tasks over the cap of 4: two give 0.5, and five would give
  // 1.25 but stop at 1. The number is the gold divided by 100, with decimals only when needed: 150
  // and 250 make "4", 250 alone makes "2.50".
  const Case cases[] = {
      {"empty", {}, 0, 0.0f, ""},
      {"half", {150, 250}, 0, 0.5f, "4"},
      {"a completed task counts for nothing", {250}, 150, 0.25f, "2.50"},
      {"more than the cap fill it", {100, 100, 100, 100, 100}, 0, 1.0f, "5"},
  };
  // Called once, ahead of the loop, because it appends to configs that all the cases share.
  RevenueTemplate(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The document also outlives a case, so the tasks of the one before have to go first.
    doc.clear_passiverevenuetasksprogress();
    uint32_t id = 0;
    for (uint32_t gold : c.waiting)
      Revenue(++id, gold);
    if (c.completedGold > 0)
      Revenue(++id, c.completedGold, true);
    Start(doc);
    V_EnvObject_Cashbox& view = Register();
    FakeCashboxHud* hud = Hud(view);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(view.WaitingTasks(), c.waiting.size());
    EXPECT_FLOAT_EQ(hud->progress, c.progress);
    EXPECT_EQ(hud->number, c.number);
    EXPECT_EQ(hud->shown, !c.waiting.empty());
    // The view goes before the models it is mounted on, and both go before the next case calls
    // Start again.
    Engine::DestroyImmediate(&view.GetSceneObject());
    GameModels::GameModelsRoot::DestroyInstance();
  }
}

TEST_F(V_EnvObject_CashboxTest, TheHudFollowsCollectionsAndWithoutATemplateAnyRevenueFillsIt) {
  // No template is set up here, so there is no cap to divide by and a single task fills the bar.
  Revenue(1, 150);
  Start(doc);
  V_EnvObject_Cashbox& view = Register();
  FakeCashboxHud* hud = Hud(view);
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->shown);
  EXPECT_FLOAT_EQ(hud->progress, 1.0f);
  EXPECT_EQ(hud->number, "1.50");

  Revenue(2, 250);
  // The view is not mounted again: the HUD found above must pick up the new total of 400 by
  // itself.
  ApplyAndFlush(doc);
  EXPECT_EQ(hud->number, "4");

  // Collected: the task leaves the running tasks.
  doc.mutable_passiverevenuetasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->DeleteSubrange(0, 1);
  ApplyAndFlush(doc);
  // Deleting index 0 removed the task with 150 gold, so the one with 250 is left.
  EXPECT_EQ(view.WaitingTasks(), 1u);
  EXPECT_EQ(hud->number, "2.50");

  doc.clear_passiverevenuetasksprogress();
  ApplyAndFlush(doc);
  EXPECT_FALSE(hud->shown);
  EXPECT_FLOAT_EQ(hud->progress, 0.0f);
  EXPECT_EQ(hud->number, "");
}

TEST_F(V_EnvObject_CashboxTest, AMissingRevenueEntryIsAConfigurationError) {
  // SetUp added the revenue group, and it is the last entry here. It is removed before Start, and
  // the error then surfaces when the view is mounted.
  configs.taskGroups.erase(configs.taskGroups.begin() +
                           static_cast<long>(configs.taskGroups.size()) - 1);
  Start(doc);
  EXPECT_ANY_THROW(Register());
}

}  // namespace
