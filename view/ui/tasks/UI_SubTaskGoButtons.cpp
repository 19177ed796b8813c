/*
 * Turns a tap on a sub-task card into navigation to the place where that sub-task can progress. A
 * click handler reads its mounted model, asks the level manager or the environment manager for a
 * target, and falls back to a screen or a tip when neither has one. Helpers in the unnamed
 * namespace carry the shared steps: mounting a frame before it shows, matching shop lots, focusing
 * a placed object and showing tips. Some buttons choose their action while the model is mounted
 * and only run it on the tap, so that choice must be dropped when the model is cleared.
 */
#include "view/ui/tasks/UI_SubTaskGoButtons.h"

#include <algorithm>
#include <functional>

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_shop.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_token_types.pb.h"

#include "core/components/GameTagsManager.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "model/commerce/BM_RewardChest.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/framework/UI_BaseWidget.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/framework/UiModelHelpers.h"
#include "view/ui/shell/IUI_BankScreen_Frame.h"
#include "view/ui/shell/IUI_FlowGradeScreen_Frame.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shell/IUI_SuppliersScreen_Frame.h"
#include "view/world/environment/V_EnvBuyAreaWidget.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_DeliveryStand.h"
#include "view/world/environment/V_EnvObject_FoodTruckDriverStand.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

constexpr const char* cCook = "Cook";
// Serves both as the group id that sends a task-group button to the daily screen and as the group
// searched for chests, so the two uses must stay the same id.
constexpr const char* cDailyTaskGroup = "DailyTask";

// The logger is a function-local static, created on the first call and reused by later ones.
ILog& SubTaskGoButtonsLog() {
  static const auto log = LogManager::GetLogger("UI_SubTaskGoButtons");
  return *log;
}

using UiHelpers::Root;
using UiHelpers::ShowScreen;

using UiHelpers::ShowMainScreen;

// Mounts the frame of `type` seen as Frame, then shows it. A frame that
// does not answer the seam yet opens bare and the request is logged.
template <class Frame>
void ShowMounted(eScreenType type,
                 const std::function<void(Frame&)>& mount,
                 const std::string& what) {
  // Without a UI manager the request is dropped, with neither a screen nor a log line.
  IUI_Manager* ui = IUI_Manager::Instance();
  if (ui == nullptr)
    return;
  // The callback borrows mount by reference and its result is needed right below, so it has to run
  // inside this call and must not be kept for later.
  const bool mounted = ui->ShowScreenMountedImpl(type, [&](IUI_Screen& screen) {
    auto* frame = dynamic_cast<Frame*>(&screen);
    // Returning false reports that this frame cannot take the subject; the code below then logs
    // the request and opens the screen without it.
    if (frame == nullptr)
      return false;
    mount(*frame);
    return true;
  });
  if (mounted)
    return;
  SubTaskGoButtonsLog().Info(
      CompositeFormatter::Format("The screen {0} cannot show {1} yet: it opens at its start",
                                 {std::to_string(static_cast<int>(type)), what}));
  ui->ShowScreen(type);
}

// The card is looked up under the place-objects kind whatever kind of sub-task asked for it,
// because the aim is to get this object placed. The result of TryShowSubTask is not used, so a
// card that is not found still leaves the screen mounted.
void ShowFlowGradeCard(const std::string& envObjTypeId) {
  ShowMounted<IUI_FlowGradeScreen_Frame>(
      eScreenType::FlowGrade,
      [&](IUI_FlowGradeScreen_Frame& frame) {
        frame.TryShowSubTask(pdata::SubTaskTypePlaceObjects, envObjTypeId);
      },
      "the card of " + envObjTypeId);
}

// The scroll step is passed as a member pointer, so one mount path serves the gold, gems and
// special offers sections.
void ShowBank(void (IUI_BankScreen_Frame::*scroll)(), const std::string& what) {
  ShowMounted<IUI_BankScreen_Frame>(
      eScreenType::Bank, [&](IUI_BankScreen_Frame& frame) { (frame.*scroll)(); }, what);
}

// The shop at the first lot the predicates accept, tried in turn over the
// shop's own lots (its tabs in their order); with none the shop opens as it
// was.
using LotMatch = IUI_ShopScreen_Frame::LotMatch;
// The predicates are taken by value and moved into ShowLot inside the mount callback, so they can
// be used for one mount only. When the frame does not match, they are dropped unused.
void ShowShopLot(std::vector<LotMatch> matches, const std::string& what) {
  ShowMounted<IUI_ShopScreen_Frame>(
      eScreenType::Shop,
      [&](IUI_ShopScreen_Frame& shop) { shop.ShowLot(std::move(matches), {}, true); }, what);
}

