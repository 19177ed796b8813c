/*
 * Builds a pizza kitchen in the configs, lets a test write tasks into `doc`, and starts the model
 * and the UI seam around them. A test adds its tasks first and then calls Start; later edits of
 * `doc` reach the model through Update. The hand, tips and message box fakes append to one shared
 * journal, so the order of calls across them can be checked, while the UI manager keeps a separate
 * journal that UiSince reads. Widget calls a test should not cause add a non-fatal failure, which
 * names the call and lets the test run on.
 */
#pragma once
// CookingFixture: a model with the shipped order templates under
// content/resources and a small kitchen: pizza (dough, tomato; cooking
// time 60 s, paying 10 gold), pizza_olive (dough, tomato, olive), pizza_pepper
// (dough, pepper), dough and tomato boxes placed, the olive box sold in the
// ingredients shop and not placed. Visitor, special-visitor, narrative and
// courier tasks are written into `doc` by the helpers. The UI seam is the
// recording fake (screens shown, widgets asked for), with a recording hand,
// tips widget and message box behind it; a real UI manager lives beside it
// for the components that ask for the scene singleton.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/events/WeakEvent.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/UiComponents.h"
#include "view/ui/controls/UI_ButtonStateIds.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CookingTest {

// The order screen's state buttons, as their CurrentState reads.
using CoreGame::StateButtonIds::kCustom;
using CoreGame::StateButtonIds::kNormal;

using Journal = std::vector<std::string>;
using Task = GameModels::Base::Tasks::BM_Task;

// The cook's hand: journals "hand <dish> of task <id>".
class RecordingHand final : public CoreGame::IUI_ScreenWidget, public IUI_HandWidget {
 public:
  explicit RecordingHand(Journal& into) : journal(into) {}
  void ShowWidget(bool) override { ADD_FAILURE() << "unexpected hand ShowWidget"; }
  int32_t GetProdTapPriority(const std::string&) override { return 0; }
  bool IsWidgetActive() const override { return false; }
  // Together with the inactive state and the empty spice list, this hand reads as one without a
  // recipe, even after SetOrderToHand. Code that asks it for a recipe has to cope with null.
  GameModels::BM_Recipe* FixedRecipe() override { return nullptr; }
  std::vector<std::string> GetSpicesForBuy() override { return {}; }
  void SetOrderToHand(GameModels::BM_SubTask_Order& order,
                      GameModels::BM_SubTask_OrderPortion& portion,
                      Task& task) override {
    // The three arguments must belong together: looking the portion up in the task has to give
    // this very order object, compared by address. A mismatch fails the test but the call is still
    // journalled.
    EXPECT_EQ(task.TryFindSubTaskOrderByPortion(&portion, true), &order);
    lastOrder = &order;
    journal.push_back("hand " + portion.EntryTypeId() + " of task " +
                      std::to_string(task.TaskInvId()));
  }
  // No method of this class raises the event; listeners can be added, but nothing the fake does
  // calls them.
  CoreGame::IWeakEventArgs0& ChangedEvent() override { return changed; }
  std::shared_ptr<CoreGame::Requests::IRequest> Clear(bool) override {
    ADD_FAILURE() << "unexpected hand Clear";
    return nullptr;
  }
  // Points into the model and is not owned. It stays null until the first SetOrderToHand.
  GameModels::BM_SubTask_Order* lastOrder = nullptr;

 private:
  Journal& journal;
  CoreGame::WeakEventArgs0 changed;
};

