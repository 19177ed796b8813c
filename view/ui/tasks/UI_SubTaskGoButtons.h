#pragma once
// The Go buttons of sub-task cards, one class per sub-task kind (the
// factory, UI_SubTaskButtonsFactory, picks the class). Each takes the
// player where its kind of sub-task can be done: a screen (shop at a lot,
// bank, flow grade at a card, suppliers, daily tasks, spice storage), or
// the main screen with the camera on the customer or object the sub-task
// needs, or, when nothing is found, a tip spoken by "Cook" (the areas tip
// by "Administrator").
//
// Screens with a subject are mounted before they show (IUI_Manager's
// mounted show); a frame that does not answer the seam yet opens bare and
// the request is logged. Tips go to the tips widget frame; with none the
// tap shows nothing more. All classes tap through the button's click event
// (UI_SpendResources_ActionButton's buy button acts by itself). Main thread
// only.
#include <functional>
#include <string>

#include "model/subtasks/BM_SubTask_BuyLot.h"
#include "model/subtasks/BM_SubTask_CompleteSubTasks.h"
#include "model/subtasks/BM_SubTask_CompleteTasks.h"
#include "model/subtasks/BM_SubTask_CompleteTasksWithSpices.h"
#include "model/subtasks/BM_SubTask_GetBeautyLevel.h"
#include "model/subtasks/BM_SubTask_GetResources.h"
#include "model/subtasks/BM_SubTask_HasAreas.h"
#include "model/subtasks/BM_SubTask_HasEnvObjects.h"
#include "model/subtasks/BM_SubTask_HasEnvObjectsByTypeTag.h"
#include "model/subtasks/BM_SubTask_HasResources.h"
#include "model/subtasks/BM_SubTask_HasSimpleTokens.h"
#include "model/subtasks/BM_SubTask_HasSpiceBoxes.h"
#include "model/subtasks/BM_SubTask_MakeRecipes.h"
#include "model/subtasks/BM_SubTask_MakeRecipesByTag.h"
#include "model/subtasks/BM_SubTask_OpenChests.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/subtasks/BM_SubTask_PlaceObjects.h"
#include "model/subtasks/BM_SubTask_SpendResources.h"
#include "model/subtasks/BM_SubTask_UsingIngridients.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/tasks/UI_SubTask_ActionButton.h"

namespace GameModels {
class BM_RewardList;
class BM_Recipe;
}  // namespace GameModels

