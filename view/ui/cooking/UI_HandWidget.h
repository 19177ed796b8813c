#pragma once
// UI_HandWidget: the cook's hand, the screen widget of type Hand. It follows
// one order portion at a time (task, order sub-task, portion), holds the
// fixed recipe (the one that makes that portion's dish), shows the tokens
// in hand as a row of UI_HandItem views with placeholders for the missing
// ingredients, decides whether a token may go into the hand, tells the
// world how much an appliance's tap matters, and turns an appliance's use
// into the use request and, with cooking slots, the cooking request.
//
// The hand's contents are the model's (BM_InvTokenPackage); the widget
// changes them only through requests and redraws from the model.
//
// - Loading: MaxObjectsInHand item views load from the global view data's
//   hand-item template under `container`. Once all are there the widget
//   follows every hand slot, empties the hand (whatever it held before the
//   UI was ready: one RemoveItemFromHandRequest) and redraws.
// - UpdateView: the order state (shown, result recipe and hand-state tag,
//   item row) while an order portion is left to cook, else the empty state
//   (hand emptied, style default, hidden). A courier task ("Courier",
//   "Courier_2") moves on to its next order with a portion left.
// - Item row: count = the hand's tokens except operations, with a fixed
//   recipe at least its ingredients except operations. Hand slots are
//   walked with a separate view index: an operation token takes no view, a
//   token is a real item (with its position in the recipe, or -1), an empty
//   slot is a placeholder for the first missing ingredient while the view
//   index is below the recipe's ingredient count, else its view is
//   cleared. Views from `count` on are cleared, never laid out: an empty
//   slot advances the index too, and would otherwise walk past the row.
// - CanUseToken, in order: hand full ("notification_msg_max_items_in_hand"),
//   no fixed recipe ("..._havent_active_order"), a missing ingredient (an
//   operation only while ready for it, "..._hand_not_ready_for_operation"),
//   else "..._bad_choice_for_recipe". Messages only when asked for.
// - TryUseProduction: CanUseToken, a free slot ("..._prod_is_in_cooking"),
//   the cooldown when asked ("..._prod_have_refresh_time"); then the use
//   request; on its success an appliance with cooking slots starts the dish
//   for the task, order and portion taken when the use was sent. The
//   callback gets the use's success.
// - A recipe without an order (SetRecipeToHand): the hand shows it, with its
//   placeholders and no portion card, until the hand is emptied; the token
//   rules, tap priority and discovery work on it as with an order.
// - Discovery: a result recipe not yet opened (and, with a fixed recipe,
//   that recipe) sends TryOpenRecipeRequest with the recipe id taken when
//   sending; its success queues that id on the open-recipe popup. After a
//   use with cooking the discovery is sent before the cooking request,
//   which empties the hand the discovery rule reads.
// - ChangedEvent (IUI_HandWidget): raised when the widget shows or hides,
//   when the fixed recipe changes and when a hand slot changes.
// - Showing hides the HUD groups Bottom, MiddleLeft, MiddleRight and Top;
//   hiding ends the item views' effects and shows them again.
// - Back key: Clear(true).
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/Ref.h"
#include "requests/IRequest.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/cooking/UI_HandItem.h"
#include "view/ui/cooking/UI_OrderPortion.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/IUI_HandProductionUse.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace Engine {
class RectTransform;
}

namespace GameModels {
class BM_InvTokenPackage;
class BM_SubTask_Order;
class BM_SubTask_OrderPortion;
namespace Base::Tasks {
class BM_Task;
}
}  // namespace GameModels

namespace CoreGame {

class UI_HandWidget : public UI_ScreenWidget, public IUI_HandWidget, public IUI_HandProductionUse {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  using Order = GameModels::BM_SubTask_Order;
  using Portion = GameModels::BM_SubTask_OrderPortion;
  using RequestPtr = std::shared_ptr<Requests::IRequest>;
  using RecipeProperty = EventedProperty<Engine::Object, std::shared_ptr<GameModels::BM_Recipe>>;

  enum class ePriority : int32_t { None = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4 };

  static constexpr const char* cStateTagPrefix = "UI_Hand_";
  static constexpr const char* cStateReadyForCook = "ReadyForCook";
  static constexpr const char* cStateInProgress = "InProgress";

