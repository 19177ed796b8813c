// The Go buttons, one row per sub-task kind: the factory's class for the
// kind and where one tap leads in a kitchen with no customer and no placed
// object to find (the UI seam's calls, then the tips, screens and hand
// that were told). The shop searches run over the shop's own lots in its
// order: rug (no beauty), vase, statue (most beauty), chair (unavailable),
// stool; the model holds them in id order.
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "schemas/support/MessageJson.h"
#include "schemas/view_rules/TaskCardSubTaskKinds.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/ui/support/StrictScreenFrames.h"
#include "tests/view/ui/tasks/TasksFixture.h"
#include "view/ui/tasks/UI_SubTaskButtonsFactory.h"
#include "view/ui/tasks/UI_SubTaskGoButtons.h"
#include "view/ui/tasks/UI_SubTask_ActionButton.h"

namespace TasksTest {
namespace {

using namespace CoreGame;

class UI_SubTaskGoButtonsTest : public TasksFixture {
 protected:
  static constexpr const char* kSpend = "Prefabs/UI/Tasks/UI_SubTask_SpendBtn";

  UI_SubTaskGoButtonsTest() {
    // Every kind has its buttons' view data.
    configs.tasksView.clear_subtasksdefaultdata();
    for (const ViewRules::SubTaskKindInfo& kind : ViewRules::SubTaskKinds()) {
      client_view_data::ViewData_SubTask& record = *configs.tasksView.add_subtasksdefaultdata();
      record.set_subtasktype(std::string(kind.Name));
      // The kind whose button pays has the buy button's template.
      record.mutable_gobutton()->set_prefabname(kind.Name == "SpendResources" ? kSpend : kGo);
      record.mutable_skipbutton()->set_prefabname(kSkip);
    }
    View("gems");
    configs.AddToken("tix");
    configs.AddSimpleToken("chair_licence", 1);
    configs.AddSimpleToken("supplier_token", 2);
    configs.AddSimpleToken("other_token", 3);
    Object("rug").mutable_decor()->set_beauty(0);
    Object("vase").mutable_decor()->set_beauty(5);
    Object("statue").mutable_decor()->set_beauty(50);
    Object("chair").add_tags("seat");
    Object("stool").add_tags("seat");
    for (const char* id : {"rug", "vase", "statue", "chair", "stool"}) {
      config_game::LotType& lot = configs.AddLot(std::string("lot_") + id);
      lot.mutable_reward()->add_envobjects()->set_envobjtypeid(id);
      if (std::string(id) == "chair")
        lot.add_requiredsimpletokens("chair_licence");
    }
    configs.AddLot("lot_supplier")
        .mutable_reward()
        ->add_simpletokens()
        ->set_simpletokentypeid("supplier_token");
    configs.AddTaskGroup("DailyTask");
    configs.AddTaskGroup("Phone").add_subtaskcounttocreate()->add_requiredsimpletokens(
        "supplier_token");
  }

  config_game::EnvObjType& Object(const std::string& id) { return configs.AddEnvObject(id); }

  void Start() {
    TasksFixture::Start();
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    shop = &Screen<UiTest::StrictShopScreenFrame>(scene, eScreenType::Shop);
    Screen<UiTest::StrictFlowGradeScreenFrame>(scene, eScreenType::FlowGrade);
    Screen<UiTest::StrictBankScreenFrame>(scene, eScreenType::Bank);
    Screen<UiTest::StrictSuppliersScreenFrame>(scene, eScreenType::Suppliers);
    for (const char* id : {"rug", "vase", "statue", "chair", "stool"})
      shop->lots.push_back(Root().TradeLots().Lots().at(std::string("lot_") + id).get());
    container = &scene.CreateObject("actions", Engine::TransformKind::Rect);
  }
  template <class Frame>
  Frame& Screen(Engine::Scene& scene, eScreenType type) {
    Frame& frame = scene.CreateObject(ToString(type), Engine::TransformKind::Rect)
                       .template AddComponent<Frame>();
    frame.journal = &journal;
    BaseUtils::TryInitialize(frame);
    ui->screens[static_cast<int>(type)] = &frame;
    return frame;
  }