// A lot of an environment object that `accepts` takes.
using EnvObjectLotMatch =
    std::function<bool(GameModels::BM_TradeLot&, const GameModels::BM_TradeLotContent_EnvObject&)>;
// Wraps a test on environment object lots as a general lot test: a lot with another kind of
// content fails the cast and is refused before accepts runs. The closure owns accepts, so it may
// outlive the caller's locals.
LotMatch EnvObjectLot(EnvObjectLotMatch accepts) {
  return [accepts = std::move(accepts)](const GameModels::BM_TradeLot& lot) {
    const auto* content =
        dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&lot.LotContent());
    // The lot is the model's own, not a constant one: only its availability
    // flag lacks a const reader.
    return content != nullptr && accepts(const_cast<GameModels::BM_TradeLot&>(lot), *content);
  };
}

// IsAlive is asked before Instance so that a tap without a level yields null; callers treat null
// as nothing found and go on to their fallback.
BM_LevelManager* LevelManager() {
  return BM_LevelManager::IsAlive() ? &BM_LevelManager::Instance() : nullptr;
}

// Same contract as LevelManager: null means no environment, and callers must check it.
V_EnvManager* Env() {
  return V_EnvManager::IsAlive() ? &V_EnvManager::Instance() : nullptr;
}

// Tests for a placed object without moving the camera, for callers that must choose a screen
// first.
template <class T>
bool IsPlaced() {
  V_EnvManager* env = Env();
  return env != nullptr && env->Get<T>() != nullptr;
}

// Finds and shows in one step. False means that nothing was shown, so the caller can put up a tip
// instead.
template <class T>
bool FocusPlaced() {
  V_EnvManager* env = Env();
  T* found = env != nullptr ? env->Get<T>() : nullptr;
  if (found == nullptr)
    return false;
  BM_LevelManager::ShowTarget(found->GetSceneObject());
  return true;
}

// Accepts null for the sub-task, so callers can pass Model() straight in; then no tip appears.
void WaitTip(const GameModels::IBM_SubTask* subTask) {
  if (subTask == nullptr)
    return;
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_WaitForTask(*subTask, cCook);
}

// Like WaitTip, but the message also gets the token id, for sub-tasks that wait on one particular
// dish or ingredient.
void TokenTip(const std::string& token, const GameModels::IBM_SubTask* subTask) {
  if (subTask == nullptr)
    return;
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_WaitForTask_SpecificTokenTypeId(token, *subTask, cCook);
}

void MissingObjectTip(const std::string& envObjTypeId) {
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_DontHaveEnvObj_Ingredients(envObjTypeId, "", cCook);
}

// Spices are recognised by their group in the token config and not by a list of ids, so a token
// added to that group is covered without a change here.
bool IsSpice(const std::string& tokenTypeId) {
  const auto& token = CoreGameImpl::GameConfigsAccessor::Instance()->Tokens().Find(tokenTypeId);
  return token.groupid() == config_game::TokenGroupID_Spices;
}

}  // namespace

// Builds a tag from the kind's name in the ViewRules table: a kind named Order there gives cGo
// followed by "_Order". A kind absent from the table gets plain cGo, so such kinds share one tag.
std::string SubTaskButtonTags::SpecificGameTag(pdata::SubTaskType kind) {
  const ViewRules::SubTaskKindInfo* info = ViewRules::SubTaskKindOf(static_cast<int32_t>(kind));
  if (info == nullptr)
    return cGo;
  return std::string(cGo) + "_" + std::string(info->Name);
}

// ---- Order ----

void UI_Order_ActionButton::InitialPrepare() {
  UI_SubTask_ActionButton::InitialPrepare();
  UI_StateButton* button = ActionButton();
  if (button == nullptr)
    return;
  // Click listeners are added once, at preparation, and live in WeakCallbacks; the recipe listener
  // belongs to one mounted model and has its own storage.
  button->TapClickEvent().AddListener(WeakCallbacks(),
                                      {this, [this](IUI_TapHandler*) { OnClickBtn(); }});
  // The Custom state has a click listener of its own, registered separately so that a tap while
  // the recipe is closed also reaches OnClickBtn.
  button->AddListener_OnClick(static_cast<int>(eStateButtonViewState::Custom), WeakCallbacks(),
                              {this, [this](UI_Button*) { OnClickBtn(); }});
}

