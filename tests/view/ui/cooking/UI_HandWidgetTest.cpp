// The cook's hand over a model with one visitor order: the shipped hand and
// item templates, the item row, the token rules, the change event and the
// requests it queues.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Productions.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_Environments.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/world/support/FakeObjectKindParts.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/UiComponents.h"
#include "view/ui/cooking/UI_HandItem.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/WorldViewComponents.h"

namespace CoreGame {
namespace {

using ::testing::ElementsAre;
using Task = UI_HandWidget::Task;

// Set in the configs as the limit of objects in the hand. The widget is expected to make the same
// number of item views, so Row gives five entries.
constexpr uint32_t kSlots = 5;
constexpr uint32_t kFloor = 10;
// The ids of the placed objects, shared by the document, the lookups through Prod and the check of
// the request's id.
constexpr uint32_t kDoughBox = 4;
constexpr uint32_t kOven = 5;
constexpr const char* kHandPath = "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_Hand";

// A HUD group the hand hides while it shows: journals its wishes.
class FakeHud final : public CoreGame::IUI_ScreenWidget {
 public:
  FakeHud(std::vector<std::string>& journal, int type) : journal_(journal), type_(type) {}
  // Start uses the type as the index of the widget slot, so the number in a journal line is also
  // the slot it came from.
  int Type() const { return type_; }
  void ShowWidget(bool show) override {
    journal_.push_back("hud " + std::to_string(type_) + (show ? " show" : " hide"));
  }

 private:
  std::vector<std::string>& journal_;
  int type_;
};

// Tasks, tokens and effects a test needs must be set up before Start, which loads the configs and
// applies `doc`. Afterwards Hold changes the hand through the model. HUD wishes and notifications
// go to `journal`, while the UI manager's calls go to `ui->journal`, so a test clears the one it
// is about to check.
class UI_HandWidgetTest : public ModelTest::ModelFixture {
 protected:
  UI_HandWidgetTest() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    RegisterUiComponents();
    RegisterWorldViewComponents();
    configs.global.mutable_gamesettings()->set_maxobjectsinhand(kSlots);
    for (const char* id : {"dough", "tomato", "cheese", "olive"})
      Ingredient(id, config_game::TokenGroupID_Ingredient);
    // The one operation token. It counts towards the hand's limit but gets no item view, and it is
    // refused until the recipe's ingredients are held.
    Ingredient("bake", config_game::TokenGroupID_Operation);
    Ingredient("pepper", config_game::TokenGroupID_Spices);
    configs.AddRecipe(1, "pizza", {"dough", "tomato", "cheese"});
    // Dough is needed twice here, which makes bread the recipe for counting repeated ingredients.
    // The ids 1, 2 and 3 are compared in the tests.
    configs.AddRecipe(2, "bread", {"dough", "dough", "bake"});
    configs.AddRecipe(3, "spicy", {"dough", "pepper"});
    // The portion card names each dish's kind.
    for (auto& [id, view] : configs.tokensView)
      if (id == "pizza" || id == "bread" || id == "spicy")
        view.add_specificgroupstype(client_view_data::ViewData_Token::Prod_Pizza);
    client_view_data::ViewDataPrefabsCollection prefabs;
    prefabs.mutable_prefabs_global()->set_prefab_hand_content_item("Prefabs/UI/Hand/UI_HandItem");
    configs.prefabs = prefabs;
    // This order is in the model for every test, and TakeOrder picks it by default. Tests that
    // need bread or spicy add a further task before Start.
    SimTestTask(7, "pizza");
    config_game::EnvGridType floor;
    floor.set_grouptype(config_game::EnvGridGroupType_Floor);
    floor.set_sizex(5);
    floor.set_sizey(4);
    configs.grids.emplace_back("floor", floor);
    auto& doughBox = configs.AddEnvObject("dough_box");
    doughBox.set_sizex(1);
    doughBox.set_sizey(1);
    doughBox.mutable_prod()->set_storedtokentypeid("dough");
    auto& oven = configs.AddEnvObject("oven");
    oven.set_sizex(1);
    oven.set_sizey(1);
    // The oven supplies the operation itself: tapping it is a request for the "bake" token,
    // handled like the dough box with its "dough".
    oven.mutable_prod()->set_storedtokentypeid("bake");
    oven.mutable_prod()->set_maxcookingslotcount(1);
    oven.mutable_prod()->set_defaultcookingslotcount(1);
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(kFloor);
    grid->set_gridtypeid("floor");
    // Just dough and bake have an appliance. Cheese, tomato, olive and pepper have none placed,
    // which is what locks their placeholders.
    Place("dough_box", kDoughBox, 0);
    Place("oven", kOven, 1);
  }

