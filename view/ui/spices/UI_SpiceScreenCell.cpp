/*
 * Draws the cells of the spice storage from the inventory model. A cupboard cell needs Initialize,
 * which caches the name's canvas group and subscribes to the table, then MountData, which binds
 * the box and builds the tag names; UpdateView then redraws from the box's current values. Changes
 * on the table lead back to UpdateView, since they affect the add button of an empty box. Models
 * are held weakly, so a redraw after the box is gone does nothing.
 */
#include "view/ui/spices/UI_SpiceScreenCell.h"

#include <cmath>
#include <memory>
#include <vector>

#include "client_view_data/view_data_tokens.pb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "model/state/GameModelsRoot.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Phone.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace {

bool TableHoldsSpices() {
  return !GameModels::GameModelsRoot::BmInventory().UnallocatedSpices().Elements().empty();
}

}  // namespace

std::string UI_SpiceScreenCell::ToString() const {
  return std::string(ClassName()) + " " + GetSceneObject().Name();
}

// The fade's completion callback holds a bare this, so the tween must not outlive the cell.
UI_SpiceScreenCupboardCell::~UI_SpiceScreenCupboardCell() {
  if (Engine::Tween* t = tweenCore.Get())
    t->Kill();
}

void UI_SpiceScreenCupboardCell::Describe(Engine::FieldVisitor& visitor) {
  UI_SpiceScreenCell::Describe(visitor);
  countWidget.Describe(visitor);
  lockWidget.Describe(visitor);
  visitor.Field("cellWidget", cellWidget);
  visitor.Field("spiceName", spiceName);
  visitor.Field("spiceNameWidget", spiceNameWidget);
  visitor.Field("addButton", addButton);
  visitor.Field("durationChangeAlpha", durationChangeAlpha);
}

void UI_SpiceScreenCupboardCell::SetUnlockButtonShown(bool shown) {
  if (UI_BuyStateButton* button = lockWidget.unlockButton.Get())
    button->GetSceneObject().SetActive(shown);
}

void UI_SpiceScreenCupboardCell::Initialize() {
  SetUnlockButtonShown(false);
  if (Engine::SceneObject* cell = cellWidget.Get())
    cell->SetActive(false);
  if (Engine::SceneObject* name = spiceNameWidget.Get()) {
    // ToAlpha works on this cached group and does nothing while it is null. Starting at alpha 0
    // lets the first filled view fade its name in.
    spiceNameWidgetCanvasGroup = name->GetComponent<Engine::CanvasGroup>();
    if (spiceNameWidgetCanvasGroup != nullptr)
      spiceNameWidgetCanvasGroup->SetAlpha(0.0f);
  }
  // Initialize runs on every spawn of the cupboard; the click is wired once.
  if (Engine::Button* add = addButton.Get(); add != nullptr && addClick == 0)
    addClick = add->OnClick().AddListener([self = WeakRef<UI_SpiceScreenCupboardCell>(this)] {
      if (UI_SpiceScreenCupboardCell* cell = self.Target())
        cell->AddButtonClickHandler();
    });
  // Adding or removing a stack can make the table empty or no longer empty, which decides whether
  // an empty box offers its add button. Both events therefore redraw the cell.
  auto& table = GameModels::GameModelsRoot::BmInventory().UnallocatedSpices();
  using Collection = GameModels::BM_Inventory::SpiceList::Collection;
  table.AddedEvent().AddListener(
      WeakCallbacks(),
      Callback<const Collection&>(this,
                                  [this](const Collection&) { UnallocatedSpicesCountChanged(); }),
      false);
  table.RemoveEvent().AddListener(
      WeakCallbacks(),
      Callback<const Collection&>(this,
                                  [this](const Collection&) { UnallocatedSpicesCountChanged(); }),
      false);
}

// Binds without drawing; the caller has to run UpdateView for the box to appear. Position 3 gives
// tags such as "UI_SpicesScreen_Cupboard_3_Empty".
void UI_SpiceScreenCupboardCell::MountData(int idx, GameModels::BM_InventorySpicesBox& box) {
  model = WeakRef<GameModels::BM_InventorySpicesBox>(&box);
  cupboardIdx = idx;
  lockWidget.MountData(box, WeakCallbacks());
  const std::string prefix = cTagPrefix + std::to_string(idx);
  cupboardGameTag_Empty = prefix + "_Empty";
  cupboardGameTag_Filled = prefix + "_Filled";
  cupboardGameTag_NotBuyed = prefix + "_NotBuyed";
}

void UI_SpiceScreenCupboardCell::UnallocatedSpicesCountChanged() {
  if (GameModels::BM_InventorySpicesBox* box = model.Target())
    UpdateView(*box, true);
}

void UI_SpiceScreenCupboardCell::UpdateView(bool smoothly) {
  if (GameModels::BM_InventorySpicesBox* box = model.Target())
    UpdateView(*box, smoothly);
}