void UI_Order_ActionButton::OnMountModel() {
  GameModels::BM_SubTask_OrderPortion* portion = Model();
  Task* task = TaskModel();
  if (portion == nullptr || task == nullptr)
    return;
  // Order and recipe are held as weak references, so OnClickBtn has to check the order again at
  // the time of the tap.
  orderModel =
      WeakRef<GameModels::BM_SubTask_Order>(task->TryFindSubTaskOrderByPortion(portion, true));
  GameModels::BM_Recipe* recipe =
      Root().Productions().TryFindRecipeByResult(portion->EntryTypeId());
  // A mounted portion must have a recipe that yields its dish; otherwise mounting stops here with
  // the dish id in the message.
  if (recipe == nullptr)
    throw NullReferenceException("Not found recipe for result '" + portion->EntryTypeId() + "'.");
  recipeModel = WeakRef<GameModels::BM_Recipe>(recipe);
  UI_StateButton* button = ActionButton();
  // An open recipe needs neither the Custom state nor a listener, so mounting ends here.
  if (button == nullptr || recipe->IsOpenedNow())
    return;
  button->EnableCustomState(true);
  // Keeping this listener in recipeCallbacks lets OnClearModel drop it without losing the click
  // listeners, which are not added again on the next mount.
  recipe->IsOpened().InstantChangeEvent().AddListener(recipeCallbacks,
                                                      {this, [this](auto* opened) {
                                                         // Only the change to open matters; a change to false
                                                         // keeps the listener waiting.
                                                         if (!opened->Value())
                                                           return;
                                                         // The listener works once: after the recipe opens,
                                                         // there is nothing more to wait for.
                                                         recipeCallbacks.Clear();
                                                         if (UI_StateButton* b = ActionButton())
                                                           b->EnableCustomState(false);
                                                       }});
}

// The listener goes first, so the old recipe can no longer change the button once another portion
// is mounted.
void UI_Order_ActionButton::OnClearModel() {
  recipeCallbacks.Clear();
  recipeModel = {};
  orderModel = {};
}

// The main screen opens even when the order, portion, task or hand widget is missing; only handing
// over the portion is skipped.
void UI_Order_ActionButton::OnClickBtn() {
  GameModels::BM_SubTask_Order* order = OrderModel();
  GameModels::BM_SubTask_OrderPortion* portion = Model();
  Task* task = TaskModel();
  if (order != nullptr && portion != nullptr && task != nullptr)
    if (IUI_HandWidget* hand = IUI_HandWidget::FromUiManager())
      hand->SetOrderToHand(*order, *portion, *task);
  ShowMainScreen();
}

void UI_OrderSubTask_ActionButton::OnClick() {
  GameModels::BM_SubTask_Order* order = Model();
  Task* task = TaskModel();
  if (order == nullptr || task == nullptr)
    return;
  // The portion is looked up on each tap, so the choice follows cooking progress. Null means that
  // no portion is left to cook, and the player gets the wait tip.
  GameModels::BM_SubTask_OrderPortion* portion = order->TryFindAnyNotCompletelyCookedPortion();
  if (portion == nullptr) {
    ShowMainScreen();
    WaitTip(order);
    return;
  }
  if (IUI_HandWidget* hand = IUI_HandWidget::FromUiManager())
    hand->SetOrderToHand(*order, *portion, *task);
  ShowMainScreen();
}

// ---- shop lots ----

void UI_PlaceObjects_ActionButton::OnClick() {
  if (Model() == nullptr)
    return;
  // The id is copied into the predicate, which therefore does not depend on this sub-task staying
  // mounted.
  const std::string wanted = Model()->EntryTypeId();
  ShowShopLot({EnvObjectLot([wanted](auto&, const auto& c) { return c.EnvObjTypeID() == wanted; })},
              "a lot of " + wanted);
}

void UI_HasEnvObjects_ActionButton::OnClick() {
  if (Model() == nullptr)
    return;
  const std::string wanted = Model()->EntryTypeId();
  ShowShopLot({EnvObjectLot([wanted](auto&, const auto& c) { return c.EnvObjTypeID() == wanted; })},
              "a lot of " + wanted);
}

void UI_BuyLot_ActionButton::OnClick() {
  if (Model() == nullptr)
    return;
  // One predicate accepts the whole list, so the shop's order decides and not the order of the
  // ids: with ids {b, a} and lots a, b in the shop, the lot of a is shown.
  const std::vector<std::string> ids = Model()->EntryTypeIds();
  ShowShopLot({EnvObjectLot([ids](auto&, const auto& c) {
                return std::find(ids.begin(), ids.end(), c.EnvObjTypeID()) != ids.end();
              })},
              "a lot of the wanted objects");
}