  // Writes to `doc` alone, so the object is in the model after the next apply. The parent grid is
  // the floor added by the constructor, whose id has to match.
  void Place(const std::string& type, uint32_t id, uint32_t slots) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjtypeid(type);
    object->set_envobjinvid(id);
    object->set_parentgridinvid(kFloor);
    object->set_cookingslotcount(slots);
  }
  // The cast is to a reference, so an object of another kind throws std::bad_cast instead of
  // giving a null to check.
  GameModels::BM_EnvObject_Prod& Prod(uint32_t id) {
    return dynamic_cast<GameModels::BM_EnvObject_Prod&>(
        *Root().EnvironmentsModel().ObjectsAll().Elements().at(id));
  }

  // Serves operations and spices too; the group makes the difference. The icon goes to the last
  // view, the one added on the line before, and "dough" gets "dough_s".
  void Ingredient(const char* id, config_game::TokenGroupID group) {
    configs.AddToken(id, group);
    configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    configs.tokensView.back().second.mutable_iconsdata()->set_small_icon(std::string(id) + "_s");
  }
  // One order with a single portion of one dish. Call it before Start, or apply `doc` afterwards,
  // for TheTask to find it.
  void SimTestTask(uint32_t id, const char* dish) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid(dish);
    portion->set_requiredcount(1);
  }
  // Replaces the whole hand and keeps the given order, on which the row depends; an empty list
  // empties it. The flush delivers the slot events, so the row can be read right after.
  void Hold(std::vector<std::string> tokens) {
    doc.mutable_hand()->clear_items();
    for (const std::string& token : tokens)
      doc.mutable_hand()->add_items()->set_tokentypeid(token);
    ApplyAndFlush(doc);
  }

  // The model (holding `held`), then the hand from its shipped template.
  UI_HandWidget& Start(std::vector<std::string> held = {}) {
    Load();
    CreateModel();
    // The tokens go in before the first apply, so the model already holds them when the widget is
    // initialised. That is the state in which it has something to remove.
    for (const std::string& token : held)
      doc.mutable_hand()->add_items()->set_tokentypeid(token);
    ApplyAndFlush(doc);
    // The HUD slots are filled before the widget exists, so that its first showing already finds
    // them.
    for (FakeHud* hud : {&hudBottom, &hudLeft, &hudRight, &hudTop})
      ui->widgets[hud->Type()] = hud;
    auto source = Engine::Resources::Current()->LoadTemplate(kHandPath);
    EXPECT_NE(source, nullptr);
    Engine::SceneObject& root = BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    hand = root.GetComponent<UI_HandWidget>();
    EXPECT_NE(hand, nullptr);
    hand->Init(eWidgetType::Hand);
    hand->EnableWidget();
    ui->widgets[static_cast<int>(eWidgetType::Hand)] = hand;
    // Added last, so events raised while the widget was initialised and enabled are not counted.
    hand->ChangedEvent().AddListener(listener, [this]() { ++changes; });
    return *hand;
  }
  // Looks just in the visitors' regular entry, where SimTestTask writes. Null when the id is not
  // there.
  Task* TheTask(uint32_t id) {
    for (const auto& task :
         Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements())
      if (task->TaskInvId() == id)
        return task.get();
    return nullptr;
  }
  // Goes through the widget's own SetOrderToHand, so `hand` must exist and Start must have run.
  // The ASSERT leaves this helper alone, not the calling test, which goes on without an order.
  void TakeOrder(uint32_t id = 7) {
    Task* task = TheTask(id);
    ASSERT_NE(task, nullptr);
    auto& order = task->FindSubTask<GameModels::BM_SubTask_Order>();
    hand->SetOrderToHand(order, *order.TryFindAnyNotCompletelyCookedPortion(), *task);
  }
  // Drains the queue and gives the message names in the order they were queued. The requests are
  // not completed, so a test that needs an answer pops them itself. Called for its effect, it
  // clears the ground before the next check.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    while (auto request = PopRequest())
      out.push_back(request->RequestData().GetDescriptor()->name());
    return out;
  }
  // A view as "token:real|empty:recipe index:view index", "-" when cleared.
  static std::string Show(UI_HandItem& item) {
    // A view without a token that is still showing reads "? shown", so it cannot pass for a
    // cleared one.
    if (!item.TokenTypeId())
      return item.IsShowing().Value() ? "? shown" : "-";
    // For example "tomato:real:2:0" is a held tomato, third in the recipe and first in the row. A
    // placeholder has the row index -1.
    return *item.TokenTypeId() + (item.IsReal() ? ":real:" : ":empty:") +
           std::to_string(item.RecipeIngrIdx()) + ":" + std::to_string(item.Index());
  }
  std::vector<std::string> Row() {
    std::vector<std::string> out;
    for (UI_HandItem* item : hand->ItemsView())
      out.push_back(Show(*item));
    return out;
  }
  // The expected notification line. The text is looked up by its key, so the tests do not depend
  // on the wording.
  static std::string Note(const char* key) {
    return std::string("note:") + Kelvra::Game::LocalizationManager::GetText(key) + ":0";
  }

  ModelTest::FakeLobby lobby;
  std::optional<WorldViewTest::RecordingWorldUiManager> ui{std::in_place};
  // Declared before the notifications and the HUD fakes, which keep a reference to it.
  std::vector<std::string> journal;
  WorldViewTest::RecordingNotifications notes{journal};
  pdata::PDataGameBase doc;
  UI_HandWidget* hand = nullptr;
  // The numbers are the slots of the Bottom, MiddleLeft, MiddleRight and Top groups.
  FakeHud hudBottom{journal, 4}, hudLeft{journal, 3}, hudRight{journal, 23}, hudTop{journal, 2};
  WeakCallbacksStorage listener;
  int changes = 0;
};