// Journals "tip topping <token> <character>" and "tip spices <spice> <character>".
class RecordingTips final : public CoreGame::IUI_ScreenWidget, public CoreGame::IUI_TipsWidget {
 public:
  explicit RecordingTips(Journal& into) : journal(into) {}
  void ShowWidget(bool) override { ADD_FAILURE() << "unexpected tips ShowWidget"; }
  void ShowMessage_DontHaveSpices(const std::vector<std::string>& spices,
                                  const std::string& character) override {
    // Each spice is added with a space before it, then the character: {"pepper"} and "Cook" give
    // "tip spices pepper Cook", and an empty list gives "tip spices Cook".
    std::string line = "tip spices";
    for (const std::string& spice : spices)
      line += " " + spice;
    journal.push_back(line + " " + character);
  }
  void ShowMessage_DontHaveTopping(const std::string& token,
                                   const std::string& character) override {
    journal.push_back("tip topping " + token + " " + character);
  }
  // From here on the tips are ones the cooking screens should not ask for. The delegates passed in
  // are dropped without being run.
  void ShowMessage_Custom(const std::string&,
                          CoreGame::WeakDelegateArgs0,
                          const std::string&,
                          const std::string&) override {
    ADD_FAILURE() << "unexpected custom tip";
  }
  void ShowMessage_Custom(const std::string&,
                          CoreGame::WeakDelegateArgs0,
                          CoreGame::WeakDelegateArgs0,
                          const std::string&,
                          const std::string&,
                          const std::string&) override {
    ADD_FAILURE() << "unexpected two-button tip";
  }
  void ShowMessage_DontHaveSpaceForObject(const std::string&, const std::string&) override {
    ADD_FAILURE() << "unexpected space tip";
  }
  void ShowMessage_UnknownRecipe(const GameModels::BM_Recipe&, const std::string&) override {
    ADD_FAILURE() << "unexpected unknown-recipe tip";
  }
  void ShowMessage_DontHaveEnvObj_Ingredients(const std::string&,
                                              const std::string&,
                                              const std::string&) override {
    ADD_FAILURE() << "unexpected ingredients tip";
  }
  void ShowMessage_WaitForTask(const GameModels::IBM_SubTask&, const std::string&) override {
    ADD_FAILURE() << "unexpected wait-for-task tip";
  }
  void ShowMessage_WaitForVisitors(const std::string&) override {
    ADD_FAILURE() << "unexpected wait-for-visitors tip";
  }
  void ShowMessage_WaitForTask_SpecificTokenTypeId(const std::string&,
                                                   const GameModels::IBM_SubTask&,
                                                   const std::string&) override {
    ADD_FAILURE() << "unexpected wait-for-token tip";
  }
  void ShowMessage_GetBeautyLevel(const GameModels::BM_SimpleToken&, const std::string&) override {
    ADD_FAILURE() << "unexpected beauty tip";
  }
  void ShowMessage_GetSeatPlaces(const std::string&) override {
    ADD_FAILURE() << "unexpected seats tip";
  }

 private:
  Journal& journal;
};

// The buy box only: journals "box <message> <header> <buy> <cancel> <price
// count> <operation>" and "box shown"; keeps the price list, the operation
// and the close callback.
class RecordingMessageBox final : public CoreGame::IUI_ScreenWidget,
                                  public CoreGame::IUI_MessageBoxWidget_Frame {
 public:
  explicit RecordingMessageBox(Journal& into) : journal(into) {}
  void ShowWidget(bool show) override {
    // A request to hide fails the expectation but still adds "box shown", so after such a failure
    // the journal line does not prove that the box was opened.
    EXPECT_TRUE(show);
    journal.push_back("box shown");
  }
  // This overload carries no price list or operation, so a purchase that lands here took the wrong
  // box. The callback is not kept.
  void MountData(const std::string&,
                 const std::string&,
                 const std::string&,
                 const std::string&,
                 CoreGame::WeakDelegateArgs1<bool>) override {
    ADD_FAILURE() << "unexpected answer box";
  }
  void MountData(const std::string& message,
                 const std::string& header,
                 const std::string& buy,
                 const std::string& cancel,
                 GameModels::BM_PriceList* prices,
                 GameModels::M_AbstractOperationData* operation,
                 CoreGame::WeakDelegateArgs1<bool> callback) override {
    // Both pointers are dereferenced for the journal line below. On this early return nothing is
    // journalled and the fields keep what the previous box left in them.
    if (prices == nullptr || operation == nullptr) {
      ADD_FAILURE() << "a buy box without its price list or operation";
      return;
    }
    // The number is how many price entries the list has, not the amount to pay: a single price of
    // 100 gold hundredths is written as 1.
    journal.push_back("box " + message + " " + header + " " + buy + " " + cancel + " " +
                      std::to_string(prices->Prices().size()) + " " + operation->Uid());
    priceList = prices;
    operationData = operation;
    // Kept and not called, so the test decides when the box closes and with which answer.
    closeCallback = std::move(callback);
  }
  // This pointer and the next belong to the caller of MountData; they are null until a buy box has
  // been mounted.
  GameModels::BM_PriceList* priceList = nullptr;
  GameModels::M_AbstractOperationData* operationData = nullptr;
  CoreGame::WeakDelegateArgs1<bool> closeCallback;

 private:
  Journal& journal;
};