void UI_HasEnvObjectsByTypeTag_ActionButton::OnClick() {
  if (Model() == nullptr)
    return;
  // Here EntryTypeId holds a tag, which is compared with the tag list in the object's static data
  // and not with its type id.
  const std::string tag = Model()->EntryTypeId();
  auto tagged = [tag](const GameModels::BM_TradeLotContent_EnvObject& c) {
    const auto& tags = c.StaticData().tags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  };
  // Two predicates rank the lots, available ones before unavailable ones. With tagged lots X
  // (unavailable) and Y (available) in that order, the first pass skips X and takes Y; X would be
  // chosen only if no tagged lot were available.
  ShowShopLot({EnvObjectLot([tagged](GameModels::BM_TradeLot& lot, const auto& c) {
                 return lot.IsAvailable().Value() && tagged(c);
               }),
               EnvObjectLot([tagged](GameModels::BM_TradeLot& lot, const auto& c) {
                 return !lot.IsAvailable().Value() && tagged(c);
               })},
              "a lot tagged " + tag);
}

void UI_GetBeautyLevel_ActionButton::OnClick() {
  // The decoration tab's first lot of an object that gives beauty.
  ShowMounted<IUI_ShopScreen_Frame>(
      eScreenType::Shop,
      [](IUI_ShopScreen_Frame& shop) {
        // An object needs decor data as well as a non-zero beauty value, so decor worth 0 is
        // passed over.
        shop.ShowDecorationLot(
            IUI_ShopScreen_Frame::EnvObjMatch([](const config_game::EnvObjType& type) {
              return type.has_decor() && type.decor().beauty() != 0;
            }),
            {}, false, true);
      },
      "a decoration lot");
}

// ---- spend ----

void UI_SpendResources_ActionButton::OnMountModel() {
  GameModels::BM_SubTask_SpendResources* subTask = Model();
  UI_BuyStateButton* button = ActionButton();
  if (subTask == nullptr || button == nullptr)
    return;
  // The button receives pointers to the price and the completing operation, not copies made here,
  // so OnClearModel must detach it when the model goes.
  button->MountModel(&subTask->SpendPrice(), &subTask->GetOperationData_CompleteSubTask(false),
                     std::nullopt, std::nullopt);
}

void UI_SpendResources_ActionButton::OnClearModel() {
  if (UI_BuyStateButton* button = ActionButton())
    button->ClearModel();
}

// ---- customers ----

void UI_MakeRecipes_ActionButton::OnClick() {
  GameModels::BM_SubTask_MakeRecipes* subTask = Model();
  if (subTask == nullptr)
    return;
  ShowMainScreen();
  GameModels::BM_Recipe* recipe = subTask->RecipeModel();
  const GameModels::BM_ValuableElement* result = recipe ? recipe->ResultTokenModel() : nullptr;
  // The recipe's result token is preferred; the sub-task's own entry id stands in when there is no
  // recipe or it has no result. The same token drives both the visitor search and the tip.
  const std::string token = result != nullptr ? result->ValuableTypeId() : subTask->EntryTypeId();
  BM_LevelManager* level = LevelManager();
  if (level != nullptr && level->TryFindAndShowVisitorWithOrderResultToken(token))
    return;
  TokenTip(token, subTask);
}

void UI_UsingIngredients_ActionButton::OnClick() {
  GameModels::BM_SubTask_UsingIngridients* subTask = Model();
  if (subTask == nullptr)
    return;
  ShowMainScreen();
  // Only the first listed ingredient is searched for: {"flour", "milk"} looks for flour. The
  // single entry id is used when the list is empty.
  const std::string token =
      subTask->EntryTypeIds().empty() ? subTask->EntryTypeId() : subTask->EntryTypeIds().front();
  BM_LevelManager* level = LevelManager();
  if (level != nullptr && level->TryFindAndShowVisitorWithOrderWithIngredientToken(token))
    return;
  TokenTip(token, subTask);
}

void UI_MakeRecipesByTag_ActionButton::OnClick() {
  GameModels::BM_SubTask_MakeRecipesByTag* subTask = Model();
  if (subTask == nullptr)
    return;
  ShowMainScreen();
  BM_LevelManager* level = LevelManager();
  // The entry id is a recipe tag here, so the fallback is the general wait tip and not the one
  // that takes a token id.
  if (level != nullptr && level->TryFindAndShowVisitorWithRecipeTag(subTask->EntryTypeId()))
    return;
  WaitTip(subTask);
}