TEST_F(UI_HandWidgetTest, LoadingTheItemViewsEmptiesTheHandOnceAndShowsItEmpty) {
  // Two tokens are held and no order is taken. One removal request is expected for both, not one
  // for each token.
  UI_HandWidget& widget = Start({"olive", "bake"});
  ASSERT_TRUE(widget.IsLoaded());
  // The shipped template binds every part.
  EXPECT_NE(widget.container.Get(), nullptr);
  for (const auto* button : {&widget.closeButton, &widget.readyForOperationButton,
                             &widget.prevOrderPortionBtn, &widget.nextOrderPortionBtn})
    EXPECT_NE(button->Get(), nullptr);
  EXPECT_EQ(widget.ItemsView()[0]->GetSceneObject().Parent(),
            &widget.container.Get()->GetSceneObject());
  EXPECT_EQ(widget.ItemsView().size(), kSlots);
  // Reading the requests also drains them, so the later check sees just what the empty hand
  // causes.
  EXPECT_THAT(Requests(), ElementsAre("RemoveItemFromHandRequest"));
  EXPECT_FALSE(widget.IsWidgetActive());
  EXPECT_TRUE(widget.OrderIsNull());
  Hold({});  // the removal applied
  EXPECT_THAT(Row(), ElementsAre("-", "-", "-", "-", "-"));
  EXPECT_THAT(Requests(), ElementsAre()) << "an empty hand sends nothing more";
}

