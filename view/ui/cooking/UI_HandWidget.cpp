/*
 * Ties the cook's hand to what it is cooking: an order portion, a bare recipe, or nothing.
 * SetOrderToHand and SetRecipeToHand choose what is followed, and UpdateView then re-checks that
 * choice and draws the order, recipe or empty state. Slot changes in the token package lead back
 * to UpdateView, which looks up the matching recipes again; a new result recipe triggers the
 * discovery request. Appliance taps come in through TryUseProduction, which checks the hand, sends
 * the use request and starts cooking once the answer arrives. Model objects are held weakly, so
 * their targets are looked up and checked for null at each use.
 */
#include "view/ui/cooking/UI_HandWidget.h"

#include <algorithm>

#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_recipe_types.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/events/WeakDelegate.h"
#include "core/logging/ILog.h"
#include "core/timing/TimeStamp.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_InvTokenPackageItem.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "requests/Requester.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

using Texts = Kelvra::Game::LocalizationManager;

// Hidden when the hand starts showing and shown again when it starts hiding, so the two handlers
// must walk the same list.
constexpr eWidgetType cHudWidgets[] = {eWidgetType::HUD_Bottom, eWidgetType::HUD_MiddleLeft,
                                       eWidgetType::HUD_MiddleRight, eWidgetType::HUD_Top};

// The limit serves twice: as the number of item views to load and as the cap on held tokens in
// CanUseToken. Missing global settings throw here instead of giving a limit of zero.
uint32_t MaxObjectsInHand() {
  const auto* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  const config_game::ConfigGlobal* global =
      configs != nullptr ? configs->GlobalSettings() : nullptr;
  if (global == nullptr)
    throw NullReferenceException("Element with global not found.");
  return global->gamesettings().maxobjectsinhand();
}

// Decides whether the hand may move by itself to another order of the same task. A task without a
// group entry or a parent group counts as not courier.
bool IsCourierTask(const GameModels::Base::Tasks::BM_Task& task) {
  const auto* entry = task.ParentGroupEntry();
  const auto* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  return group != nullptr &&
         (group->TaskGroupId() == "Courier" || group->TaskGroupId() == "Courier_2");
}

// Does nothing when the UI manager or the widget frame is absent, so callers need no checks of
// their own.
void ShowWidgetOf(eWidgetType type, bool show) {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    if (IUI_ScreenWidget* widget = ui->GetWidgetFrame(type))
      widget->ShowWidget(show);
}

void SetVisible(UI_Button* button, bool visible) {
  if (button == nullptr)
    return;
  if (visible)
    button->Show(true);
  else
    button->Hide(true);
}

}  // namespace

UI_HandWidget::UI_HandWidget() = default;

// The body of a destructor runs before the members are destroyed, so the life token is killed
// while they still exist.
UI_HandWidget::~UI_HandWidget() {
  KillLifeToken();
}

void UI_HandWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget::Describe(visitor);
  visitor.Field("container", container);
  visitor.Field("prefferedItemsSpacing", prefferedItemsSpacing);
  visitor.Field("closeButton", closeButton);
  visitor.Field("readyForOperationButton", readyForOperationButton);
  visitor.Field("prevOrderPortionBtn", prevOrderPortionBtn);
  visitor.Field("nextOrderPortionBtn", nextOrderPortionBtn);
  visitor.Field("orderPortionView", orderPortionView);
}

// Gives a plain pointer that the caller doesn't own. The destroyed check must come before
// BaseRoot(), and callers have to handle null.
GameModels::BM_InvTokenPackage* UI_HandWidget::Package() {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  return GameModels::GameModelsRoot::BaseRoot().Inventory().TokenPackage().Value().get();
}