void UI_SpiceScreenCupboardCell::UpdateView(GameModels::BM_InventorySpicesBox& box, bool) {
  // The box may have changed state since the last redraw, so all three tags are dropped before at
  // most one is registered. A locked box whose unlocking is disabled gets none.
  UnregisterDynamicGameTag(
      {cupboardGameTag_Empty, cupboardGameTag_Filled, cupboardGameTag_NotBuyed});
  Engine::SceneObject* cell = cellWidget.Get();
  // The lock is tested before the contents and returns early, so a locked box is not drawn as an
  // empty one with an add button.
  if (box.IsLocked().Value()) {
    if (unlockDisabled) {
      SetUnlockButtonShown(false);
    } else {
      SetUnlockButtonShown(true);
      lockWidget.Show(box.CanUnlock().Value());
      RegisterDynamicGameTag({cupboardGameTag_NotBuyed});
    }
    if (cell != nullptr)
      cell->SetActive(false);
    return;
  }
  SetUnlockButtonShown(false);
  if (cell != nullptr)
    cell->SetActive(true);
  Engine::Button* add = addButton.Get();
  if (box.IsEmpty()) {
    ToAlpha(0.0f);
    countWidget.SetActive(false);
    if (add != nullptr)
      add->GetSceneObject().SetActive(!TableHoldsSpices() && !addDisabled);
    RegisterDynamicGameTag({cupboardGameTag_Empty});
    return;
  }
  if (Engine::TextLabel* name = spiceName.Get()) {
    const client_view_data::ViewData_Token* view = box.ClientTokenData();
    // Without view data the name is cleared, so the label does not keep the name of the spice
    // shown before.
    name->SetText(view != nullptr ? Kelvra::Game::LocalizationManager::GetText(view->textname())
                                  : std::string());
  }
  ToAlpha(1.0f);
  countWidget.SetCount(box.TokensCount().Value());
  countWidget.SetActive(true);
  if (add != nullptr)
    add->GetSceneObject().SetActive(false);
  RegisterDynamicGameTag({cupboardGameTag_Filled});
}

// Gives the look of an empty, unlocked box without reading or changing the model. The add button
// stays hidden and the tags are untouched; the next UpdateView draws the box's real state again.
void UI_SpiceScreenCupboardCell::SetToEmptyUnlockedCell(bool) {
  SetUnlockButtonShown(false);
  if (Engine::SceneObject* cell = cellWidget.Get())
    cell->SetActive(true);
  ToAlpha(0.0f);
  countWidget.SetActive(false);
  if (Engine::Button* add = addButton.Get())
    add->GetSceneObject().SetActive(false);
}

bool UI_SpiceScreenCupboardCell::IsFading() const {
  const Engine::Tween* t = tweenCore.Get();
  return t != nullptr && t->IsActive() && !t->IsComplete();
}

void UI_SpiceScreenCupboardCell::ToAlpha(float finishAlpha) {
  // The running fade is stopped first, so two tweens never drive the same alpha.
  if (Engine::Tween* t = tweenCore.Get())
    t->Kill();
  tweenCore.Reset();
  Engine::CanvasGroup* group = spiceNameWidgetCanvasGroup;
  if (group == nullptr)
    return;
  // durationChangeAlpha is the time of a full fade, and a partial one takes its share. At 0.5,
  // going from alpha 0.4 to 1 takes 0.6 * 0.5 = 0.3 seconds, so a fade reversed halfway keeps its
  // speed.
  const float seconds = std::fabs(finishAlpha - group->Alpha()) * durationChangeAlpha;
  // Covers both a group already at the target and a duration of zero; the value is set at once and
  // no tween is made.
  if (seconds <= 0.0f) {
    group->SetAlpha(finishAlpha);
    return;
  }
  auto tween = Engine::Tweens::Fade(*group, finishAlpha, seconds);
  if (Engine::Tween* t = tween.Get())
    t->OnComplete([this] { tweenCore.Reset(); });
  tweenCore = tween;
}

// Opens the Ovenry screen, then tries to show the phone object in the environment. The
// notification appears only if there is no environment manager or no phone could be shown.
void UI_SpiceScreenCupboardCell::AddButtonClickHandler() {
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(eScreenType::Ovenry);
  const bool shown = V_EnvManager::IsAlive() &&
                     V_EnvManager::Instance().TryFindAndShowEnvObject<V_EnvObject_Phone>();
  if (!shown)
    if (IUI_Notifications* notes = IUI_Notifications::Instance())
      notes->ShowTextNotification(
          Kelvra::Game::LocalizationManager::GetText("buy_phone_notification"),
          eNotificationStyleType::Notification_Default);
}

UI_SpiceScreenTableCell::~UI_SpiceScreenTableCell() = default;

void UI_SpiceScreenTableCell::Describe(Engine::FieldVisitor& visitor) {
  UI_SpiceScreenCell::Describe(visitor);
  visitor.Field("contentTransform", contentTransform);
}

void UI_SpiceScreenTableCell::MountData(GameModels::BM_InventoryUnallocatedSpices& bmTableSpice) {
  SetModel(&bmTableSpice);
}

// A null value unbinds the cell, after which Model() returns null.
void UI_SpiceScreenTableCell::SetModel(GameModels::BM_InventoryUnallocatedSpices* value) {
  model = WeakRef<GameModels::BM_InventoryUnallocatedSpices>(value);
}

}  // namespace CoreGame