  UI_HandWidget();
  ~UI_HandWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- the hand ----
  void SetOrderToHand(Order& order, Portion& orderPortion, Task& task) override;
  void SetRecipeToHand(GameModels::BM_Recipe& recipe);
  RequestPtr Clear(bool updateView) override;
  RequestPtr ClearItemsInHand();
  bool CanUseToken(const std::string& tokenTypeId, bool isShowErrorMessage);
  void TryUseProduction(GameModels::BM_EnvObject_Prod& prod,
                        bool checkCooldown,
                        bool isShowErrorMessage,
                        std::function<void(bool)> done) override;
  int32_t GetProdTapPriority(const std::string& tokenTypeId) override;
  std::vector<std::string> GetSpicesForBuy() override;
  void UpdateView();
  void UpdateItemsView();
  bool CanShowSwitchPortion() const;
  void SwitchOrderPortion_Next();
  void SwitchOrderPortion_Prev();
  void ShowReadyForOperationTarget();
  bool OrderIsNull() const { return currentOrder.Target() == nullptr; }
  bool TaskIsEquals(const Task* task) const {
    return task != nullptr && task == currentTask.Target();
  }
  bool OnBackButton() override;

  // ---- state ----
  bool IsWidgetActive() const override { return shown; }
  GameModels::BM_Recipe* FixedRecipe() override { return fixedRecipe.Target(); }
  bool HasFixedRecipe() const { return fixedRecipe.Target() != nullptr; }
  IWeakEventArgs0& RecipeChangedEvent() { return recipeChangedEvent; }
  IWeakEventArgs0& ChangedEvent() override { return changedEvent; }
  GameModels::BM_Recipe* ResultRecipe() const { return resultRecipe.Value().get(); }
  GameModels::BM_Recipe* RawRecipe() const { return rawRecipe.Value().get(); }
  bool IsReadyForOperation() const { return isReadyForOperation.Value(); }
  Task* CurrentTask() const { return currentTask.Target(); }
  Order* CurrentOrder() const { return currentOrder.Target(); }
  Portion* CurrentOrderPortion() const { return currentPortion.Target(); }
  const std::vector<UI_HandItem*>& ItemsView() const { return itemsView; }
  bool IsLoaded() const { return loaded; }

  // ---- editor fields ----
  Engine::Ref<Engine::RectTransform> container;
  float prefferedItemsSpacing = 20.0f;
  Engine::Ref<UI_Button> closeButton;
  Engine::Ref<UI_Button> readyForOperationButton;
  Engine::Ref<UI_Button> prevOrderPortionBtn;
  Engine::Ref<UI_Button> nextOrderPortionBtn;
  Engine::Ref<UI_OrderPortion> orderPortionView;  // optional: the portion's card

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void ClearBeforeDespawn() override;

 private:
  void OnItemLoaded(UI_HandItem* item);
  void SetFixedRecipe(GameModels::BM_Recipe* recipe);
  void UpdateState_Order();
  void UpdateState_Empty();
  void UpdateState_Recipe();
  void UpdateResultRecipe();
  void SetStateTag(bool readyForCook);
  bool CheckAndTrySetOrderPortion();
  bool CheckAndTrySetOrderTask();
  void UpdateSwitchButtons();
  void OnResultRecipeChanged();
  static void Notify(const std::string& text);
  bool IsMissing(const std::string& tokenTypeId) const;
  void UpdatePositions(int count);
  static GameModels::BM_InvTokenPackage* Package();
  std::vector<Order*> Orders() const;

  std::vector<UI_HandItem*> itemsView;
  RecipeProperty rawRecipe;
  RecipeProperty resultRecipe;
  EventedProperty<Engine::Object, bool> isReadyForOperation{false};
  WeakRef<GameModels::BM_Recipe> fixedRecipe;
  WeakEventArgs0 recipeChangedEvent;
  WeakEventArgs0 changedEvent;
  WeakRef<Task> currentTask;
  WeakRef<Order> currentOrder;
  WeakRef<Portion> currentPortion;
  std::string prevOwnerGameTag;
  std::string stateTag;
  bool loaded = false;
  bool shown = false;
  // Scratch kept between redraws so a redraw allocates nothing.
  std::vector<std::pair<int, const std::string*>> pending;
  std::vector<std::string> missing;
  std::vector<float> positions;
  int positionsCount = -1;
  float positionsWidth = -1.0f;
  float positionsHeight = -1.0f;
  WeakCallbacksStorage orderCallbacks;
  WeakCallbacksStorage slotCallbacks;
};

}  // namespace CoreGame