// Connects the buttons and observed values first, then requests the item views. The hand becomes
// loaded later, in OnItemLoaded, once the last view has arrived.
void UI_HandWidget::InitialPrepare() {
  UI_ScreenWidget::InitialPrepare();
  if (UI_Button* b = prevOrderPortionBtn.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { SwitchOrderPortion_Prev(); }});
  if (UI_Button* b = nextOrderPortionBtn.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { SwitchOrderPortion_Next(); }});
  if (UI_Button* b = closeButton.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { Clear(true); }});
  if (UI_Button* b = readyForOperationButton.Get())
    b->TapClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { ShowReadyForOperationTarget(); }});
  isReadyForOperation.InstantChangeEvent().AddListener(
      WeakCallbacks(),
      {this, [this](auto* ready) { SetVisible(readyForOperationButton.Get(), ready->Value()); }});
  // The discovery rule hangs on this value, which is why UpdateResultRecipe sets it only when the
  // recipe differs.
  resultRecipe.InstantChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](auto*) { OnResultRecipeChanged(); }}, false);
  IsActive().InstantChangeEvent().AddListener(WeakCallbacks(),
                                              {this,
                                               [this](auto* active) {
                                                 // `shown` is updated before the event, so listeners
                                                 // of changedEvent that read it get the new state.
                                                 shown = active->Value();
                                                 changedEvent.Invoke();
                                               }},
                                              false);
  // Takes the starting value; the listener above keeps it current from here on.
  shown = IsActive().Value();

  const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance();
  const client_view_data::ViewData_GlobalPrefabs* prefabs =
      client != nullptr ? client->PrefabsGlobal() : nullptr;
  // With no client config the path stays empty and is rejected by the check below, so both cases
  // end in the same logged error.
  const std::string path = prefabs != nullptr ? prefabs->prefab_hand_content_item() : std::string();
  // A rejected path ends the setup before a single item view is requested. The listeners connected
  // above stay in place.
  if (!Engine::Resources::IsSafePath(path) || path.empty()) {
    CoreGameImpl::ResourceManager::Logger().Error("The hand's item template path '" + path +
                                                  "' (view data prefabs_global) is not usable.");
    return;
  }
  const uint32_t count = MaxObjectsInHand();
  // Without a container the views are parented to the widget's own object.
  Engine::SceneObject* parent =
      container.Get() != nullptr ? &container.Get()->GetSceneObject() : &GetSceneObject();
  // Each load reports on its own, so itemsView is filled in the order of the answers. The views
  // are interchangeable: UpdateItemsView gives them their place and content.
  for (uint32_t i = 0; i < count; ++i)
    CoreGameImpl::ResourceManager::Load<UI_HandItem>(
        path, WeakCallbacks(), {this, [this](UI_HandItem* item) { OnItemLoaded(item); }}, parent);
}

// Runs once per requested view and holds back the rest of the setup until the number of views
// equals the hand limit. A null view isn't counted.
void UI_HandWidget::OnItemLoaded(UI_HandItem* item) {
  if (item == nullptr)
    return;
  item->EnableWidget();
  itemsView.push_back(item);
  // With a limit of 5, the first four views stop here and the fifth goes on to connect the slots
  // and draw the hand.
  if (itemsView.size() != MaxObjectsInHand())
    return;
  loaded = true;
  if (GameModels::BM_InvTokenPackage* package = Package())
    for (const auto& slot : package->PreparedTokens().Elements())
      if (slot)
        // The deferred event: the package's sorted lists hold the new hand by then.
        slot->PreparedItem().ChangeEvent().AddListener(slotCallbacks,
                                                       {this,
                                                        [this](auto*) {
                                                          // The redraw comes first, so listeners of
                                                          // changedEvent find the result recipe and readiness
                                                          // already worked out for the new tokens.
                                                          UpdateView();
                                                          changedEvent.Invoke();
                                                        }},
                                                       false);
  // Whatever the hand held before the UI was ready goes.
  ClearItemsInHand();
  UpdateView();
}

// The order and slot listeners live in storages of their own, apart from WeakCallbacks(), and are
// dropped here explicitly.
void UI_HandWidget::ClearBeforeDespawn() {
  UI_ScreenWidget::ClearBeforeDespawn();
  orderCallbacks.Clear();
  slotCallbacks.Clear();
}

// Accepts null, which leaves the hand without a recipe. Both events fire even if the same recipe
// is set again, and no redraw happens here: the callers do that afterwards.
void UI_HandWidget::SetFixedRecipe(GameModels::BM_Recipe* recipe) {
  fixedRecipe = WeakRef<GameModels::BM_Recipe>(recipe);
  recipeChangedEvent.Invoke();
  changedEvent.Invoke();
}

// Replaces whatever the hand followed. Clear(false) has to run before the new references and
// listeners are set, because it resets those same fields and empties orderCallbacks; it also
// requests that the held tokens be cleared. UpdateView comes last, when task, order, portion and
// recipe agree.
void UI_HandWidget::SetOrderToHand(Order& order, Portion& orderPortion, Task& task) {
  if (!prevOwnerGameTag.empty()) {
    UnregisterDynamicGameTag({prevOwnerGameTag});
    prevOwnerGameTag.clear();
  }
  Clear(false);
  currentTask = WeakRef<Task>(&task);
  currentOrder = WeakRef<Order>(&order);
  currentPortion = WeakRef<Portion>(&orderPortion);
  // When the portion's cooking value changes, the card is redrawn and UpdateView may move the hand
  // on to another portion. Clear drops this listener, so a portion the hand has left no longer
  // redraws it.
  orderPortion.InCookingValue().ChangeEvent().AddListener(
      orderCallbacks,
      {this,
       [this](auto*) {
         if (UI_OrderPortion* card = orderPortionView.Get())
           card->UpdateView();
         UpdateView();
       }},
      false);
  // With the element tag "Hand" and the owner "7" the tag becomes "Hand_OwnerId_7". It is
  // remembered so that the next order can unregister exactly this string; a task without an owner
  // gets no tag.
  if (const std::string& owner = task.TaskDetails().OwnerInstanceId(); !owner.empty()) {
    prevOwnerGameTag = ElementGameTag() + "_OwnerId_" + owner;
    RegisterDynamicGameTag({prevOwnerGameTag});
  }
  // May be null when no recipe yields the portion's entry. The order is still followed then, but
  // CanUseToken refuses tokens for want of a fixed recipe.
  GameModels::BM_Recipe* recipe =
      GameModels::GameModelsRoot::WasDestroyed()
          ? nullptr
          : GameModels::GameModelsRoot::BaseRoot().Productions().TryFindRecipeByResult(
                orderPortion.EntryTypeId());
  SetFixedRecipe(recipe);
  // For a timed task the hand empties itself when the order's time comes. The listener sits in
  // orderCallbacks, so switching to another order also drops the old order's timer.
  if (task.IsHaveDuration())
    if (TimeStamp* time = order.CompleteTime())
      time->TimeComeEvent().AddListener(orderCallbacks, {this, [this](TimeStamp*) { Clear(true); }},
                                        false);
  UpdateSwitchButtons();
  UpdateView();
}

