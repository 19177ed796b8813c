/*
 * Builds the actions behind a tip's button, each a text paired with an optional callback. The
 * factory methods only prepare the callback; screens, hand and phone are looked up when it runs.
 * Actions that need a screen go through ShowScreenThen, which opens it and passes the frame on for
 * the last step. The callbacks are bound to the storage the caller supplies.
 */
#include "view/ui/widgets/UI_TipAction.h"

#include <functional>
#include <utility>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/shell/IUI_FlowGradeScreen_Frame.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace Client::View::UI::Widgets::Tips {

namespace {

CoreGame::ILog& TipActionLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_TipAction");
  return *log;
}

// Opens the screen and hands its frame to `ready` once the controller has
// it (before it shows, or at once when it is current). Without a screens
// controller the screen opens through the manager alone.
void ShowScreenThen(CoreGame::WeakCallbacksStorage& storage,
                    CoreGame::eScreenType type,
                    std::function<void(CoreGame::UI_Screen*)> ready) {
  // No UI manager means no screen, and `ready` is not run.
  if (!CoreGame::UI_Manager::IsAlive())
    return;
  CoreGame::UI_Manager& ui = CoreGame::UI_Manager::Instance();
  CoreGame::UI_ScreensControllerBase* controller = ui.ScreensController();
  // In this branch `ready` is dropped, so the screen opens without the lot, phone or sub-task
  // step.
  if (controller == nullptr) {
    ui.ShowScreen(type);
    return;
  }
  // The controller may answer later, so `ready` is bound to the storage and reached through
  // TryInvoke instead of being called directly.
  CoreGame::WeakDelegateArgs1<CoreGame::UI_Screen*> held(storage, std::move(ready));
  controller->ShowScreen(type, [held](CoreGame::UI_Screen* screen) { held.TryInvoke(screen); });
}

using ShopCall =
    void (CoreGame::IUI_ShopScreen_Frame::*)(const std::string&,
                                             CoreGame::IUI_ShopScreen_Frame::ShowedCallback,
                                             bool,
                                             bool);

// Shared by the three shop actions, which differ only in the member function passed as `call`; for
// decorations that is ShowDecorationLot.
UI_TipAction::Ptr ShowLotInShop(CoreGame::WeakCallbacksStorage& storage,
                                const std::string& lotTypeId,
                                const std::string& btnText,
                                ShopCall call) {
  // The callback keeps this address and uses it again to open the screen, so the storage must
  // still exist when the callback runs. The lot id is copied into the lambda, as the reference
  // parameter ends with this function.
  CoreGame::WeakCallbacksStorage* held = &storage;
  CoreGame::WeakDelegateArgs0 callback(storage, [held, lotTypeId, call] {
    ShowScreenThen(*held, CoreGame::eScreenType::Shop, [lotTypeId, call](CoreGame::UI_Screen* s) {
      auto* shop = dynamic_cast<CoreGame::IUI_ShopScreen_Frame*>(s);
      // The cast gives null both for a null screen and for one without the shop interface; the
      // shop is then left as it opened and only a log line is written.
      if (shop == nullptr) {
        TipActionLog().Info(CoreGame::CompositeFormatter::Format(
            "The shop screen cannot show the lot {0} yet: it opens at its start", {lotTypeId}));
        return;
      }
      (shop->*call)(lotTypeId, {}, false, true);
    });
  });
  return std::make_shared<UI_TipAction>(std::move(callback), btnText);
}

}  // namespace

// The action carries a text but no callback.
UI_TipAction::Ptr UI_TipAction::CreateAction_Empty(const std::string& btnText) {
  return std::make_shared<UI_TipAction>(std::nullopt, btnText);
}

// The callback is taken over as given, and nullopt makes the same action as CreateAction_Empty.
UI_TipAction::Ptr UI_TipAction::CreateAction_CustomCallback(
    std::optional<CoreGame::WeakDelegateArgs0> callback,
    const std::string& btnText) {
  return std::make_shared<UI_TipAction>(std::move(callback), btnText);
}