void UI_CompleteTasksWithSpices_ActionButton::OnClick() {
  GameModels::BM_SubTask_CompleteTasksWithSpices* subTask = Model();
  if (subTask == nullptr)
    return;
  ShowMainScreen();
  BM_LevelManager* level = LevelManager();
  V_EnvManager* env = Env();
  // Groups are tried in list order, visitors before objects within each. An object with a task of
  // the first group therefore wins over a visitor with a task of the second.
  for (const std::string& group : subTask->EntryTypeIds()) {
    // The flag is true here and false in UI_TaskGroupsGoButton, which runs the same two searches
    // for tasks in general; this button is after tasks with spices.
    if (level != nullptr && level->TryFindAndShowVisitorWithOrder(group, true))
      return;
    if (env != nullptr && env->TryFindAndShowEnvObjectWithTask(group, true))
      return;
  }
  WaitTip(subTask);
}

// ---- task groups ----

template <class TSubTaskModel>
void UI_TaskGroupsGoButton<TSubTaskModel>::OnClick() {
  // The base class depends on the template parameter, so Model() has to be reached through this.
  TSubTaskModel* subTask = this->Model();
  if (subTask == nullptr)
    return;
  ShowMainScreen();
  const std::vector<std::string>& groups = subTask->EntryTypeIds();
  // Applies only when the daily group stands alone; {"DailyTask", "Phone"} goes through the search
  // below.
  if (groups.size() == 1 && groups.front() == cDailyTaskGroup) {
    ShowScreen(eScreenType::DailyQuestTaskProcess);
    return;
  }
  BM_LevelManager* level = LevelManager();
  V_EnvManager* env = Env();
  for (const std::string& group : groups) {
    if (level != nullptr && level->TryFindAndShowVisitorWithOrder(group, false))
      return;
    if (env != nullptr && env->TryFindAndShowEnvObjectWithTask(group, false))
      return;
  }
  using Self = UI_TaskGroupsGoButton<TSubTaskModel>;
  // Reached when no group has a visitor or object to show. Groups without a tip of their own leave
  // this default in place.
  void (Self::*tip)() = &Self::ShowTip_Default;
  // Walking backwards lets the earliest recognised group have the last word. For {"Phone",
  // "Courier"} the loop sets the Courier tip, then replaces it with the Phone tip.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    if (*it == "Courier")
      tip = &Self::ShowTip_Courier;
    else if (*it == "Courier_2")
      tip = &Self::ShowTip_Courier_2;
    else if (*it == "Phone")
      tip = &Self::ShowTip_Phone;
    else if (*it == "FoodTruck")
      tip = &Self::ShowTip_FoodTruck;
  }
  (this->*tip)();
}

template <class TSubTaskModel>
void UI_TaskGroupsGoButton<TSubTaskModel>::ShowTip_Default() {
  WaitTip(this->Model());
}

template <class TSubTaskModel>
void UI_TaskGroupsGoButton<TSubTaskModel>::ShowTip_Courier() {
  // With the stand in place, the player can only wait for a task; without it, the flow grade card
  // of the stand is the next step.
  if (IsPlaced<V_EnvObject_DeliveryStand>())
    ShowTip_Default();
  else
    ShowFlowGradeCard("logic_comm_delivery_stand");
}

template <class TSubTaskModel>
void UI_TaskGroupsGoButton<TSubTaskModel>::ShowTip_Courier_2() {
  // The stand is checked before the tokens, so a player lacking both is sent to the stand first
  // and to the bank only on a later tap.
  if (!IsPlaced<V_EnvObject_DeliveryStand>()) {
    ShowFlowGradeCard("logic_comm_delivery_stand");
    return;
  }
  const auto& group =
      CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find("Courier_2");
  // The required tokens are read from the group's "Regular" entry, which the config must contain;
  // its absence raises instead of passing for no requirement.
  const auto entry = group.entries().find("Regular");
  if (entry == group.entries().end())
    throw NullReferenceException("Not found entry 'Regular' of the task system group 'Courier_2'.");
  // With all required tokens owned, waiting is enough; otherwise the special offers are opened.
  if (Root().Inventory().SimpleTokens().IsAllAvailable(entry->second.requiredsimpletokens()))
    ShowTip_Default();
  else
    ShowBank(&IUI_BankScreen_Frame::ScrollToSpecialoffers, "the special offers");
}

template <class TSubTaskModel>
void UI_TaskGroupsGoButton<TSubTaskModel>::ShowTip_Phone() {
  // A missing phone gives a tip about the object, unlike the delivery and food truck stands, which
  // open a flow grade card.
  if (IsPlaced<V_EnvObject_Phone>())
    ShowTip_Default();
  else
    MissingObjectTip("logic_comm_phone");
}