// Sets no task, order or portion, so UpdateView finds no order to follow and draws the recipe
// state.
void UI_HandWidget::SetRecipeToHand(GameModels::BM_Recipe& recipe) {
  Clear(false);
  SetFixedRecipe(&recipe);
  UpdateView();
}

// Forgets the followed task, order, portion and recipe, then asks the package to empty the hand.
// Callers that go on to draw the hand themselves pass false. The returned request is null when
// there is no package.
UI_HandWidget::RequestPtr UI_HandWidget::Clear(bool updateView) {
  currentTask = {};
  orderCallbacks.Clear();
  currentOrder = {};
  currentPortion = {};
  const bool hadRecipe = fixedRecipe.Target() != nullptr;
  fixedRecipe = {};
  // Fires only if a recipe was really dropped. The references are already reset here, but the
  // request to clear the tokens has not been made yet.
  if (hadRecipe)
    changedEvent.Invoke();
  RequestPtr request = ClearItemsInHand();
  if (updateView)
    UpdateView();
  return request;
}

UI_HandWidget::RequestPtr UI_HandWidget::ClearItemsInHand() {
  GameModels::BM_InvTokenPackage* package = Package();
  return package != nullptr ? package->ClearItemsInHand() : nullptr;
}

// True means the hand follows a portion that still needs cooking. The current portion is kept if
// it qualifies; otherwise another one of the same order is taken through SetOrderToHand, which
// redraws the hand itself before this returns.
bool UI_HandWidget::CheckAndTrySetOrderPortion() {
  Order* order = currentOrder.Target();
  Task* task = currentTask.Target();
  if (order == nullptr || task == nullptr || order->IsCompleted().Value())
    return false;
  Portion* portion = currentPortion.Target();
  // All three conditions matter: a portion that has gone, is completed or is completely cooked
  // gives way to the next one.
  if (portion != nullptr && !portion->IsCompletedNow() && portion->IsNotCompletelyCooked())
    return true;
  Portion* next = order->TryFindAnyNotCompletelyCookedPortion();
  if (next == nullptr)
    return false;
  SetOrderToHand(*order, *next, *task);
  return true;
}

// Builds the list anew at each call, and it is empty when no task is followed. The pointers are
// not owned and should be used at once, not stored.
std::vector<UI_HandWidget::Order*> UI_HandWidget::Orders() const {
  Task* task = currentTask.Target();
  return task != nullptr ? task->TryFindSubTasks<Order>(false) : std::vector<Order*>{};
}

// Tries the current order first. Only a courier task then goes on to its other orders: if A is
// completed and B has an uncooked portion, A is skipped, B goes into the hand and the result is
// true.
bool UI_HandWidget::CheckAndTrySetOrderTask() {
  if (CheckAndTrySetOrderPortion())
    return true;
  Task* task = currentTask.Target();
  if (task == nullptr || !IsCourierTask(*task))
    return false;
  for (Order* order : Orders()) {
    if (order == nullptr || order->IsCompleted().Value())
      continue;
    if (Portion* portion = order->TryFindAnyNotCompletelyCookedPortion()) {
      SetOrderToHand(*order, *portion, *task);
      return true;
    }
  }
  return false;
}

// The check is not a mere query: it can put another portion or order into the hand before anything
// is drawn. The recipe state also demands that there be no order, so a recipe left from a finished
// order leads to the empty state, which clears it.
void UI_HandWidget::UpdateView() {
  if (CheckAndTrySetOrderTask())
    UpdateState_Order();
  else if (OrderIsNull() && fixedRecipe.Target() != nullptr)
    UpdateState_Recipe();
  else
    UpdateState_Empty();
}