UI_TipAction::Ptr UI_TipAction::CreateAction_ClearHand(CoreGame::WeakCallbacksStorage& storage,
                                                       const std::string& btnText) {
  CoreGame::WeakDelegateArgs0 callback(storage, [] {
    // The hand is looked up at the time of the tap, so the action can be made before a hand
    // exists; with none there, nothing happens.
    if (IUI_HandWidget* hand = IUI_HandWidget::FromUiManager())
      hand->Clear(true);
  });
  return std::make_shared<UI_TipAction>(std::move(callback), btnText);
}

UI_TipAction::Ptr UI_TipAction::CreateAction_ShowLotInShop_Decor(
    CoreGame::WeakCallbacksStorage& storage,
    const std::string& lotTypeId,
    const std::string& btnText) {
  return ShowLotInShop(storage, lotTypeId, btnText,
                       &CoreGame::IUI_ShopScreen_Frame::ShowDecorationLot);
}

UI_TipAction::Ptr UI_TipAction::CreateAction_ShowLotInShop_Furniture(
    CoreGame::WeakCallbacksStorage& storage,
    const std::string& lotTypeId,
    const std::string& btnText) {
  // With no lot to show, the tip keeps its button text but gets no callback, so the shop is not
  // opened for nothing.
  if (lotTypeId.empty())
    return CreateAction_Empty(btnText);
  return ShowLotInShop(storage, lotTypeId, btnText,
                       &CoreGame::IUI_ShopScreen_Frame::ShowFurnitureLot);
}

UI_TipAction::Ptr UI_TipAction::CreateAction_ShowLotInShop_Ingredients(
    CoreGame::WeakCallbacksStorage& storage,
    const std::string& lotTypeId,
    const std::string& btnText) {
  // The same rule as for furniture: an empty id gives an action without a callback.
  if (lotTypeId.empty())
    return CreateAction_Empty(btnText);
  return ShowLotInShop(storage, lotTypeId, btnText,
                       &CoreGame::IUI_ShopScreen_Frame::ShowIngredientsLot);
}

UI_TipAction::Ptr UI_TipAction::CreateAction_ShowPhone(CoreGame::WeakCallbacksStorage& storage,
                                                       const std::string& btnText) {
  CoreGame::WeakCallbacksStorage* held = &storage;
  CoreGame::WeakDelegateArgs0 callback(storage, [held] {
    // The search for the phone waits until the screen is handed over. The frame itself is not
    // needed, only the moment, and without an environment manager the screen simply opens.
    ShowScreenThen(*held, CoreGame::eScreenType::Ovenry, [](CoreGame::UI_Screen*) {
      if (V_EnvManager::IsAlive())
        V_EnvManager::Instance().TryFindAndShowEnvObject<V_EnvObject_Phone>();
    });
  });
  return std::make_shared<UI_TipAction>(std::move(callback), btnText);
}

UI_TipAction::Ptr UI_TipAction::CreateAction_TryShowSubTaskInFlowGradeScreen(
    CoreGame::WeakCallbacksStorage& storage,
    pdata::SubTaskType subTaskType,
    const std::string& entryTypeId,
    const std::string& btnText) {
  CoreGame::WeakCallbacksStorage* held = &storage;
  // The sub-task type and entry id are held by value through two stages, first until the tap and
  // then until the screen is ready.
  CoreGame::WeakDelegateArgs0 callback(storage, [held, subTaskType, entryTypeId] {
    ShowScreenThen(*held, CoreGame::eScreenType::FlowGrade,
                   [subTaskType, entryTypeId](CoreGame::UI_Screen* s) {
                     auto* flow = dynamic_cast<CoreGame::IUI_FlowGradeScreen_Frame*>(s);
                     // Without the flow grade interface there is nobody to ask for the sub-task,
                     // so the screen stays at its start and the entry id goes to the log.
                     if (flow == nullptr) {
                       TipActionLog().Info(CoreGame::CompositeFormatter::Format(
                           "The flow grade screen cannot show the sub-task of {0} yet: it opens "
                           "at its start",
                           {entryTypeId}));
                       return;
                     }
                     flow->TryShowSubTask(subTaskType, entryTypeId);
                   });
  });
  return std::make_shared<UI_TipAction>(std::move(callback), btnText);
}

}  // namespace Client::View::UI::Widgets::Tips