TEST_F(UI_HandWidgetTest, TheRowShowsHeldTokensThenPlaceholdersAndClearsTheViewsPastIt) {
  UI_HandWidget& widget = Start();
  Requests();
  TakeOrder();
  EXPECT_TRUE(widget.IsWidgetActive());
  ASSERT_NE(widget.FixedRecipe(), nullptr);
  EXPECT_EQ(widget.FixedRecipe()->RecipeTypeId(), 1u);
  // Sorted recipe: cheese 0, dough 1, tomato 2. An operation token takes no view.
  Hold({"bake", "tomato"});
  // Bake comes first in the hand but takes no view, so tomato has the row index 0. The two
  // ingredients still missing follow in recipe order, which fills three views and leaves two.
  EXPECT_THAT(Row(),
              ElementsAre("tomato:real:2:0", "cheese:empty:0:-1", "dough:empty:1:-1", "-", "-"));
  const UI_HandItem& tomato = *widget.ItemsView()[0];
  const UI_HandItem& cheese = *widget.ItemsView()[1];
  EXPECT_EQ(tomato.CurrentAvailableTagId(), "UI_Hand_Item_Full_tomato");
  EXPECT_EQ(cheese.CurrentAvailableTagId(), "UI_Hand_Item_Empty_cheese");
  // No placed appliance stores cheese: the placeholder is locked.
  EXPECT_FALSE(cheese.IsAvailable());
  EXPECT_EQ(cheese.CurrentLockTagId(), "UI_Hand_Item_Locked_cheese");
  EXPECT_TRUE(tomato.CurrentLockTagId().empty());
  // The views past the row (from `count` on) are cleared and keep no place.
  for (size_t i = 3; i < kSlots; ++i) {
    // The placeholders have -1 as well, so the index alone does not tell a cleared view; the
    // active flag does.
    EXPECT_EQ(widget.ItemsView()[i]->Index(), -1);
    EXPECT_FALSE(widget.ItemsView()[i]->IsActive().Value());
  }
  // Three views laid out around the row's centre.
  const float left =
      widget.ItemsView()[0]->GetSceneObject().GetRectTransform()->AnchoredPosition().x;
  const float right =
      widget.ItemsView()[2]->GetSceneObject().GetRectTransform()->AnchoredPosition().x;
  EXPECT_LT(left, 0.0f);
  // Checks the symmetry and not the spacing: the outer two of three views lie equally far from the
  // centre.
  EXPECT_FLOAT_EQ(left, -right);
  // A token the recipe does not use has no recipe index.
  Hold({"olive", "dough"});
  // The row keeps the recipe's three places. Olive and dough take two, so there is room for one
  // placeholder: cheese, the first missing ingredient in recipe order. Tomato is missing too but
  // gets no view.
  EXPECT_THAT(Row(),
              ElementsAre("olive:real:-1:0", "dough:real:1:1", "cheese:empty:0:-1", "-", "-"));
}

