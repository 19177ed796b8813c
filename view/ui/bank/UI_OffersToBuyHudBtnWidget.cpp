/*
 * Binds a HUD button to one offer group and to the lot picked from it. MountModel and ClearModel
 * both end in UpdateActiveStatus, which stores the pick in currentElementModel; that property's
 * change event runs OnLotChanged, which moves the lot listeners and the countdown over to the new
 * lot. A change of the lot's wasted flag leads back to UpdateActiveStatus, so the pick is made
 * afresh. The group is held weakly and resolved at each use, while the lot is kept alive by a
 * shared pointer. InitialPrepare makes the link between the property and OnLotChanged.
 */
#include "view/ui/bank/UI_OffersToBuyHudBtnWidget.h"

#include <chrono>
#include <string>

#include "core/timing/TimeStamp.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_OffersGroupEntry.h"
#include "model/commerce/BM_TradeLot.h"
#include "requests/transports/INetTransport.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/bank/UI_OffersToBuyScreen.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/world/services/IAppState_Lobby.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimController.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimStorage.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace Client::View::UI::Widgets::Buttons {

namespace {

using Kelvra::Game::LocalizationManager;

// Without a lobby or a transport the answer is false, so a tap then goes on to open the screen.
bool RequestingDynamicLots() {
  CoreGame::IAppState_Lobby* lobby = CoreGame::IAppState_Lobby::Instance();
  CoreGame::NetTransports::INetTransport* transport =
      lobby != nullptr ? lobby->CurrentTransport() : nullptr;
  return transport != nullptr && transport->IsRequestingDynamicLots().Value();
}

// The cast cuts fractions off: 1.9 s left gives 1 and still runs, 0.9 s left gives 0 and counts as
// run out.
bool StillRunning(GameModels::BM_TradeLot& lot) {
  const CoreGame::TimeStamp& finish = lot.FinishedAtTimeStamp();
  return finish.IsCocked() &&
         std::chrono::duration_cast<std::chrono::seconds>(finish.RemainingTime()).count() > 0;
}

}  // namespace

UI_OffersToBuyHudBtnWidget::UI_OffersToBuyHudBtnWidget() = default;

UI_OffersToBuyHudBtnWidget::~UI_OffersToBuyHudBtnWidget() {
  MarkDestroyed();
}

void UI_OffersToBuyHudBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("remainingTimeLabel", remainingTimeLabel);
  visitor.Field("timerWidget", timerWidget);
  visitor.Field("icon", icon);
  visitor.Field("newOffersAvailableAnim", newOffersAvailableAnim);
}

void UI_OffersToBuyHudBtnWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // Builds the tween when none is held, which is also the case after ClearBeforeDespawn has
  // dropped it. An empty name or missing data leaves it null, and UpdateActiveStatus then plays
  // nothing.
  if (!newOffersAvailableAnimation && !newOffersAvailableAnim.empty())
    if (std::shared_ptr<CoreGame::VA_AnimData> data =
            CoreGame::VA_AnimStorage::LoadAnimData(newOffersAvailableAnim))
      newOffersAvailableAnimation = data->CreateAnim(AnimTarget(), false);
  // ClearBeforeDespawn leaves this flag set, so a repeated InitialPrepare renews the tween but
  // adds no second tap listener, which would handle one tap twice.
  if (wired)
    return;
  wired = true;
  // Both live as long as the widget.
  if (CoreGame::UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(SystemWeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { OnTapped(); }});
  currentElementModel.ChangeEvent().AddListener(SystemWeakCallbacks(),
                                                {this, [this](auto*) { OnLotChanged(); }}, false);
}

void UI_OffersToBuyHudBtnWidget::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  if (newOffersAvailableAnimation) {
    newOffersAvailableAnimation->Remove(false);
    newOffersAvailableAnimation.reset();
  }
}

UI_OffersToBuyHudBtnWidget::LotPtr UI_OffersToBuyHudBtnWidget::LotToShow(
    GameModels::BM_OffersGroupEntry& group) {
  const auto& lots = group.ActiveOffersLots().Elements();
  if (lots.empty())
    return nullptr;
  // With lot A wasted, B at 0 s and C at 40 s the loop returns C. Were C wasted too, the front lot
  // A would be returned, so a group with lots keeps something to follow.
  for (const LotPtr& lot : lots)
    if (lot != nullptr && !lot->IsWasted().Value() && StillRunning(*lot))
      return lot;
  return lots.front();
}