void UI_HandWidget::UpdateState_Order() {
  ShowWidget(true);
  // The card follows its portion's own changes (see SetOrderToHand); a slot
  // change leaves it as it is.
  if (UI_OrderPortion* card = orderPortionView.Get())
    if (Portion* portion = currentPortion.Target();
        portion != nullptr && card->SubTask() != portion)
      card->MountData(*portion);
  // Must precede the reads below, since it refreshes both resultRecipe and isReadyForOperation
  // from the tokens now in the hand.
  UpdateResultRecipe();
  GameModels::BM_Recipe* result = resultRecipe.Value().get();
  Portion* portion = currentPortion.Target();
  bool ready = isReadyForOperation.Value();
  // If the hand's result is what the portion asks for, that recipe's own need for an operation
  // replaces the general readiness. Otherwise the value from UpdateResultRecipe stands.
  if (result != nullptr && portion != nullptr &&
      result->StaticData().resulttokentypeid() == portion->EntryTypeId())
    ready = result->IsRequiredOperation();
  SetStateTag(ready);
  UpdateItemsView();
}

// A recipe put into the hand without an order (Discover on the recipes
// screen): the hand shows the recipe's row with its placeholders so the cook
// can gather it, and the discovery rule runs as it does with an order. No
// portion card, no portion switch; nothing is cooked for a customer.
void UI_HandWidget::UpdateState_Recipe() {
  ShowWidget(true);
  if (UI_OrderPortion* card = orderPortionView.Get())
    card->Clear();
  SetVisible(prevOrderPortionBtn.Get(), false);
  SetVisible(nextOrderPortionBtn.Get(), false);
  // As in the order state, the recipe values are refreshed before the tag and the row are worked
  // out.
  UpdateResultRecipe();
  GameModels::BM_Recipe* result = resultRecipe.Value().get();
  GameModels::BM_Recipe* fixed = fixedRecipe.Target();
  bool ready = isReadyForOperation.Value();
  // There is no portion to compare with here, so the result is matched to the fixed recipe by type
  // id instead of by result token.
  if (result != nullptr && fixed != nullptr && result->RecipeTypeId() == fixed->RecipeTypeId())
    ready = result->IsRequiredOperation();
  SetStateTag(ready);
  UpdateItemsView();
}

void UI_HandWidget::UpdateState_Empty() {
  // Must pass false: a redraw from here would come back to UpdateView, find nothing to follow
  // again and enter this method without end.
  Clear(false);
  SetVisible(prevOrderPortionBtn.Get(), false);
  SetVisible(nextOrderPortionBtn.Get(), false);
  if (UI_OrderPortion* card = orderPortionView.Get())
    card->Clear();
  // The storage hands out a const style while SetStyle takes a non-const pointer, hence the cast.
  SetStyle(const_cast<UI_Style*>(UI_StylesStorage::GetPreparedTokensWidgetStyle_Default()));
  // Setting these to null starts no discovery, because OnResultRecipeChanged returns at once on a
  // null result.
  rawRecipe.SetValue(nullptr);
  resultRecipe.SetValue(nullptr);
  isReadyForOperation.SetValue(false);
  UpdateItemsView();
  ShowWidget(false);
}

// Keeps a single state tag registered: the old one is unregistered before the new one replaces it.
// An unchanged state returns early, so repeated redraws don't register it again.
void UI_HandWidget::SetStateTag(bool readyForCook) {
  const char* state = readyForCook ? cStateReadyForCook : cStateInProgress;
  const size_t prefix = std::char_traits<char>::length(cStateTagPrefix);
  // Compares just the part behind the prefix. The size check comes first because compare throws
  // when its start lies beyond the end, as it would with the empty tag before the first call.
  if (stateTag.size() > prefix && stateTag.compare(prefix, std::string::npos, state) == 0)
    return;
  if (!stateTag.empty())
    UnregisterDynamicGameTag({stateTag});
  stateTag.assign(cStateTagPrefix).append(state);
  RegisterDynamicGameTag({stateTag});
}

// Derives three values from the tokens in the hand: the raw recipe, the result recipe and
// readiness. Without a package both recipes are null and readiness is false.
void UI_HandWidget::UpdateResultRecipe() {
  GameModels::BM_InvTokenPackage* package = Package();
  std::shared_ptr<GameModels::BM_Recipe> raw =
      package != nullptr ? package->TryFindEqualRecipe(true) : nullptr;
  std::shared_ptr<GameModels::BM_Recipe> result =
      package != nullptr ? package->TryFindEqualRecipe(false) : nullptr;
  if (rawRecipe.Value() != raw)
    rawRecipe.SetValue(raw);
  // The comparison keeps a redraw with the same result from notifying again, and so from sending
  // another discovery request.
  if (resultRecipe.Value() != result)
    resultRecipe.SetValue(result);
  // Readiness comes from the raw recipe, and only if it leads to the fixed recipe's result. If the
  // fixed recipe yields "soup" and the raw one "salad", the hand is not ready; with no fixed
  // recipe the raw one decides alone.
  GameModels::BM_Recipe* fixed = fixedRecipe.Target();
  bool ready = false;
  if (raw != nullptr && (fixed == nullptr || fixed->StaticData().resulttokentypeid() ==
                                                 raw->StaticData().resulttokentypeid()))
    ready = raw->IsRequiredOperation();
  isReadyForOperation.SetValue(ready);
}