  // The Go button the factory makes for the task's first sub-task, or null.
  Engine::SceneObject* MakeGoButton(Task& task) {
    for (Engine::SceneObject* child : Children(container->GetTransform().AsRect()))
      Engine::Destroy(child);
    Flush();
    GameModels::BM_SubTask& subTask = SubTask(task, 0);
    UI_SubTaskButtonsFactory::CreateSubTaskButtons(storage, task, subTask,
                                                   *container->GetTransform().AsRect());
    for (Engine::SceneObject* child : Children(container->GetTransform().AsRect()))
      if (child->GetComponent<IUI_SubTask_ActionButton>() != nullptr)
        return child;
    return nullptr;
  }

  UiTest::StrictShopScreenFrame* shop = nullptr;
  Engine::SceneObject* container = nullptr;
  WeakCallbacksStorage storage;
};

TEST_F(UI_SubTaskGoButtonsTest, EachKindGetsItsButtonAndATapLeadsToItsTarget) {
  using Entry = pdata::SubTaskProgressEntry;
  struct Row {
    pdata::SubTaskType kind;
    std::vector<std::string> entries;
    std::type_index button;  // typeid(void): none
    Journal ui;              // the UI seam's calls
    Journal told;            // tips, screens and hand
  };
  const std::type_index none = typeid(void);
  const Journal wait = {"show screen 0", "widget 5"};
  const Journal shopShown = {"screen 3", "show screen 3"};
  const std::vector<Row> rows = {
      {pdata::SubTaskTypeOrder,
       {},
       typeid(UI_OrderSubTask_ActionButton),
       {"widget 0", "show screen 0"},
       {"hand pizza of task 100"}},
      {pdata::SubTaskTypeWait, {"x"}, none, {}, {}},
      {pdata::SubTaskTypePlaceObjects,
       {"chair"},
       typeid(UI_PlaceObjects_ActionButton),
       shopShown,
       {"shop.lot:lot_chair:glow"}},
      // The shop's order, not the model's: the vase comes before the stool.
      {pdata::SubTaskTypeBuyLot,
       {"stool", "vase"},
       typeid(UI_BuyLot_ActionButton),
       shopShown,
       {"shop.lot:lot_vase:glow"}},
      {pdata::SubTaskTypeEmpty, {"x"}, none, {}, {}},
      {pdata::SubTaskTypeMakeRecipes,
       {"pizza"},
       typeid(UI_MakeRecipes_ActionButton),
       wait,
       {"tip token pizza Cook"}},
      {pdata::SubTaskTypeCompleteTasks,
       {"Visitors"},
       typeid(UI_CompleteTasks_ActionButton),
       wait,
       {"tip wait Visitors Cook"}},
      // The first group with a tip of its own decides: the food truck's.
      {pdata::SubTaskTypeCompleteTasks,
       {"FoodTruck", "Courier"},
       typeid(UI_CompleteTasks_ActionButton),
       {"show screen 0", "screen 14", "show screen 14"},
       {"flow.subtask:2:logic_comm_food_truck_driver_stand"}},
      {pdata::SubTaskTypeCompleteTasksWithSpices,
       {"Visitors"},
       typeid(UI_CompleteTasksWithSpices_ActionButton),
       wait,
       {"tip wait Visitors Cook"}},
      {pdata::SubTaskTypePayResources, {"gold"}, none, {}, {}},
      {pdata::SubTaskTypeHasResources,
       {"gems"},
       typeid(UI_HasResources_ActionButton),
       {"screen 10", "show screen 10"},
       {"bank.scroll:gems"}},
      {pdata::SubTaskTypeUsingIngridients,
       {"dough"},
       typeid(UI_UsingIngredients_ActionButton),
       wait,
       {"tip token dough Cook"}},
      {pdata::SubTaskTypeGetAccountLevel, {"x"}, none, {}, {}},
      {pdata::SubTaskTypeHasAreas,
       {"area_1"},
       typeid(UI_HasAreas_ActionButton),
       wait,
       {"tip custom tip_msg_unlock_areas_desc m_common_ok Administrator"}},
      {pdata::SubTaskTypeHasEnvObjects,
       {"stool"},
       typeid(UI_HasEnvObjects_ActionButton),
       shopShown,
       {"shop.lot:lot_stool:glow"}},
      // An available tagged lot first: the chair is not available.
      {pdata::SubTaskTypeHasEnvObjectsByTypeTag,
       {"seat"},
       typeid(UI_HasEnvObjectsByTypeTag_ActionButton),
       shopShown,
       {"shop.lot:lot_stool:glow"}},
      // The first decoration lot that gives beauty, not the one that gives most.
      {pdata::SubTaskTypeGetBeautyLevel,
       {"beauty"},
       typeid(UI_GetBeautyLevel_ActionButton),
       shopShown,
       {"shop.decor?lot_vase:glow"}},
      // "DailyTask" alone: the daily tasks, no search.
      {pdata::SubTaskTypeCompleteSubTasks,
       {"DailyTask"},
       typeid(UI_CompleteSubTasks_ActionButton),
       {"show screen 0", "show screen 22"},
       {}},
      {pdata::SubTaskTypeGetResources,
       {"gold"},
       typeid(UI_GetResources_ActionButton),
       wait,
       {"tip visitors Cook"}},
      // No courier customer: the daily tasks.
      {pdata::SubTaskTypeGetResources,
       {"tix"},
       typeid(UI_GetResources_ActionButton),
       {"show screen 22"},
       {}},
      {pdata::SubTaskTypeGetResources,
       {"xp"},
       typeid(UI_GetResources_ActionButton),
       {"show screen 14"},
       {}},
      // Neither a spice nor a listed id: the tap does nothing.
      {pdata::SubTaskTypeGetResources, {"dough"}, typeid(UI_GetResources_ActionButton), {}, {}},
      {pdata::SubTaskTypeMakeRecipesByTag,
       {"veggie"},
       typeid(UI_MakeRecipesByTag_ActionButton),
       wait,
       {"tip wait veggie Cook"}},
      {pdata::SubTaskTypeHasSpiceBoxes,
       {"box"},
       typeid(UI_HasSpiceBoxes_ActionButton),
       {"show screen 2"},
       {}},
      // A missing token a supplier lot grants: the suppliers at that lot.
      {pdata::SubTaskTypeHasSimpleTokens,
       {"supplier_token"},
       typeid(UI_HasSimpleTokens_ActionButton),
       {"screen 15", "show screen 15"},
       {"suppliers.extra:lot_supplier:glow"}},
      {pdata::SubTaskTypeHasSimpleTokens,
       {"other_token"},
       typeid(UI_HasSimpleTokens_ActionButton),
       wait,
       {"tip wait other_token Cook"}},
      // No daily task and no next flow grade pays the chest out.
      {pdata::SubTaskTypeOpenChests,
       {"chest_gold"},
       typeid(UI_OpenChests_ActionButton),
       wait,
       {"tip wait chest_gold Cook"}},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const uint32_t id = 100 + static_cast<uint32_t>(i);
    if (row.kind == pdata::SubTaskTypeOrder) {
      AddTask("Visitors", id, {{"pizza", 1}});
      continue;
    }
    pdata::TaskProgressEntry& task = AddTask("Visitors", id, {});
    Entry& sub = Counting(task, row.kind, row.entries.front(), 3, 0);
    for (size_t e = 1; e < row.entries.size(); ++e)
      sub.add_entrytypeids(row.entries[e]);
  }
  ModelTest::SetToken(doc, "gems", 10);
  Start();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const auto* kind = ViewRules::SubTaskKindOf(static_cast<int32_t>(row.kind));
    SCOPED_TRACE(std::string(kind->Name) + " " +
                 (row.entries.empty() ? std::string() : row.entries.front()));
    Task* task = FindTask(100 + static_cast<uint32_t>(i));
    ASSERT_NE(task, nullptr);
    Engine::SceneObject* go = MakeGoButton(*task);
    if (row.button == none) {
      EXPECT_EQ(go, nullptr);
      continue;
    }
    ASSERT_NE(go, nullptr);
    IUI_SubTask_ActionButton& made = *go->GetComponent<IUI_SubTask_ActionButton>();
    EXPECT_EQ(std::type_index(typeid(made)), row.button);
    const size_t uiFrom = ui->journal.size();
    journal.clear();
    Tap(go->GetComponentInChildren<UI_Button>(true));
    EXPECT_EQ(UiSince(uiFrom), row.ui);
    EXPECT_EQ(journal, row.told);
  }
}

// The spending kind's Go button is a buy button: a tap pays the sub-task
// off with one request.
TEST_F(UI_SubTaskGoButtonsTest, TheSpendResourcesButtonPaysTheSubTaskOff) {
  pdata::TaskProgressEntry& spend = AddTask("Visitors", 3, {});
  Counting(spend, pdata::SubTaskTypeSpendResources, "gold", 300, 0);
  ModelTest::SetToken(doc, "gold", 1000);
  Start();
  Engine::SceneObject* pay = MakeGoButton(*FindTask(3));
  ASSERT_NE(pay, nullptr);
  auto* button = pay->GetComponent<UI_SpendResources_ActionButton>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->ActionButton(), nullptr);
  EXPECT_EQ(button->ActionButton()->PriceList(), &button->Model()->SpendPrice());
  CountRequests();
  Tap(button->ActionButton());
  EXPECT_EQ(CountRequests(), 1u);
}