namespace CoreGame {

// A Go button that acts on a tap of its button: preparation listens to the
// button's click event and runs OnClick.
template <class TSubTaskModel, class TButton = UI_Button>
class UI_SubTask_TapButton : public UI_SubTask_ActionButton<TSubTaskModel, TButton> {
 protected:
  void InitialPrepare() override {
    UI_SubTask_ActionButton<TSubTaskModel, TButton>::InitialPrepare();
    if (TButton* button = this->ActionButton())
      button->TapClickEvent().AddListener(this->WeakCallbacks(),
                                          {this, [this](IUI_TapHandler*) { OnClick(); }});
  }
  void OnMountModel() override {}
  void OnClearModel() override {}
  virtual void OnClick() = 0;
};

// Kind Order, for an order portion (the food truck screen mounts it with
// one): the portion goes into the cook's hand, then the main screen. The
// state Custom stays while the dish's recipe is not open, and taps in it
// act too.
class UI_Order_ActionButton final
    : public UI_SubTask_ActionButton<GameModels::BM_SubTask_OrderPortion, UI_StateButton> {
 public:
  ~UI_Order_ActionButton() override { MarkDestroyed(); }
  GameModels::BM_SubTask_Order* OrderModel() const { return orderModel.Target(); }
  GameModels::BM_Recipe* RecipeModel() const { return recipeModel.Target(); }
  void OnClickBtn();

 protected:
  void InitialPrepare() override;
  void OnMountModel() override;
  void OnClearModel() override;

 private:
  WeakRef<GameModels::BM_SubTask_Order> orderModel;
  WeakRef<GameModels::BM_Recipe> recipeModel;
  WeakCallbacksStorage recipeCallbacks;
};

// Kind Order on a card, whose sub-task is the whole order: hands the
// order's first portion not completely cooked to the cook's hand and
// returns to the main screen; with every portion cooked, the wait tip.
class UI_OrderSubTask_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_Order> {
 public:
  ~UI_OrderSubTask_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_PlaceObjects_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_PlaceObjects> {
 public:
  ~UI_PlaceObjects_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_BuyLot_ActionButton final : public UI_SubTask_TapButton<GameModels::BM_SubTask_BuyLot> {
 public:
  ~UI_BuyLot_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

// Its buy button completes the sub-task by paying SpendPrice.
class UI_SpendResources_ActionButton final
    : public UI_SubTask_ActionButton<GameModels::BM_SubTask_SpendResources, UI_BuyStateButton> {
 public:
  ~UI_SpendResources_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnMountModel() override;
  void OnClearModel() override;
};

class UI_MakeRecipes_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_MakeRecipes, UI_StateButton> {
 public:
  ~UI_MakeRecipes_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

// The task-group kinds: the daily tasks screen for "DailyTask" alone, else
// a customer or object of each group, else the tip its groups choose.
template <class TSubTaskModel>
class UI_TaskGroupsGoButton : public UI_SubTask_TapButton<TSubTaskModel> {
 public:
  void ShowTip_Default();
  void ShowTip_Courier();
  void ShowTip_Courier_2();
  void ShowTip_Phone();
  void ShowTip_FoodTruck();

 protected:
  void OnClick() override;
};

class UI_CompleteTasks_ActionButton final
    : public UI_TaskGroupsGoButton<GameModels::BM_SubTask_CompleteTasks> {
 public:
  ~UI_CompleteTasks_ActionButton() override { MarkDestroyed(); }
};

class UI_CompleteSubTasks_ActionButton final
    : public UI_TaskGroupsGoButton<GameModels::BM_SubTask_CompleteSubTasks> {
 public:
  ~UI_CompleteSubTasks_ActionButton() override { MarkDestroyed(); }
};

class UI_CompleteTasksWithSpices_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_CompleteTasksWithSpices> {
 public:
  ~UI_CompleteTasksWithSpices_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_HasResources_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_HasResources> {
 public:
  ~UI_HasResources_ActionButton() override { MarkDestroyed(); }
  void FindAndShowResourcesCollectingSource();

 protected:
  void OnClick() override { FindAndShowResourcesCollectingSource(); }
};

class UI_UsingIngredients_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_UsingIngridients, UI_StateButton> {
 public:
  ~UI_UsingIngredients_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_HasAreas_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_HasAreas> {
 public:
  ~UI_HasAreas_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_HasEnvObjects_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_HasEnvObjects> {
 public:
  ~UI_HasEnvObjects_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_HasEnvObjectsByTypeTag_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_HasEnvObjectsByTypeTag> {
 public:
  ~UI_HasEnvObjectsByTypeTag_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_GetBeautyLevel_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_GetBeautyLevel> {
 public:
  ~UI_GetBeautyLevel_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_GetResources_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_GetResources> {
 public:
  using Action = void (UI_GetResources_ActionButton::*)();
  ~UI_GetResources_ActionButton() override { MarkDestroyed(); }
  void SetMainAction(Action action);
  bool HasMainAction() const { return mainAction != nullptr; }
  void MainAction_Spices();
  void MainAction_Exp();
  void MainAction_Gold();
  void MainAction_Gems();
  void MainAction_Tix();

 protected:
  void OnMountModel() override;
  void OnClearModel() override { mainAction = nullptr; }
  void OnClick() override;

 private:
  Action mainAction = nullptr;
};

class UI_MakeRecipesByTag_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_MakeRecipesByTag> {
 public:
  ~UI_MakeRecipesByTag_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_HasSpiceBoxes_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_HasSpiceBoxes> {
 public:
  ~UI_HasSpiceBoxes_ActionButton() override { MarkDestroyed(); }

 protected:
  void OnClick() override;
};

class UI_HasSimpleTokens_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_HasSimpleTokens> {
 public:
  ~UI_HasSimpleTokens_ActionButton() override { MarkDestroyed(); }
  bool CheckAndSetUniqueAction_SupplierLot(const std::string& simpleTokenTypeId);
  void ShowVipPlaceUnlockInfo();
  void ShowDefaultTip();
  bool HasUniqueAction() const { return static_cast<bool>(uniqueAction); }

 protected:
  void OnMountModel() override;
  void OnClearModel() override;
  void OnClick() override;

 private:
  WeakCallbacksStorage uniqueCallbacks;
  std::function<void()> uniqueAction;
};

class UI_OpenChests_ActionButton final
    : public UI_SubTask_TapButton<GameModels::BM_SubTask_OpenChests> {
 public:
  ~UI_OpenChests_ActionButton() override { MarkDestroyed(); }
  void ShowDefaultTip();
  bool TryFindChest_DailyTasks();
  bool TryFindChest_FlowGrade();
  bool ContanisChestsEntries(const GameModels::BM_RewardList* rewardList) const;

 protected:
  void OnClick() override;
};

}  // namespace CoreGame