template <class TSubTaskModel>
void UI_TaskGroupsGoButton<TSubTaskModel>::ShowTip_FoodTruck() {
  if (IsPlaced<V_EnvObject_FoodTruckDriverStand>())
    ShowTip_Default();
  else
    ShowFlowGradeCard("logic_comm_food_truck_driver_stand");
}

// The member definitions are in this source file, so each sub-task model used with the template
// needs an instantiation here; a new one without it would fail to link.
template class UI_TaskGroupsGoButton<GameModels::BM_SubTask_CompleteTasks>;
template class UI_TaskGroupsGoButton<GameModels::BM_SubTask_CompleteSubTasks>;

// ---- resources ----

void UI_HasResources_ActionButton::FindAndShowResourcesCollectingSource() {
  // Checks run from fixed ids to categories: gems and gold open the bank, tickets lead to the
  // delivery stand, spices to the phone. A resource outside these leaves the current screen as it
  // is.
  GameModels::BM_SubTask_HasResources* subTask = Model();
  const GameModels::BM_ValuableElement* target = subTask ? subTask->TargetResourceModel() : nullptr;
  if (target == nullptr)
    return;
  const std::string& token = target->ValuableTypeId();
  if (token == "gems") {
    ShowBank(&IUI_BankScreen_Frame::ScrollToGems, "the gems");
    return;
  }
  if (token == "gold") {
    ShowBank(&IUI_BankScreen_Frame::ScrollToGold, "the gold");
    return;
  }
  // Whether a token is a ticket comes from its client view data, while spices are recognised
  // through the game config.
  const auto& view = CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(token);
  const auto& groups = view.specificgroupstype();
  if (std::find(groups.begin(), groups.end(), client_view_data::ViewData_Token::Ticket) !=
      groups.end()) {
    ShowMainScreen();
    if (!FocusPlaced<V_EnvObject_DeliveryStand>())
      MissingObjectTip("logic_comm_delivery_stand");
    return;
  }
  if (IsSpice(token)) {
    ShowMainScreen();
    if (!FocusPlaced<V_EnvObject_Phone>())
      MissingObjectTip("logic_comm_phone");
  }
}

void UI_GetResources_ActionButton::OnMountModel() {
  GameModels::BM_SubTask_GetResources* subTask = Model();
  if (subTask == nullptr)
    return;
  const std::string& id = subTask->EntryTypeId();
  // The group test comes before the fixed ids, because spices are many tokens under one group
  // while the other branches each match one id.
  if (IsSpice(id))
    SetMainAction(&UI_GetResources_ActionButton::MainAction_Spices);
  else if (id == "xp")
    SetMainAction(&UI_GetResources_ActionButton::MainAction_Exp);
  else if (id == "gold")
    SetMainAction(&UI_GetResources_ActionButton::MainAction_Gold);
  else if (id == "gems")
    SetMainAction(&UI_GetResources_ActionButton::MainAction_Gems);
  else if (id == "tix")
    SetMainAction(&UI_GetResources_ActionButton::MainAction_Tix);
}

void UI_GetResources_ActionButton::SetMainAction(Action action) {
  // The action also controls visibility: setting null hides the button's whole scene object, and
  // setting a handler shows it.
  mainAction = action;
  GetSceneObject().SetActive(action != nullptr);
}

void UI_GetResources_ActionButton::OnClick() {
  // OnClearModel resets the action to null, so a tap without a mounted model does nothing.
  if (mainAction != nullptr)
    (this->*mainAction)();
}

void UI_GetResources_ActionButton::MainAction_Spices() {
  // Placement is tested before any screen change, since a missing phone needs the flow grade
  // screen and not the main one. The result of FocusPlaced can then be ignored.
  if (IsPlaced<V_EnvObject_Phone>()) {
    ShowMainScreen();
    FocusPlaced<V_EnvObject_Phone>();
    return;
  }
  ShowFlowGradeCard("logic_comm_phone");
}

void UI_GetResources_ActionButton::MainAction_Exp() {
  ShowScreen(eScreenType::FlowGrade);
}

void UI_GetResources_ActionButton::MainAction_Gems() {
  // Gems to be earned lead to the flow grade screen, whereas UI_HasResources_ActionButton sends a
  // need for gems to the bank.
  ShowScreen(eScreenType::FlowGrade);
}

void UI_GetResources_ActionButton::MainAction_Gold() {
  ShowMainScreen();
  BM_LevelManager* level = LevelManager();
  // The predicate accepts whichever visitor is offered, so the tip appears only when there is no
  // level or no visitor to show.
  if (level != nullptr &&
      level->TryFindAndShowVisitor([](auto&, auto&, const auto&) { return true; }))
    return;
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_WaitForVisitors(cCook);
}

