/*
 * Ties a box's lock display to the purchase operation and its price, then switches the display
 * between its looks. MountData has to come first: it subscribes the button to the operation,
 * mounts the price, writes the texts and remembers the box. Show and SetLock then pick the open or
 * closed look from one flag, and Hide takes the button away. Scene references are tested before
 * use, so a template may leave any of them unbound.
 */
#include "view/ui/spices/LockWidget.h"

#include <typeindex>

#include "config_game/config_boxes.pb.h"
#include "tavrel/tavrel.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "requests/IRequest.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

// The constructor and destructor are defined here because the header only forward-declares
// BM_PriceList_InGame, and the unique_ptr member needs the full type to delete it.
LockWidget::LockWidget() = default;
LockWidget::~LockWidget() = default;

void LockWidget::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("lockWidget.unlockButton", unlockButton);
  visitor.Field("lockWidget.unlockDescription", unlockDescription);
  visitor.Field("lockWidget.iconLock", iconLock);
  visitor.Field("lockWidget.linkIconLock_open", linkIconLock_open);
  visitor.Field("lockWidget.linkIconLock_close", linkIconLock_close);
}

void LockWidget::MountData(GameModels::BM_InventorySpicesBox& box,
                           WeakCallbacksStorage& callbacksStorage) {
  using Requests::IRequest;
  using RequestPtr = GameModels::M_AbstractOperationData::RequestPtr;
  // The request carries no box id. The lambda captures it by value, because the create function
  // can be called after this method has returned.
  const tavrel::OpenSpicesBoxRequest request;
  GameModels::M_AbstractOperationData& operation =
      GameModels::M_OperationsMediator::Instance().GetOperationData(
          cOperationUid,
          [request]() -> RequestPtr { return GameModels::ModelRequester().Add(request); },
          std::type_index(typeid(tavrel::OpenSpicesBoxRequest)));
  UI_BuyStateButton* button = unlockButton.Get();
  if (button != nullptr) {
    // The operation is shared between lock widgets and may raise its events after this button is
    // gone, so the listeners go through a weak reference and test it.
    WeakRef<UI_BuyStateButton> weak(button);
    operation.RequestCreatedEvent().AddListener(callbacksStorage,
                                                Callback<IRequest&>(button, [weak](IRequest&) {
                                                  if (UI_BuyStateButton* b = weak.Target())
                                                    b->EnableBtn(false);
                                                }));
    operation.RequestCompletedEvent().AddListener(callbacksStorage,
                                                  Callback<IRequest&>(button, [weak](IRequest&) {
                                                    if (UI_BuyStateButton* b = weak.Target())
                                                      b->EnableBtn(true);
                                                  }));
  }
  const auto* settings = CoreGameImpl::GameConfigsAccessor::Instance() != nullptr
                             ? CoreGameImpl::GameConfigsAccessor::Instance()->BoxesSettings()
                             : nullptr;
  const auto* prices = settings != nullptr ? &settings->openspicesboxprices() : nullptr;
  // Without prices the iterator is an empty value that just gives entry a type. It must not be
  // compared or read, so the condition below tests prices first.
  const auto entry = prices != nullptr ? prices->find(box.BoxInvID()) : decltype(prices->end()){};
  if (button != nullptr && prices != nullptr && entry != prices->end()) {
    // The widget owns the price list and the button gets a plain pointer to it, so the list has to
    // stay alive while the button shows it. Mounting again frees the old list and gives the button
    // the new one straight after.
    price = std::make_unique<GameModels::BM_PriceList_InGame>(&entry->second);
    button->MountModel(price.get(), &operation, std::nullopt, std::nullopt);
  }
  if (button != nullptr) {
    WeakRef<UI_BuyStateButton> weak(button);
    // Bound to the Custom state, which SetLock turns on while the box cannot be unlocked yet, so
    // this click explains and does not buy.
    button->AddListener_OnClick(
        static_cast<int>(eBuyButtonViewState::Custom), callbacksStorage,
        Callback<UI_Button*>(button, [weak](UI_Button*) {
          UI_BuyStateButton* b = weak.Target();
          if (IUI_Notifications* notes = IUI_Notifications::Instance(); notes != nullptr && b)
            notes->ShowTextTipNotification(
                Kelvra::Game::LocalizationManager::GetText(cLockedSlotText),
                b->GetSceneObject().GetTransform().Position(), false, false);
        }));
  }
  WriteTexts();
  model = WeakRef<GameModels::BM_InventorySpicesBox>(&box);
}

void LockWidget::WriteTexts() {
  if (Engine::TextLabel* description = unlockDescription.Get())
    description->SetText(Kelvra::Game::LocalizationManager::GetText(cLockedDescriptionText));
}

void LockWidget::Show(bool canUnlock) {
  if (UI_BuyStateButton* button = unlockButton.Get())
    button->Show(false);
  SetLock(canUnlock);
}

// With canUnlock true the description and the custom state go off and the open icon is set; with
// false all three are reversed.
void LockWidget::SetLock(bool canUnlock) {
  if (Engine::TextLabel* description = unlockDescription.Get())
    description->SetEnabled(!canUnlock);
  if (UI_BuyStateButton* button = unlockButton.Get())
    button->EnableCustomState(!canUnlock);
  if (Engine::Image* icon = iconLock.Get())
    icon->SetSpriteName(canUnlock ? linkIconLock_open.Path() : linkIconLock_close.Path());
}

void LockWidget::Hide() {
  if (UI_BuyStateButton* button = unlockButton.Get())
    button->Hide(false);
}

}  // namespace CoreGame