// Recomputes the x offsets only when the number of items or the container's size has changed, so a
// plain token change reuses them. A missing container counts as zero width and height.
void UI_HandWidget::UpdatePositions(int count) {
  Engine::RectTransform* rect = container.Get();
  const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
  const float height = rect != nullptr ? rect->GetRect().height : 0.0f;
  if (count == positionsCount && width == positionsWidth && height == positionsHeight)
    return;
  positions =
      UI_Manager::CalculateStackElementsPositions(count, width, height, prefferedItemsSpacing);
  positionsCount = count;
  positionsWidth = width;
  positionsHeight = height;
}

// Lays out held tokens as real items and fills empty slots with the recipe ingredients still
// lacking. Take the recipe [bun, patty, cheese] and the slots [patty, empty, empty, empty]: view 0
// shows patty as real with recipe index 1, views 1 and 2 show placeholders for bun (0) and cheese
// (2), and view 3 is cleared.
void UI_HandWidget::UpdateItemsView() {
  GameModels::BM_InvTokenPackage* package = Package();
  GameModels::BM_Recipe* fixed = fixedRecipe.Target();
  int count = package != nullptr
                  ? static_cast<int>(package->SortedPreparedTokensExceptOperation().size())
                  : 0;
  // Pairs an ingredient's place in the recipe with a pointer into the recipe's own list, so the
  // strings are not copied. The entries left after matching are the ingredients still missing.
  pending.clear();
  int recipeCount = 0;
  if (fixed != nullptr) {
    const std::vector<std::string>& ingredients = fixed->SortedIngridientsExceptOperation();
    recipeCount = static_cast<int>(ingredients.size());
    // The row is as long as the longer of the two: one held token and three ingredients give three
    // positions, four held tokens give four.
    count = std::max(count, recipeCount);
    for (size_t i = 0; i < ingredients.size(); ++i)
      pending.emplace_back(static_cast<int>(i), &ingredients[i]);
  }
  // Nothing to lay out, or no slots to read: the views are cleared and the cached positions stay
  // untouched.
  if (count < 1 || package == nullptr) {
    for (UI_HandItem* item : itemsView)
      item->ClearData();
    return;
  }
  UpdatePositions(count);
  const auto place = [this](UI_HandItem& item, int at) {
    if (Engine::RectTransform* rect = item.GetSceneObject().GetRectTransform();
        rect != nullptr && static_cast<size_t>(at) < positions.size())
      rect->SetAnchoredPosition({positions[static_cast<size_t>(at)], 0.0f});
    // Moving each placed view to the start of the sibling list leaves them in reverse order after
    // the walk, with view 0 behind view 1 in that list.
    item.GetSceneObject().SetAsFirstSibling();
  };
  int v = 0;
  const auto& slots = package->PreparedTokens().Elements();
  // `s` walks the slots and `v` the views. They part when an operation token is met, so the walk
  // has to stop at the end of either.
  for (size_t s = 0; s < slots.size() && static_cast<size_t>(v) < itemsView.size(); ++s) {
    static const std::string none;
    // A null slot is read as one with an empty token and may thus receive a placeholder.
    const std::string& token = slots[s] ? slots[s]->TokenTypeId() : none;
    UI_HandItem& item = *itemsView[static_cast<size_t>(v)];
    if (!token.empty()) {
      // Operation tokens have no place in the row. Skipping the increment of `v` lets the next
      // slot use this view, so no gap appears.
      if (GameModels::BM_Recipe::IsOperationIngridient(token))
        continue;
      // Takes the first match still pending, which handles repeats: with onion at 1 and 3 in the
      // recipe, the first onion held gets 1, the second 3, and a third gets -1.
      auto found = std::find_if(pending.begin(), pending.end(),
                                [&token](const auto& pair) { return *pair.second == token; });
      item.MountData(v, token, found != pending.end() ? found->first : -1,
                     GameModels::BM_Recipe::IsSpecialIngridient(token), true);
      place(item, v);
      // Erased only after the mount, which still reads the index through the iterator.
      if (found != pending.end())
        pending.erase(found);
    } else if (!pending.empty() && fixed != nullptr && v < recipeCount) {
      // Placeholders stop at the recipe's length: with two ingredients and one foreign token in
      // slot 0, view 1 gets a placeholder and view 2 none, though one ingredient is still pending.
      // The pair is copied, so erasing the entry below doesn't affect it.
      const auto [position, ingredient] = pending.front();
      item.MountData(-1, *ingredient, position,
                     GameModels::BM_Recipe::IsSpecialIngridient(*ingredient), false);
      place(item, v);
      pending.erase(pending.begin());
    } else {
      item.ClearData();
    }
    ++v;
  }
  // Views from the walk's end on (at least those from `count` on) are
  // cleared and never laid out.
  for (size_t i = static_cast<size_t>(v); i < itemsView.size(); ++i)
    itemsView[i]->ClearData();
}