void UI_GetResources_ActionButton::MainAction_Tix() {
  BM_LevelManager* level = LevelManager();
  const bool found =
      level != nullptr && level->TryFindAndShowVisitor([](auto&, Task& task, const auto&) {
        // A task may have no group entry, and an entry no group; both count as no match instead of
        // being dereferenced.
        const auto* entry = task.ParentGroupEntry();
        const auto* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
        return group != nullptr &&
               (group->TaskGroupId() == "Courier" || group->TaskGroupId() == "Courier_2");
      });
  // A visitor with a task of group Courier or Courier_2 decides the screen; without one, the daily
  // tasks are offered as the other source.
  ShowScreen(found ? eScreenType::Ovenry : eScreenType::DailyQuestTaskProcess);
}

// ---- areas ----

void UI_HasAreas_ActionButton::OnClick() {
  GameModels::BM_SubTask_HasAreas* subTask = Model();
  if (subTask == nullptr)
    return;
  ShowMainScreen();
  GameTagsManager& tags = GameTagsManager::Instance();
  // Stops at the first area that can be bought now, in the order of the sub-task's list.
  for (const std::string& area : subTask->EntryTypeIds()) {
    // The area id completes the widget's tag: area "A2" is looked up as "UI_AreaBtn_A2".
    auto* widget = tags.TryFindEntity<V_EnvBuyAreaWidget>(
        CompositeFormatter::Format("UI_AreaBtn_{0}", {area}));
    GameModels::BM_EnvArea* areaModel = widget != nullptr ? widget->AreaModel() : nullptr;
    GameModels::BM_TradeLot* lot = areaModel != nullptr ? areaModel->TradeLot() : nullptr;
    // A non-null lot also proves that the widget and its area model exist, which the ShowTarget
    // call below relies on.
    if (lot == nullptr || !lot->IsAvailable().Value())
      continue;
    BM_LevelManager::ShowTarget(widget->GetSceneObject());
    return;
  }
  // Reached when none of the areas has a widget with an available lot.
  if (IUI_TipsWidget* tips = IUI_TipsWidget::FromUiManager())
    tips->ShowMessage_Custom("tip_msg_unlock_areas_desc", {}, "m_common_ok", "Administrator");
}

// ---- spice boxes ----

void UI_HasSpiceBoxes_ActionButton::OnClick() {
  ShowScreen(eScreenType::SpiceStorage);
}

// ---- simple tokens ----

void UI_HasSimpleTokens_ActionButton::OnMountModel() {
  GameModels::BM_SubTask_HasSimpleTokens* subTask = Model();
  if (subTask == nullptr)
    return;
  auto& available = Root().Inventory().SimpleTokens();
  for (const std::string& id : subTask->EntryTypeIds()) {
    // Tokens already owned need no source, so the first missing token with a matching supplier lot
    // decides the action.
    if (available.IsAllAvailable(std::vector<std::string>{id}))
      continue;
    if (CheckAndSetUniqueAction_SupplierLot(id))
      break;
  }
  // Runs after the supplier search on purpose: the VIP token's action replaces a supplier action
  // set above, even if the list also holds other missing tokens.
  const auto& ids = subTask->EntryTypeIds();
  if (subTask->EntryTypeId() == "vip_place_token" ||
      std::find(ids.begin(), ids.end(), "vip_place_token") != ids.end())
    uniqueAction = [this] { ShowVipPlaceUnlockInfo(); };
}

void UI_HasSimpleTokens_ActionButton::OnClearModel() {
  uniqueCallbacks.Clear();
  // An empty action makes OnClick fall back to the default tip, so the next model starts without
  // the previous one's target.
  uniqueAction = nullptr;
}

bool UI_HasSimpleTokens_ActionButton::CheckAndSetUniqueAction_SupplierLot(
    const std::string& simpleTokenTypeId) {
  // Finds the phone group entries that require this token, then a lot whose reward grants all
  // tokens such an entry requires. Returns true once the action is set, and false with
  // uniqueAction untouched.
  const auto& phone = Root().Tasks().FindTasksGroup("Phone");
  for (const auto& entry : phone.StaticData().subtaskcounttocreate()) {
    const auto& required = entry.requiredsimpletokens();
    if (std::find(required.begin(), required.end(), simpleTokenTypeId) == required.end())
      continue;
    for (const auto& [id, lot] : Root().TradeLots().Lots()) {
      if (!lot)
        continue;
      const auto& granted = lot->StaticData().reward().simpletokens();
      // The lot must cover the entry's full set, not just the token asked for. If an entry needs
      // {a, b}, a lot granting only a is skipped, while one granting a, b and c is taken.
      const bool grantsAll = std::all_of(required.begin(), required.end(), [&](const auto& need) {
        return std::any_of(granted.begin(), granted.end(),
                           [&](const auto& grant) { return grant.simpletokentypeid() == need; });
      });
      if (!grantsAll)
        continue;
      // The action runs on a later tap, so it keeps a copy of the lot's id and not a reference to
      // the lot.
      const std::string lotId = lot->LotTypeId();
      uniqueAction = [lotId] {
        ShowMounted<IUI_SuppliersScreen_Frame>(
            eScreenType::Suppliers,
            [&](IUI_SuppliersScreen_Frame& suppliers) { suppliers.ShowExtraLot(lotId, {}, true); },
            "the lot " + lotId);
      };
      return true;
    }
  }
  return false;
}