TEST_F(UI_HandWidgetTest, TokensAreCheckedInTheRuleOrder) {
  UI_HandWidget& widget = Start();
  Requests();
  // Without a fixed recipe.
  EXPECT_FALSE(widget.CanUseToken("dough", true));
  EXPECT_EQ(widget.GetProdTapPriority("dough"), 0);
  EXPECT_TRUE(widget.GetSpicesForBuy().empty());
  TakeOrder();
  struct Case {
    const char* label;
    std::vector<std::string> held;
    const char* token;
    bool allowed;
    const char* message;  // null: none
    int32_t priority;
  };
  // A second tomato is refused like a foreign token, since the recipe needs one. In the last case
  // three bakes, a tomato and a dough make five, the limit. Cheese is refused although it is
  // missing, yet its priority stays 2, because the priority does not depend on free room.
  const Case cases[] = {
      {"missing", {"tomato"}, "dough", true, nullptr, 2},
      {"held already", {"tomato"}, "tomato", false, "notification_msg_bad_choice_for_recipe", 0},
      {"not in the recipe", {}, "olive", false, "notification_msg_bad_choice_for_recipe", 0},
      {"full, operations count",
       {"bake", "bake", "bake", "tomato", "dough"},
       "cheese",
       false,
       "notification_msg_max_items_in_hand",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Replaces the held tokens while the order stays fixed, so one TakeOrder serves all the cases,
    // even the one with an empty hand. The journal is cleared after it, so it holds just what
    // CanUseToken writes.
    Hold(c.held);
    journal.clear();
    EXPECT_EQ(widget.CanUseToken(c.token, true), c.allowed);
    if (c.message != nullptr)
      EXPECT_THAT(journal, ElementsAre(Note(c.message)));
    else
      EXPECT_TRUE(journal.empty());
    journal.clear();
    widget.CanUseToken(c.token, false);
    EXPECT_TRUE(journal.empty()) << "no message unless asked";
    EXPECT_EQ(widget.GetProdTapPriority(c.token), c.priority);
  }
}

TEST_F(UI_HandWidgetTest, ARepeatedIngredientIsMissingUntilHeldTwiceAndAnOperationWaitsForIt) {
  // Added before Start, so the first apply already puts it in the model.
  SimTestTask(8, "bread");  // dough, dough, bake
  UI_HandWidget& widget = Start();
  Requests();
  TakeOrder(8);
  Hold({"dough"});
  EXPECT_TRUE(widget.CanUseToken("dough", false)) << "needed twice, held once";
  // The held dough takes recipe index 0 and the placeholder index 1. Bake has neither a view nor
  // an index ahead of them.
  EXPECT_THAT(Row(), ElementsAre("dough:real:0:0", "dough:empty:1:-1", "-", "-", "-"));
  journal.clear();
  // Bake belongs to the recipe, so the message is not the one for a bad choice: one dough is still
  // missing, and the operation has to wait for it.
  EXPECT_FALSE(widget.CanUseToken("bake", true));
  EXPECT_THAT(journal, ElementsAre(Note("notification_msg_hand_not_ready_for_operation")));
  EXPECT_EQ(widget.GetProdTapPriority("bake"), 0);
  Hold({"dough", "dough"});
  EXPECT_TRUE(widget.IsReadyForOperation());
  EXPECT_TRUE(widget.CanUseToken("bake", false));
  // A ready operation ranks above a missing ingredient, 3 against 2.
  EXPECT_EQ(widget.GetProdTapPriority("bake"), 3);
  // Two doughs are needed and two are held, so a third is refused.
  EXPECT_FALSE(widget.CanUseToken("dough", false));
}

TEST_F(UI_HandWidgetTest, ARecipeWithoutAnOrderStaysInTheHandUntilItIsEmptied) {
  UI_HandWidget& widget = Start();
  Requests();
  // Looked up by the dish's token id, without any task behind it.
  GameModels::BM_Recipe* bread = Root().Productions().TryFindRecipeByResult("bread");
  ASSERT_NE(bread, nullptr);
  int recipeChanges = 0;
  widget.RecipeChangedEvent().AddListener(listener, [&recipeChanges]() { ++recipeChanges; });
  widget.SetRecipeToHand(*bread);
  EXPECT_EQ(recipeChanges, 1);
  // Shown with the recipe's placeholders, no order, no portion switch.
  EXPECT_EQ(widget.FixedRecipe(), bread);
  EXPECT_TRUE(widget.IsWidgetActive());
  EXPECT_TRUE(widget.OrderIsNull());
  EXPECT_THAT(Row(), ElementsAre("dough:empty:0:-1", "dough:empty:1:-1", "-", "-", "-"));
  EXPECT_FALSE(widget.CanShowSwitchPortion());
  journal.clear();
  // The token rules look at the fixed recipe and not at an order, so dough is accepted here
  // without a message about a missing order.
  EXPECT_TRUE(widget.CanUseToken("dough", true));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(widget.GetProdTapPriority("dough"), 2);
  // A slot change keeps it.
  Hold({"dough"});
  EXPECT_EQ(widget.FixedRecipe(), bread);
  EXPECT_TRUE(widget.IsWidgetActive());
  EXPECT_THAT(Row(), ElementsAre("dough:real:0:0", "dough:empty:1:-1", "-", "-", "-"));
  // The whole recipe in hand is discovered like an order's.
  Requests();
  Hold({"dough", "dough", "bake"});
  // An exact match: a StartCookingRequest beside the discovery would fail the test.
  EXPECT_THAT(Requests(), ElementsAre("TryOpenRecipeRequest"));
  // Emptying the hand (its close button, the back key) lets the recipe go.
  widget.Clear(true);
  EXPECT_EQ(widget.FixedRecipe(), nullptr);
  EXPECT_FALSE(widget.IsWidgetActive());
  EXPECT_THAT(Requests(), ElementsAre("RemoveItemFromHandRequest"));
}

TEST_F(UI_HandWidgetTest, TheDiscoveryGoesOutBeforeTheCookingAndItsSuccessQueuesTheRecipePopup) {
  SimTestTask(8, "bread");  // dough, dough, bake; the oven supplies bake
  UI_HandWidget& widget = Start();
  auto& object = rt.Scenes().ActiveScene().CreateObject("open recipe", Engine::TransformKind::Rect);
  auto made = std::make_unique<UI_OpenRecipeWidget_Frame>();
  // Set before AttachComponent takes over the object, so the popup is attached as one that does
  // not start active.
  made->isActiveOnStart = false;
  auto& popup = static_cast<UI_OpenRecipeWidget_Frame&>(object.AttachComponent(std::move(made)));
  // The popup has to be in its slot before the discovery is completed, because its queue is where
  // the success is expected to show.
  ui->widgets[static_cast<int>(eWidgetType::OpenRecipe)] = &popup;
  Requests();
  TakeOrder(8);
  Hold({"dough", "dough"});
  // Without readiness the oven would be refused and no use request sent, so the rest of the test
  // would have nothing to check.
  ASSERT_TRUE(widget.IsReadyForOperation());
  Requests();
  // The null callback shows that a use may be started without anyone waiting for the answer.
  widget.TryUseProduction(Prod(kOven), true, true, nullptr);
  auto use = PopRequest();
  ASSERT_NE(use, nullptr);
  ASSERT_NE(As<tavrel::UseEnvObjRequest>(use), nullptr);
  // The pipeline: the use's rule puts the oven's token into the hand, the
  // model is rebuilt, the use completes; the hand's slot events come later.
  doc.mutable_hand()->add_items()->set_tokentypeid("bake");
  // Apply without a flush keeps the slot events back until after Complete. Using ApplyAndFlush
  // here would change the order of events the test is about.
  Apply(doc);
  use->Complete(200, nullptr);
  Flush();
  // Requests are popped in the order they were queued, so taking the discovery first and the
  // cooking second is itself the check of the order.
  auto discovery = PopRequest();
  ASSERT_NE(discovery, nullptr);
  const auto* open = As<tavrel::TryOpenRecipeRequest>(discovery);
  ASSERT_NE(open, nullptr) << "the discovery goes first, while the hand holds the dish";
  EXPECT_EQ(open->recipetypeid(), 2u);
  auto cooking = PopRequest();
  ASSERT_NE(cooking, nullptr);
  EXPECT_NE(As<tavrel::StartCookingRequest>(cooking), nullptr);
  // The cooking empties the hand before the discovery answers: the popup
  // still gets the recipe the request was sent for.
  doc.mutable_hand()->clear_items();
  ApplyAndFlush(doc);
  // Sending the discovery is not enough to queue the popup; a successful answer is needed.
  EXPECT_TRUE(popup.Queue().empty());
  discovery->Complete(200, nullptr);
  // 2 is bread's id. The hand is already empty, so the id cannot come from what it holds now.
  EXPECT_THAT(popup.Queue(), ElementsAre(2u));
}

TEST_F(UI_HandWidgetTest, ARefusedDiscoveryShowsNoPopup) {
  SimTestTask(8, "bread");
  UI_HandWidget& widget = Start();
  auto& object = rt.Scenes().ActiveScene().CreateObject("open recipe", Engine::TransformKind::Rect);
  auto made = std::make_unique<UI_OpenRecipeWidget_Frame>();
  made->isActiveOnStart = false;
  auto& popup = static_cast<UI_OpenRecipeWidget_Frame&>(object.AttachComponent(std::move(made)));
  ui->widgets[static_cast<int>(eWidgetType::OpenRecipe)] = &popup;
  Requests();
  TakeOrder(8);
  Requests();
  // The full recipe arrives through the model, without a use of the oven, and still starts the
  // discovery.
  Hold({"dough", "dough", "bake"});
  auto discovery = PopRequest();
  ASSERT_NE(As<tavrel::TryOpenRecipeRequest>(discovery), nullptr);
  // The same setup as for the success, but answered with 400 instead of 200, so the empty queue is
  // due to the refusal.
  discovery->Complete(400, nullptr);
  EXPECT_TRUE(popup.Queue().empty());
  EXPECT_EQ(widget.FixedRecipe()->RecipeTypeId(), 2u) << "the order stays in hand";
}

TEST_F(UI_HandWidgetTest, TheChangeEventComesWithShowingHidingTheRecipeAndTheSlots) {
  UI_HandWidget& widget = Start();
  Requests();
  changes = 0;
  journal.clear();
  TakeOrder();  // fixed recipe and showing
  // A lower bound: the recipe and the showing each raise the event, and further raises are
  // allowed.
  EXPECT_GE(changes, 2);
  EXPECT_TRUE(widget.IsWidgetActive());
  // Showing hides the HUD groups Bottom, MiddleLeft, MiddleRight and Top.
  EXPECT_THAT(journal, ElementsAre("hud 4 hide", "hud 3 hide", "hud 23 hide", "hud 2 hide"));
  changes = 0;
  Hold({"dough"});
  EXPECT_GE(changes, 1);
  changes = 0;
  // A frame without a change must stay silent; this guards against raising the event on every
  // update.
  rt.Runtime().Step(0.1f);  // nothing changes: nothing is raised
  EXPECT_EQ(changes, 0);
  journal.clear();
  widget.Clear(true);
  EXPECT_GE(changes, 1);
  EXPECT_FALSE(widget.IsWidgetActive());
  // The groups come back in the same order in which they were hidden.
  EXPECT_THAT(journal, ElementsAre("hud 4 show", "hud 3 show", "hud 23 show", "hud 2 show"));
  EXPECT_THAT(Requests(), ElementsAre("RemoveItemFromHandRequest"));
}

TEST_F(UI_HandWidgetTest, UsingAnApplianceSendsTheUseOnlyWhenTheHandTakesItsToken) {
  UI_HandWidget& widget = Start();
  Requests();
  std::vector<bool> answers;
  const auto done = [&answers](bool ok) { answers.push_back(ok); };
  // No order in hand: refused with its message, nothing sent, no answer.
  journal.clear();
  // Refused before any token rule, since there is no recipe to check against. `done` is not called
  // on a refusal, so a caller must not wait for it.
  widget.TryUseProduction(Prod(kDoughBox), true, true, done);
  EXPECT_THAT(journal, ElementsAre(Note("notification_msg_havent_active_order")));
  EXPECT_THAT(Requests(), ElementsAre());
  TakeOrder();
  Requests();
  journal.clear();
  // With an order in hand the message changes: bake is not part of the pizza, so the token rule
  // refuses it.
  widget.TryUseProduction(Prod(kOven), true, true, done);  // not in a margherita
  EXPECT_THAT(journal, ElementsAre(Note("notification_msg_bad_choice_for_recipe")));
  EXPECT_THAT(Requests(), ElementsAre());
  // Dough is in the recipe and not yet held, so this use passes the rules and is sent.
  widget.TryUseProduction(Prod(kDoughBox), true, true, done);
  auto request = PopRequest();
  ASSERT_NE(request, nullptr);
  const auto* use = As<tavrel::UseEnvObjRequest>(request);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->envobjinvid(), kDoughBox);
  EXPECT_FALSE(use->has_base());
  // Covers the two refusals above as well, since `answers` is not cleared in between.
  EXPECT_TRUE(answers.empty()) << "the answer comes with the request's completion";
}