// Tells whether the fixed recipe still needs this token, counting repeats. If it wants two and one
// is held, the need falls from 2 to 1 and the answer is true; a second one held brings it to 0 and
// the answer is false.
bool UI_HandWidget::IsMissing(const std::string& tokenTypeId) const {
  GameModels::BM_Recipe* fixed = fixedRecipe.Target();
  GameModels::BM_InvTokenPackage* package = Package();
  if (fixed == nullptr)
    return false;
  // The recipe's list with repeats, each hand token taken out once.
  const auto& wanted = fixed->StaticData().tokentypeids();
  int need = static_cast<int>(std::count(wanted.begin(), wanted.end(), tokenTypeId));
  if (need == 0)
    return false;
  // The count drops only on a match, because && evaluates its right side only then. Without a
  // package nothing is held and the whole need remains.
  if (package != nullptr)
    for (const std::string& held : package->SortedPreparedTokens())
      if (held == tokenTypeId && --need == 0)
        return false;
  return need > 0;
}

// The text is dropped silently when no notification view exists.
void UI_HandWidget::Notify(const std::string& text) {
  if (IUI_Notifications* notes = IUI_Notifications::Instance())
    notes->ShowTextNotification(text, eNotificationStyleType::Notification_Default);
}

// The order of the checks decides which message the player sees: full hand, then no recipe, then
// operation not ready, then wrong token. At most one is shown, and none if isShowErrorMessage is
// false.
bool UI_HandWidget::CanUseToken(const std::string& tokenTypeId, bool isShowErrorMessage) {
  GameModels::BM_InvTokenPackage* package = Package();
  const size_t held = package != nullptr ? package->SortedPreparedTokens().size() : 0;
  if (held >= MaxObjectsInHand()) {
    if (isShowErrorMessage)
      Notify(Texts::GetText("notification_msg_max_items_in_hand"));
    return false;
  }
  if (fixedRecipe.Target() == nullptr) {
    if (isShowErrorMessage)
      Notify(Texts::GetText("notification_msg_havent_active_order"));
    return false;
  }
  if (IsMissing(tokenTypeId)) {
    // An ordinary ingredient is accepted as soon as it is missing; an operation must also wait
    // until the hand is ready for it.
    if (!GameModels::BM_Recipe::IsOperationIngridient(tokenTypeId) || isReadyForOperation.Value())
      return true;
    if (isShowErrorMessage)
      Notify(Texts::GetText("notification_msg_hand_not_ready_for_operation"));
    return false;
  }
  // Reached both by a token foreign to the recipe and by one the hand already holds often enough.
  if (isShowErrorMessage)
    Notify(Texts::GetText("notification_msg_bad_choice_for_recipe"));
  return false;
}

// Checks the hand first and the appliance second, then sends the use request. `done` is called
// only with the answer to a sent request; a refusal before that returns without calling it.
void UI_HandWidget::TryUseProduction(GameModels::BM_EnvObject_Prod& prod,
                                     bool checkCooldown,
                                     bool isShowErrorMessage,
                                     std::function<void(bool)> done) {
  const std::string& token = prod.StaticData().ConfigData().prod().storedtokentypeid();
  if (!CanUseToken(token, isShowErrorMessage))
    return;
  // A negative index means that the appliance has no free cooking slot.
  if (prod.FreeCookingSlotIdx() < 0) {
    if (isShowErrorMessage)
      Notify(Texts::GetText("notification_msg_prod_is_in_cooking"));
    return;
  }
  if (checkCooldown && prod.ProductionTime().Running()) {
    if (isShowErrorMessage)
      Notify(Texts::GetText("notification_msg_prod_have_refresh_time"));
    return;
  }
  Requests::Requester* requester = Requests::Requester::Instance();
  if (requester == nullptr)
    return;
  // What the hand follows now: the answer may come after it changed.
  WeakRef<Task> task = currentTask;
  WeakRef<Order> order = currentOrder;
  WeakRef<Portion> portion = currentPortion;
  // Held weakly like the others, since the appliance may be gone by the time the answer comes.
  WeakRef<GameModels::BM_EnvObject_Prod> appliance(&prod);
  tavrel::UseEnvObjRequest request;
  request.set_envobjinvid(prod.EnvObjInvId());
  RequestPtr sent = requester->Add(std::move(request));
  if (sent == nullptr)
    return;
  sent->CompleteEvent().AddListener(
      WeakCallbacks(),
      {this, [this, task, order, portion, appliance, done](Requests::IRequest& answer) {
         // Cooking starts only if the request succeeded, the appliance has a nonzero cooking
         // count, and the task, order and portion all still exist. A hand following a bare recipe
         // has none of those three, so it uses the appliance without cooking for a customer.
         const bool ok = answer.IsSuccess();
         GameModels::BM_EnvObject_Prod* used = appliance.Target();
         if (ok && used != nullptr && used->MaxCookingCount().Value() != 0 &&
             task.Target() != nullptr && order.Target() != nullptr && portion.Target() != nullptr)
           if (GameModels::BM_InvTokenPackage* package = Package()) {
             // The model holds the used token now, while the hand's own
             // redraw comes later. The discovery rule reads the hand and
             // the cooking request empties it: the discovery goes first.
             UpdateResultRecipe();
             package->StartCooking(*task.Target(), *order.Target(), *portion.Target(), used);
             UpdateView();
           }
         // Runs on failure as well, with false, and after any cooking and redraw above.
         if (done)
           done(ok);
       }});
}