void UI_HasSimpleTokens_ActionButton::ShowDefaultTip() {
  ShowMainScreen();
  WaitTip(Model());
}

void UI_HasSimpleTokens_ActionButton::ShowVipPlaceUnlockInfo() {
  // The tip is requested first, because the listener below waits for that same widget to stop
  // being ready.
  ShowDefaultTip();
  // The cast gives null both for a missing widget and for one of another type; the tip request has
  // been made by then, and only the camera move is left out.
  auto* widget = dynamic_cast<UI_BaseWidget*>(IUI_TipsWidget::FromUiManager());
  if (widget == nullptr)
    return;
  // Once the tip starts hiding, the camera goes to the VIP place, once.
  widget->IsReady().InstantChangeEvent().AddListener(
      PoolCycleWeakCallbacks(),
      {this,
       [this](auto* ready) {
         // A change to ready means the tip is appearing, so the listener stays for the change
         // back.
         if (ready->Value())
           return;
         // Clearing before the camera move keeps later tips in the same widget from moving the
         // camera again.
         PoolCycleWeakCallbacks().Clear();
         if (V_EnvManager* env = Env())
           env->TryFindAndShowEnvObjectByTag("furn_vip_place");
       }},
      false);
}

// An action chosen at mount takes precedence; the wait tip serves tokens without one.
void UI_HasSimpleTokens_ActionButton::OnClick() {
  if (uniqueAction)
    uniqueAction();
  else
    ShowDefaultTip();
}

// ---- chests ----

bool UI_OpenChests_ActionButton::ContanisChestsEntries(
    const GameModels::BM_RewardList* rewardList) const {
  GameModels::BM_SubTask_OpenChests* subTask = Model();
  if (rewardList == nullptr || subTask == nullptr)
    return false;
  const auto& ids = subTask->EntryTypeIds();
  // One chest of a wanted type is enough, and empty entries in the reward list are skipped.
  for (const auto& chest : rewardList->RewardsChests())
    if (chest && std::find(ids.begin(), ids.end(), chest->ItemTypeId()) != ids.end())
      return true;
  return false;
}

bool UI_OpenChests_ActionButton::TryFindChest_DailyTasks() {
  auto& group = Root().Tasks().FindTasksGroup(cDailyTaskGroup);
  // Only the best available daily task is examined, not the whole group; it may be null when no
  // task is available.
  const auto& best = group.BestAvailableTask().Value();
  return best != nullptr && ContanisChestsEntries(&best->RewardList());
}

bool UI_OpenChests_ActionButton::TryFindChest_FlowGrade() {
  const config_game::FlowGradeEntry* next = Root().Account().NextFlowGrade();
  // There may be no next grade, or one without a reward; neither can supply a chest.
  if (next == nullptr || !next->has_reward())
    return false;
  // The reward list is a temporary model built from the config for this check alone and gone on
  // return.
  const GameModels::BM_RewardList rewards(next->reward());
  return ContanisChestsEntries(&rewards);
}

void UI_OpenChests_ActionButton::ShowDefaultTip() {
  ShowMainScreen();
  WaitTip(Model());
}

void UI_OpenChests_ActionButton::OnClick() {
  GameModels::BM_SubTask_OpenChests* subTask = Model();
  if (subTask == nullptr)
    return;
  // With no chest ids a search could not match, so the tip comes at once. Otherwise daily tasks
  // take precedence over the flow grade when both offer a wanted chest.
  if (subTask->EntryTypeIds().empty())
    ShowDefaultTip();
  else if (TryFindChest_DailyTasks())
    ShowScreen(eScreenType::DailyQuestTaskProcess);
  else if (TryFindChest_FlowGrade())
    ShowScreen(eScreenType::FlowGrade);
  else
    ShowDefaultTip();
}

}  // namespace CoreGame