void UI_OffersToBuyHudBtnWidget::MountModel(GameModels::BM_OffersGroupEntry& offersGroup) {
  currentModel = CoreGame::WeakRef<GameModels::BM_OffersGroupEntry>(&offersGroup);
  if (Engine::Image* image = icon.Get())
    image->SetSpriteName(
        CoreGame::UI_CommonIconsStorage::GetSprite(offersGroup.GroupTypeId()).Path());
  UpdateActiveStatus();
}

void UI_OffersToBuyHudBtnWidget::ClearModel() {
  // Must come before the update, which reads this reference to choose between hiding and showing.
  currentModel.Reset();
  UpdateActiveStatus();
}

void UI_OffersToBuyHudBtnWidget::UpdateActiveStatus() {
  GameModels::BM_OffersGroupEntry* group = currentModel.Target();
  if (group == nullptr) {
    // Nor does it keep the lot of a group it no longer shows.
    currentElementModel.SetValue(nullptr);
    ShowWidget(false);
    return;
  }
  currentElementModel.SetValue(LotToShow(*group));
  ShowWidget(true);
  // The wasted listener comes through here as well, so a new pick within the same group replays
  // the tween.
  if (IsReady().Value() && newOffersAvailableAnimation)
    if (CoreGame::VA_AnimController* anims = AnimController())
      anims->PlayAnim(newOffersAvailableAnimation);
}

void UI_OffersToBuyHudBtnWidget::OnLotChanged() {
  lotCallbacks.Clear();
  // An empty optional equals no number, so the first UpdateTimer for the new lot gets past its
  // comparison and writes the label.
  shownSeconds.reset();
  GameModels::BM_TradeLot* lot = currentElementModel.Value().get();
  if (lot == nullptr)
    return;
  lot->IsWasted().ChangeEvent().AddListener(lotCallbacks,
                                            {this, [this](auto*) { UpdateActiveStatus(); }});
  CoreGame::TimeStamp& finish = lot->FinishedAtTimeStamp();
  if (CoreGame::UI_Widget* timer = timerWidget.Get())
    timer->ShowWidget(finish.IsCocked());
  if (!finish.IsCocked())
    return;
  // The captured raw pointer relies on currentElementModel owning the lot; the listener sits in
  // lotCallbacks, which is emptied when another lot takes its place.
  finish.TimeUpdatedEvent().AddListener(
      lotCallbacks, {this, [this, lot](CoreGame::TimeStamp*) { UpdateTimer(*lot); }});
  // Fills the label now instead of leaving the previous lot's time there until the next update.
  UpdateTimer(*lot);
}

void UI_OffersToBuyHudBtnWidget::UpdateTimer(GameModels::BM_TradeLot& lot) {
  Engine::TextLabel* label = remainingTimeLabel.Get();
  if (label == nullptr)
    return;
  const CoreGame::Duration left = lot.FinishedAtTimeStamp().RemainingTime();
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  // Updates at 61.9 s and 61.2 s both give 61, so the second one returns before any text is built.
  if (shownSeconds == seconds)
    return;
  shownSeconds = seconds;
  if (timerIcon.empty())
    timerIcon = LocalizationManager::GetSmile("wait_time", true);
  LocalizationManager::FormatTimeString(timeText, left);
  timerText.assign(timerIcon).append(timeText);
  label->SetText(timerText);
}

void UI_OffersToBuyHudBtnWidget::OnTapped() {
  GameModels::BM_OffersGroupEntry* group = currentModel.Target();
  if (group == nullptr)
    return;
  if (RequestingDynamicLots()) {
    if (CoreGame::IUI_Notifications* notifications = CoreGame::IUI_Notifications::Instance())
      notifications->ShowTextNotification(
          LocalizationManager::GetText("requesting_dynamic_items_tip"),
          CoreGame::eNotificationStyleType::Notification_Default);
    return;
  }
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    ui->ShowScreenMounted<CoreGame::UI_OffersToBuyScreen_Frame>(CoreGame::eScreenType::OffersToBuy,
                                                                *group);
}

}  // namespace Client::View::UI::Widgets::Buttons