// Ranks an appliance by what the hand needs: None for a token that isn't missing, Medium for a
// missing ingredient, High for a missing operation once the hand is ready and None before that. A
// full hand isn't considered here; CanUseToken checks that.
int32_t UI_HandWidget::GetProdTapPriority(const std::string& tokenTypeId) {
  if (fixedRecipe.Target() == nullptr || !IsMissing(tokenTypeId))
    return static_cast<int32_t>(ePriority::None);
  if (!GameModels::BM_Recipe::IsOperationIngridient(tokenTypeId))
    return static_cast<int32_t>(ePriority::Medium);
  return static_cast<int32_t>(isReadyForOperation.Value() ? ePriority::High : ePriority::None);
}

// Collects the recipe's spices that no spice box holds. A spice the recipe lists twice appears
// twice in the result.
std::vector<std::string> UI_HandWidget::GetSpicesForBuy() {
  std::vector<std::string> out;
  GameModels::BM_Recipe* fixed = fixedRecipe.Target();
  if (fixed == nullptr || GameModels::GameModelsRoot::WasDestroyed())
    return out;
  auto& boxes = GameModels::GameModelsRoot::BaseRoot().Inventory().SpicesBoxes().Elements();
  for (const std::string& token : fixed->StaticData().tokentypeids()) {
    if (!GameModels::BM_Recipe::IsSpecialIngridient(token))
      continue;
    const bool held = std::any_of(boxes.begin(), boxes.end(), [&token](const auto& box) {
      return box && box->RealStoredTokenTypeID().Value() == token;
    });
    if (!held)
      out.push_back(token);
  }
  return out;
}

// Asks to open a recipe when the hand's result is one that isn't opened yet. With a fixed recipe
// the result must be that very recipe; without one, an unopened result is enough.
void UI_HandWidget::OnResultRecipeChanged() {
  GameModels::BM_Recipe* result = resultRecipe.Value().get();
  if (result == nullptr || result->IsOpenedNow())
    return;
  GameModels::BM_Recipe* fixed = fixedRecipe.Target();
  if (fixed != nullptr && fixed->RecipeTypeId() != result->RecipeTypeId())
    return;
  Requests::Requester* requester = Requests::Requester::Instance();
  if (requester == nullptr)
    return;
  // The id goes with the request: by its answer the hand may hold another
  // recipe, or none once the cooking took it.
  const uint32_t recipeTypeId = result->RecipeTypeId();
  tavrel::TryOpenRecipeRequest request;
  request.set_recipetypeid(recipeTypeId);
  RequestPtr sent = requester->Add(std::move(request));
  if (sent == nullptr)
    return;
  // The answer handler captures just the id, and a failed answer shows nothing.
  sent->CompleteEvent().AddListener(
      WeakCallbacks(),
      {this, [recipeTypeId](Requests::IRequest& answer) {
         if (!answer.IsSuccess())
           return;
         IUI_Manager* ui = IUI_Manager::Instance();
         // The popup is looked up when the answer arrives. The cast gives null both for a missing
         // frame and for one of another type, and then nothing is mounted.
         auto* popup = dynamic_cast<UI_OpenRecipeWidget_Frame*>(
             ui != nullptr ? ui->GetWidgetFrame(eWidgetType::OpenRecipe) : nullptr);
         if (popup != nullptr)
           popup->MountData(recipeTypeId);
       }});
}

// Looks for another uncooked portion in the current order first, then in the task's other orders.
// Unlike the automatic move in CheckAndTrySetOrderTask, this is not limited to courier tasks.
bool UI_HandWidget::CanShowSwitchPortion() const {
  Order* order = currentOrder.Target();
  if (order == nullptr)
    return false;
  if (order->HasAnyOtherNotCompletlyCookedPortions(currentPortion.Target()))
    return true;
  const std::vector<Order*> orders = Orders();
  if (orders.size() < 2)
    return false;
  return std::any_of(orders.begin(), orders.end(), [order](Order* other) {
    return other != nullptr && other != order &&
           other->TryFindAnyNotCompletelyCookedPortion() != nullptr;
  });
}