TEST_F(UI_HandWidgetTest, ASpiceNothingSuppliesSendsTheTapToTheMainScreenAndTheSpicesTip) {
  SimTestTask(9, "spicy");  // dough, pepper
  // The fake tips widget is given no journal of its own; its lines reach `journal` through this
  // object, which has to stay in scope during the tap.
  ObjectKindsTest::ScopedFakeJournal fakeJournal(journal);
  ObjectKindsTest::FakeTipsWidget tips;
  UI_HandWidget& widget = Start();
  // Set after Start and before the tap, which is when the tip is asked for.
  ui->widgets[static_cast<int>(eWidgetType::Tips)] = &tips;
  Requests();
  TakeOrder(9);
  EXPECT_THAT(widget.GetSpicesForBuy(), ElementsAre("pepper"));
  // Sorted recipe: dough 0, pepper 1; no spice storage is placed.
  UI_HandItem& pepper = *widget.ItemsView()[1];
  ASSERT_EQ(Show(pepper), "pepper:empty:1:-1");
  EXPECT_TRUE(pepper.IsSpecial());
  EXPECT_FALSE(pepper.IsAvailable());
  EXPECT_EQ(pepper.CurrentLockTagId(), "UI_Hand_Item_Locked_pepper");
  journal.clear();
  // Both journals are cleared because the tap writes to both: the screen change to the manager's
  // and the tip to the fixture's.
  ui->journal.clear();
  pepper.OnItemClick();
  // Contains rather than an exact match, so other calls to the manager may stand beside it.
  EXPECT_THAT(ui->journal, ::testing::Contains("show screen 0"));
  EXPECT_THAT(journal, ElementsAre("tips:pepper:Cook"));
}