// The constructor fills the configs and places the boxes, but loads nothing, so a derived test can
// still change `configs` and `doc` before Start.
class CookingFixture : public ModelTest::ModelFixture {
 protected:
  static constexpr uint32_t kRemovePrice = 100;  // gold, in hundredths

  CookingFixture() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    CoreGame::RegisterUiComponents();
    for (const char* id : {"dough", "tomato", "olive"})
      Token(id, config_game::TokenGroupID_Ingredient);
    // The one spice set up here, which makes pizza_pepper the dish that needs a spice, while
    // pizza_olive needs an ordinary ingredient that is not placed.
    Token("pepper", config_game::TokenGroupID_Spices);
    View("gold").set_textsymbol("coin");
    configs.AddRecipe(1, "pizza", {"dough", "tomato"}).set_cookingtime(60);
    configs.AddRecipe(2, "pizza_olive", {"dough", "tomato", "olive"});
    configs.AddRecipe(3, "pizza_pepper", {"dough", "pepper"});
    for (const char* dish : {"pizza", "pizza_olive", "pizza_pepper"}) {
      View(dish).add_specificgroupstype(client_view_data::ViewData_Token::Prod_Pizza);
      config_game::ExchangeType& exchange = configs.exchanges.emplace_back();
      // The size is read after the entry is added, so an empty list gives the ids 1, 2 and 3 and
      // no zero id.
      exchange.set_exchangetypeid(static_cast<uint32_t>(configs.exchanges.size()));
      exchange.set_paytokentypeid(dish);
      exchange.set_resulttokentypeid("gold");
      // Counts are in hundredths: 1000 is 10 gold, the same amount that Order writes as the reward
      // of a portion.
      exchange.set_resulttokencount(1000);
    }
    configs.AddEnvObject("olive_box").mutable_prod()->set_storedtokentypeid("olive");
    // Takes the last view entry, so it has to follow directly on the AddEnvObject call whose view
    // it names.
    configs.envObjectsView.back().second.set_textname("envobj_olive_box_name");
    // The lot ties the box to the shop: its reward is the olive box, and the ingredients
    // collection lists the lot by the same id. Both strings must match for the olive to be on
    // sale.
    config_game::LotType& lot = configs.AddLot("lot_olive_box");
    lot.mutable_reward()->add_envobjects()->set_envobjtypeid("olive_box");
    configs.shopScreen.add_lotcollections_ingredients("lot_olive_box");
    for (auto& [id, group] : configs.taskGroups) {
      if (id != "Visitors")
        continue;
      // Removal is switched on and priced for the Visitors group alone: 100 hundredths, which is 1
      // gold. The other groups keep what they had.
      group.set_isremovetasksallowed(true);
      auto* price = group.mutable_removeprice()->add_tokens();
      price->set_tokentypeid("gold");
      price->set_count(kRemovePrice);
    }
    // The group id has to match the one AddTask writes and FindTask searches.
    configs.AddTaskGroup("Courier");
    client_view_data::ViewDataPrefabsCollection prefabs;
    auto* global = prefabs.mutable_prefabs_global();
    global->set_prefab_ui_order_sub_task("Prefabs/UI/Cooking/UI_OrderSubTask");
    global->set_prefab_ui_order_task("Prefabs/UI/Cooking/UI_OrderTask");
    global->set_prefab_ui_order_task_separator("Prefabs/UI/Cooking/UI_OrderTaskSeparator");
    configs.prefabs = prefabs;
    // With these two boxes the pizza has both its ingredients, while pizza_olive still lacks olive
    // and pizza_pepper lacks pepper.
    kitchen.Place("dough");
    kitchen.Place("tomato");
  }

  // Makes sure the view entry exists, then adds the token. The reference returned is to the config
  // token, not to its view.
  config_game::TokenType& Token(const std::string& id, config_game::TokenGroupID group) {
    View(id);
    return configs.AddToken(id, group);
  }
  // The token's view data (AddRecipe may have made an empty one), named.
  client_view_data::ViewData_Token& View(const std::string& id) {
    // The loop does not stop at a match, so with duplicate ids the last entry would win. A new
    // entry is added just when there is none.
    client_view_data::ViewData_Token* found = nullptr;
    for (auto& [key, view] : configs.tokensView)
      if (key == id)
        found = &view;
    if (found == nullptr)
      found = &configs.tokensView.emplace_back(id, client_view_data::ViewData_Token()).second;
    client_view_data::ViewData_Token& view = *found;
    // A view that already has a name is returned untouched, so calling this again keeps earlier
    // settings. For "dough" the first call sets "token_dough_name" and "icon_dough".
    if (!view.textname().empty())
      return view;
    view.set_textname("token_" + id + "_name");
    view.mutable_iconsdata()->set_small_icon("icon_" + id);
    return view;
  }

  // An order of `dishes` (dish, count), the next sub-task of `task`.
  static pdata::SubTaskProgressEntry& Order(
      pdata::TaskProgressEntry& task,
      const std::vector<std::pair<std::string, uint32_t>>& dishes,
      uint32_t tipsGold = 0) {
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    for (const auto& [dish, count] : dishes) {
      auto* portion = order->mutable_order()->add_ordertasks();
      portion->set_resulttokentypeid(dish);
      portion->set_requiredcount(count);
      // The reward is written once per portion whatever its count: {"pizza", 2} still gets 1000.
      auto* gold = portion->mutable_rewardforrecipe()->add_tokens();
      gold->set_tokentypeid("gold");
      gold->set_count(1000);
    }
    // Zero leaves the tips message unset, since calling mutable_tips would by itself mark it as
    // present.
    if (tipsGold != 0) {
      auto* tips = order->mutable_order()->mutable_tips()->add_tokens();
      tips->set_tokentypeid("gold");
      tips->set_count(tipsGold);
    }
    return *order;
  }
  pdata::TaskProgressEntry& AddTask(const std::string& group,
                                    uint32_t id,
                                    const std::vector<std::pair<std::string, uint32_t>>& dishes,
                                    bool accepted = true) {
    // Groups other than Narrative and Courier, such as SpecialVisitors and Idlers, share the
    // visitors progress and are told apart by their group id.
    pdata::TaskSystemProgress& progress =
        group == "Narrative" ? *doc.mutable_narrativetasksprogress()
        : group == "Courier" ? *doc.mutable_regulartasksprogress()
                             : *doc.mutable_visitortasksprogress();
    pdata::TaskProgressEntry& task = ModelTest::AddTask(progress, group, "Regular", id);
    task.set_isaccepted(accepted);
    // An empty list gives a task without sub-tasks, to which the caller can add its own through
    // Order.
    if (!dishes.empty())
      Order(task, dishes);
    return task;
  }

  // Loads the configs and the model from `doc`, then the UI around it.
  void Start() {
    // The order matters: the model is created from the loaded configs, and `doc` is applied to the
    // created model. `ui` is empty until the line that emplaces it, so it must not be used before
    // Start.
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    // The one UI manager, in the seam's slot; it keeps the click latch.
    ui.emplace();
    ui->keepClickLatch = true;
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::Hand)] = &hand;
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::Tips)] = &tips;
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::MessageBox)] = &box;
  }
  void Update() { ApplyAndFlush(doc); }

  // Searches the model, not `doc`, so a task just added is found after Start or Update. Groups
  // without a "Regular" entry are skipped, the first match wins, and an unknown id gives null.
  Task* FindTask(uint32_t id) {
    for (const char* group : {"Visitors", "SpecialVisitors", "Idlers", "Narrative", "Courier"}) {
      auto* entry = Root().Tasks().TryFindTasksEntry(group, "Regular");
      if (entry == nullptr)
        continue;
      for (const auto& task : entry->EntryTasks().Elements())
        if (task->TaskInvId() == id)
          return task.get();
    }
    return nullptr;
  }

  template <class T>
  T& Instantiate(const std::string& path) {
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    Engine::SceneObject& object =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    T* component = object.GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  // The journal of the UI seam from `from` on.
  Journal UiSince(size_t from) const {
    // `from` is a journal size noted earlier and must not exceed the present size. With three
    // entries, 1 gives the last two and 3 gives an empty journal.
    return Journal(ui->journal.begin() + static_cast<std::ptrdiff_t>(from), ui->journal.end());
  }

  ModelTest::FakeLobby lobby;
  ModelTest::FakeEnvManager kitchen;
  WorldViewTest::FakeAppState_Lobby profile;
  // Declared before the three fakes that hold a reference to it, so it is built first and
  // destroyed after them.
  Journal journal;
  RecordingHand hand{journal};
  RecordingTips tips{journal};
  RecordingMessageBox box{journal};
  // Declared after the fakes whose addresses it holds, so it is destroyed before them.
  std::optional<WorldViewTest::RecordingWorldUiManager> ui;
  pdata::PDataGameBase doc;
};

}  // namespace CookingTest