void UI_HandWidget::UpdateSwitchButtons() {
  const bool can = CanShowSwitchPortion();
  SetVisible(prevOrderPortionBtn.Get(), can);
  SetVisible(nextOrderPortionBtn.Get(), can);
}

// Searches the current order beyond the current portion, then the task's other orders in turn. If
// nothing is found the hand stays as it is; a switch goes through SetOrderToHand, which also
// clears the held tokens.
void UI_HandWidget::SwitchOrderPortion_Next() {
  Order* order = currentOrder.Target();
  Task* task = currentTask.Target();
  if (order == nullptr || task == nullptr)
    return;
  const std::vector<Order*> orders = Orders();
  Portion* found =
      order->TryFindAnyNotCompletelyCookedPortion_Next(currentPortion.Target(), orders.size() > 1);
  Order* target = order;
  if (found == nullptr) {
    if (orders.size() < 2)
      return;
    const auto at = std::find(orders.begin(), orders.end(), order);
    const size_t start = at != orders.end() ? static_cast<size_t>(at - orders.begin()) : 0;
    // Walks forward with wrap-around and stops before returning to the start. With three orders
    // and the current one at 2, the steps visit (2+1)%3 = 0 and (2+2)%3 = 1.
    for (size_t step = 1; step < orders.size() && found == nullptr; ++step) {
      target = orders[(start + step) % orders.size()];
      if (target != nullptr)
        found = target->TryFindAnyNotCompletelyCookedPortion_Next(nullptr, false);
    }
  }
  if (found != nullptr && target != nullptr)
    SetOrderToHand(*target, *found, *task);
}

// Mirrors SwitchOrderPortion_Next with the backward search, so a change to one usually belongs in
// the other too.
void UI_HandWidget::SwitchOrderPortion_Prev() {
  Order* order = currentOrder.Target();
  Task* task = currentTask.Target();
  if (order == nullptr || task == nullptr)
    return;
  const std::vector<Order*> orders = Orders();
  Portion* found =
      order->TryFindAnyNotCompletelyCookedPortion_Prev(currentPortion.Target(), orders.size() > 1);
  Order* target = order;
  if (found == nullptr) {
    if (orders.size() < 2)
      return;
    const auto at = std::find(orders.begin(), orders.end(), order);
    const size_t start = at != orders.end() ? static_cast<size_t>(at - orders.begin()) : 0;
    for (size_t step = 1; step < orders.size() && found == nullptr; ++step) {
      // The size is added before subtracting because the indices are unsigned: from 0 with three
      // orders, the first step gives (0+3-1)%3 = 2 and not a wrapped huge number.
      target = orders[(start + orders.size() - step) % orders.size()];
      if (target != nullptr)
        found = target->TryFindAnyNotCompletelyCookedPortion_Prev(nullptr, false);
    }
  }
  if (found != nullptr && target != nullptr)
    SetOrderToHand(*target, *found, *task);
}

// Points to an appliance that stores the recipe's first operation ingredient. Without a recipe, an
// operation or a living environment manager the tap does nothing.
void UI_HandWidget::ShowReadyForOperationTarget() {
  GameModels::BM_Recipe* fixed = fixedRecipe.Target();
  if (fixed == nullptr || fixed->SortedOperationIngridients().empty() || !V_EnvManager::IsAlive())
    return;
  const std::string& operation = fixed->SortedOperationIngridients().front();
  for (V_EnvObject_Prod* prod : V_EnvManager::Instance().GetAll<V_EnvObject_Prod>()) {
    GameModels::BM_EnvObject_Prod* model = prod != nullptr ? prod->CurrentProdModel() : nullptr;
    if (model != nullptr &&
        model->StaticData().ConfigData().prod().storedtokentypeid() == operation) {
      // The first match ends the search, so a second appliance with the same operation is not
      // pointed at.
      BM_LevelManager::ShowTarget(prod->GetSceneObject());
      return;
    }
  }
}

void UI_HandWidget::OnStartShowing(bool isInstant) {
  UI_ScreenWidget::OnStartShowing(isInstant);
  for (eWidgetType type : cHudWidgets)
    ShowWidgetOf(type, false);
}

void UI_HandWidget::OnStartHiding(bool isInstant) {
  UI_ScreenWidget::OnStartHiding(isInstant);
  // Show effects still running are ended at once, so they don't play on while the hand is hiding.
  for (UI_HandItem* item : itemsView)
    item->ClearShowEffect();
  for (eWidgetType type : cHudWidgets)
    ShowWidgetOf(type, true);
}

// Returns false when the back button isn't allowed and leaves the hand untouched. Otherwise it
// clears and redraws the hand, just as the close button does, and reports true.
bool UI_HandWidget::OnBackButton() {
  if (!isBackButtonAllowed)
    return false;
  Clear(true);
  return true;
}

}  // namespace CoreGame