TEST_F(UI_HandWidgetTest, AToppingNothingSuppliesSendsTheTapToTheMainScreenAndTheToppingTip) {
  ObjectKindsTest::ScopedFakeJournal fakeJournal(journal);
  ObjectKindsTest::FakeTipsWidget tips;
  UI_HandWidget& widget = Start();
  ui->widgets[static_cast<int>(eWidgetType::Tips)] = &tips;
  Requests();
  TakeOrder();  // cheese 0, dough 1, tomato 2; only the dough box is placed
  UI_HandItem& cheese = *widget.ItemsView()[0];
  // Confirms which item is about to be tapped; the click below is meaningful just for the cheese
  // placeholder.
  ASSERT_EQ(Show(cheese), "cheese:empty:0:-1");
  EXPECT_FALSE(cheese.IsAvailable());
  journal.clear();
  ui->journal.clear();
  cheese.OnItemClick();
  EXPECT_THAT(ui->journal, ::testing::Contains("show screen 0"));
  // Cheese is in the ingredient group, so the topping tip is expected, where pepper from the spice
  // group led to the spices tip.
  EXPECT_THAT(journal, ElementsAre("tip.topping:cheese:Cook"));
}

TEST_F(UI_HandWidgetTest, ATokenArrivingPlaysTheShowEffectWhichHidingEndsAtOnce) {
  // Has to be set before Start loads the configs. The other tests leave the effects out.
  configs.visualEffects.emplace();
  configs.visualEffects->mutable_hand()->set_ingredientprefab(
      "Prefabs/UI/Hand/UI_HandIngredientEffect");
  UI_HandWidget& widget = Start();
  Engine::SceneObject& canvas =
      rt.Scenes().ActiveScene().CreateObject("effects", Engine::TransformKind::Rect);
  // Allowed before the order is taken, so the first effect already has a canvas to be placed
  // under.
  ui->AllowCanvas(&canvas);
  Requests();
  TakeOrder();
  // Searches by token and by being real, since a token's place in the row can change with the
  // hand. A placeholder of the same token does not count, and null means that none is held.
  const auto itemOf = [&widget](const std::string& token) -> UI_HandItem* {
    for (UI_HandItem* item : widget.ItemsView())
      if (item->TokenTypeId() == token && item->IsReal())
        return item;
    return nullptr;
  };
  // A placeholder becomes real: the effect plays over it.
  Hold({"dough"});
  UI_HandItem* dough = itemOf("dough");
  ASSERT_NE(dough, nullptr);
  ASSERT_TRUE(dough->HasShowEffect());
  ASSERT_NE(dough->ShowEffectObject(), nullptr);
  EXPECT_EQ(dough->ShowEffectObject()->Parent(), &canvas);
  EXPECT_EQ(dough->ShowEffectObject()->GetTransform().LocalScale(), glm::vec3(0.0f));
  // The item's own icon has faded out after 0.12 s; the effect still grows.
  for (int i = 0; i < 8; ++i)
    rt.Runtime().Step(0.02f);
  // Eight steps of 0.02 s make 0.16 s: past the 0.12 s of the icon's fade, short of the 0.3 s of
  // the effect.
  EXPECT_NEAR(dough->icon.Get()->Color().a, 0.0f, 1e-4f);
  EXPECT_TRUE(dough->HasShowEffect());
  // At 0.3 s the effect is gone and the item has its real look.
  for (int i = 0; i < 10; ++i)
    rt.Runtime().Step(0.02f);
  // Ten more steps bring the total to 0.36 s, past the effect's end.
  EXPECT_FALSE(dough->HasShowEffect());
  EXPECT_EQ(dough->ShowEffectObject(), nullptr);
  EXPECT_GT(dough->icon.Get()->Color().a, 0.0f);
  // A view already real plays none; the newly real one does.
  Hold({"dough", "tomato"});
  ASSERT_NE(itemOf("dough"), nullptr);
  EXPECT_FALSE(itemOf("dough")->HasShowEffect());
  ASSERT_NE(itemOf("tomato"), nullptr);
  EXPECT_TRUE(itemOf("tomato")->HasShowEffect());
  // Hiding the hand mid-effect restores the look at once, no effect left.
  UI_HandItem* tomato = itemOf("tomato");
  widget.Clear(true);
  EXPECT_FALSE(tomato->HasShowEffect());
  EXPECT_GT(tomato->icon.Get()->Color().a, 0.0f);
  rt.Runtime().Step(0.02f);
  // The item is checked right after Clear, the canvas one frame later. Zero children covers the
  // finished dough effect as well as the tomato one that was cut short.
  EXPECT_EQ(canvas.ChildCount(), 0u);
}

TEST_F(UI_HandWidgetTest, TheBackKeyEmptiesTheHand) {
  UI_HandWidget& widget = Start();
  Requests();
  TakeOrder();
  Hold({"dough"});
  // The same outcome as Clear(true): order and recipe are gone at once, and one removal request is
  // queued for the dough that the model still holds.
  EXPECT_TRUE(widget.OnBackButton());
  EXPECT_TRUE(widget.OrderIsNull());
  EXPECT_EQ(widget.FixedRecipe(), nullptr);
  EXPECT_THAT(Requests(), ElementsAre("RemoveItemFromHandRequest"));
}

}  // namespace
}  // namespace CoreGame