// The shipped sub-task view data (content/configs/client/view_data_tasks.json)
// against the kinds table: every kind that shows a Go button mounts its
// button and, with a skip price, its skip button from the shipped
// templates, so no card of any kind fails to mount.
class ShippedSubTaskButtonsTest : public UI_SubTaskGoButtonsTest {
 protected:
  ShippedSubTaskButtonsTest() {
    const std::string text = TestSupport::ReadWholeFile(
        TestSupport::SourceRoot() / "content" / "configs" / "client" / "view_data_tasks.json");
    std::string error;
    configs.tasksView.Clear();
    EXPECT_TRUE(SchemaSupport::FromJson(text, configs.tasksView, &error)) << error;
  }
};

TEST_F(ShippedSubTaskButtonsTest, EveryKindWithAGoButtonMountsItsShippedButtons) {
  // An entry this kitchen knows, per kind.
  const std::map<std::string_view, std::string> entries = {
      {"PlaceObjects", "chair"},
      {"BuyLot", "stool"},
      {"SpendResources", "gold"},
      {"MakeRecipes", "pizza"},
      {"CompleteTasks", "Visitors"},
      {"CompleteTasksWithSpices", "Visitors"},
      {"HasResources", "gems"},
      {"UsingIngridients", "dough"},
      {"HasAreas", "area_1"},
      {"HasEnvObjects", "stool"},
      {"HasEnvObjectsByTypeTag", "seat"},
      {"GetBeautyLevel", "beauty"},
      {"CompleteSubTasks", "DailyTask"},
      {"GetResources", "gold"},
      {"MakeRecipesByTag", "veggie"},
      {"HasSpiceBoxes", "box"},
      {"HasSimpleTokens", "supplier_token"},
      {"OpenChests", "chest_gold"},
  };
  std::vector<const ViewRules::SubTaskKindInfo*> kinds;
  for (const ViewRules::SubTaskKindInfo& kind : ViewRules::SubTaskKinds())
    if (kind.GoButton)
      kinds.push_back(&kind);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const auto type = static_cast<pdata::SubTaskType>(kinds[i]->Value);
    const uint32_t id = 100 + static_cast<uint32_t>(i);
    if (type == pdata::SubTaskTypeOrder) {
      auto* price =
          AddTask("Visitors", id, {{"pizza", 1}}).mutable_subtasks(0)->mutable_subtaskskipprice();
      price->add_tokens()->set_tokentypeid("gems");
      price->mutable_tokens(0)->set_count(5);
      continue;
    }
    const auto entry = entries.find(kinds[i]->Name);
    ASSERT_NE(entry, entries.end()) << "no entry for the kind " << kinds[i]->Name;
    Counting(AddTask("Visitors", id, {}), type, entry->second, 3, 0, 5);
  }
  Start();
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(std::string(kinds[i]->Name));
    Task* task = FindTask(100 + static_cast<uint32_t>(i));
    ASSERT_NE(task, nullptr);
    Engine::SceneObject* go = nullptr;
    ASSERT_NO_THROW(go = MakeGoButton(*task));
    Flush();
    // The Go button found its own button (tagged with the kind's tag), and
    // the skip button its buy button.
    ASSERT_NE(go, nullptr);
    UI_Button* button = go->GetComponentInChildren<UI_Button>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(HasTag(*button, SubTaskButtonTags::SpecificGameTag(
                                    static_cast<pdata::SubTaskType>(kinds[i]->Value))));
    bool skip = false;
    for (Engine::SceneObject* child : Children(container->GetTransform().AsRect()))
      skip = skip || (child != go && child->GetComponentInChildren<UI_BuyStateButton>(true));
    EXPECT_TRUE(skip);
  }
}

}  // namespace
}  // namespace TasksTest
