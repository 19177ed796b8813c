/*
 * Shows the inventory's spices in two places, boxes in the cupboard and unallocated stacks on the
 * table, and lets the player exchange what lies on the table or take a cupboard spice in hand.
 * InitialPrepare sets both up once, and listeners on the model keep them current afterwards. The
 * table is held as parallel lists of models, cells and items indexed by slot, so a removal has to
 * erase from each of them. Two states steer the screen: isAtomizeEnabled chooses between dragging
 * and clicking, and an occupied table blocks closing.
 */
#include "view/ui/spices/UI_SpiceStorageScreen.h"

#include <stdexcept>

#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_boxes.pb.h"
#include "config_game/config_exchange_types.pb.h"
#include "config_game/config_reward.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "requests/IRequest.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/world/toolkit/UI_CanvasScalerInitializer.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"
#include "view/world/visual/V_VisualSystem.h"

namespace CoreGame {

namespace {

using Requests::IRequest;

ILog& SpiceStorageScreenLog() {
  static const auto log = LogManager::GetLogger("UI_SpiceStorageScreen");
  return *log;
}

GameModels::BM_Inventory& Inventory() {
  return GameModels::GameModelsRoot::BmInventory();
}

void Notify(const char* textId) {
  // With no notification service the text is dropped and the caller goes on.
  if (IUI_Notifications* notes = IUI_Notifications::Instance())
    notes->ShowTextNotification(Kelvra::Game::LocalizationManager::GetText(textId),
                                eNotificationStyleType::Notification_Default);
}

// A template path of the global view data, or empty (logged) when it is
// missing or leaves the content.
std::string TemplatePath(const char* field, const std::string& path) {
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    SpiceStorageScreenLog().Error(
        std::string("The template path ") + field + " '" + path +
        "' of the global view data is missing or unsafe; nothing is loaded");
    // AddTableStack tests for this empty result and then loads no cell.
    return {};
  }
  return path;
}

}  // namespace

UI_SpiceStorageScreen::UI_SpiceStorageScreen() = default;
UI_SpiceStorageScreen::~UI_SpiceStorageScreen() = default;

void UI_SpiceStorageScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("cupboardSpiceCells", cupboardSpiceCells);
  visitor.Field("dragElementContainer", dragElementContainer);
  visitor.Field("progressBarContainer", progressBarContainer);
  visitor.Field("cupboardContainer", cupboardContainer);
  visitor.Field("tableContainer", tableContainer);
  visitor.Field("desiredTableContainer", desiredTableContainer);
  // Both grids describe the same two axis lists; the dotted prefixes keep their field names apart.
  static constexpr UI_SpiceDropGrid::FieldNames cupboardNames{"cupboardDropGrid.xAxisObjs",
                                                              "cupboardDropGrid.yAxisObjs"};
  static constexpr UI_SpiceDropGrid::FieldNames tableNames{"tableDropGrid.xAxisObjs",
                                                           "tableDropGrid.yAxisObjs"};
  cupboardDropGrid.Describe(visitor, cupboardNames);
  tableDropGrid.Describe(visitor, tableNames);
  visitor.Field("closeButton", closeButton);
  visitor.Field("atomizeButton", atomizeButton);
  visitor.Field("atomizeTable", atomizeTable);
  visitor.Field("bottomShadow", bottomShadow);
  visitor.Field("atomizeDescription", atomizeDescription);
  visitor.Field("atomizeRewardInterface", atomizeRewardInterface);
  visitor.Field("atomizeRewardWidget", atomizeRewardWidget);
  visitor.Field("contentFitter", contentFitter);
}

// ---------------------------------------------------------------- screen ----

void UI_SpiceStorageScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  if (UI_StateButton* close = closeButton.Get())
    static_cast<IUI_TapHandler&>(*close).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { CloseButtonClickHandler(); }});
  if (UI_RequestStateButton* atomize = atomizeButton.Get()) {
    static_cast<IUI_TapHandler&>(*atomize).ClickEvent().AddListener(
        WeakCallbacks(),
        {this, [this](IUI_TapHandler*) { AtomizeButtonClickHandler(atomizeButton.Get()); }});
  }
  // Puts the buttons in a state that fits the table before stacks are spawned; AddTableStacks
  // calls it again whenever the table changes.
  SetAtomizeView();
  SpawnSpicesInCupboard();
  SpawnSpicesOnTable();
}

void UI_SpiceStorageScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  // Written at each showing: the screen keeps its content across a reload
  // into another language.
  if (UI_RequestStateButton* atomize = atomizeButton.Get())
    atomize->ChangeLabelText("screen_spices_atomize");
  if (Engine::TextLabel* description = atomizeDescription.Get())
    description->SetText(Kelvra::Game::LocalizationManager::GetText("screen_spices_table"));
  for (size_t i = 0; i < cupboardSpiceCells.Size(); ++i)
    if (UI_SpiceScreenCupboardCell* cell = cupboardSpiceCells[i])
      cell->lockWidget.WriteTexts();
  IUI_Manager* ui = IUI_Manager::Instance();
  // The exchange mode stays off only while the hand is up and the table is empty. Hand up with one
  // stack on the table gives true, and EnableAtomize then clears the hand; no hand gives true
  // whatever the table holds.
  const bool handActive = ui != nullptr && ui->IsWidgetActive(eWidgetType::Hand);
  EnableAtomize(!handActive || !Inventory().UnallocatedSpices().Elements().empty());
  UpdateContentFitterForAspectRatio(UI_CanvasScalerInitializer::IsSquareScreen);
  SetAtomizeView();
  if (Engine::HorizontalLayoutGroup* table = tableContainer.Get()) {
    // The layout group is on just long enough for one forced rebuild. Switched off again, it does
    // not rearrange the cells by itself while the screen is in use.
    table->SetEnabled(true);
    if (Engine::RectTransform* rect = table->GetSceneObject().GetRectTransform())
      Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    table->SetEnabled(false);
  }
}

void UI_SpiceStorageScreen::EnableAtomize(bool enable) {
  // On, the spices are dragged and the table can be exchanged; off, a click on a cupboard spice
  // takes it in hand. SpiceItemMainClickHandler reads this flag.
  isAtomizeEnabled = enable;
  // Hand and exchange mode exclude each other, so switching the mode on empties the hand.
  if (enable)
    if (IUI_HandWidget* hand = IUI_HandWidget::FromUiManager())
      hand->Clear(true);
  if (Engine::SceneObject* shadow = bottomShadow.Get())
    shadow->SetActive(!enable);
  if (Engine::SceneObject* table = atomizeTable.Get())
    table->SetActive(enable);
  for (size_t i = 0; i < cupboardSpiceCells.Size(); ++i)
    if (UI_SpiceScreenCupboardCell* cell = cupboardSpiceCells[i]) {
      // Both flags are set before the redraw, so that it can take them into account.
      cell->addDisabled = !enable;
      cell->unlockDisabled = !enable;
      cell->UpdateView(true);
    }
  // EnableDrag also switches the item's main button the opposite way, so this one call moves an
  // item between dragging and clicking.
  for (ItemRef& item : tableSpiceItems)
    if (UI_SpiceScreenItem* i = item.Target())
      i->EnableDrag(enable);
  for (ItemRef& item : cupboardSpiceItems)
    if (UI_SpiceScreenItem* i = item.Target())
      i->EnableDrag(enable);
}

void UI_SpiceStorageScreen::SetAtomizeView() {
  UI_RequestStateButton* atomize = atomizeButton.Get();
  if (!Inventory().UnallocatedSpices().Elements().empty()) {
    // Closing is blocked before the reward is worked out, so it stays blocked even when the
    // exchange below fails.
    SetClosePossibility(false);
    if (Engine::TextLabel* description = atomizeDescription.Get())
      description->GetSceneObject().SetActive(false);
    if (Engine::SceneObject* preview = atomizeRewardInterface.Get())
      preview->SetActive(true);
    bool exchangeable = true;
    // CalculateAtomizeReward throws when a spice has no exchange. One such stack switches the
    // button off for the whole table, and the reward widget keeps what it showed before, since
    // MountModel is not reached.
    try {
      const GameModels::BM_RewardList reward = CalculateAtomizeReward();
      if (UI_RewardWidget* widget = atomizeRewardWidget.Get())
        widget->MountModel(reward);
    } catch (const std::exception& error) {
      // A spice nobody buys cannot be exchanged: the button stays off.
      SpiceStorageScreenLog().Error("The table cannot be exchanged", error);
      exchangeable = false;
    }
    if (atomize != nullptr)
      atomize->EnableBtn(exchangeable);
    return;
  }
  // The table is empty: closing is allowed, the description takes the place of the reward preview,
  // and there is nothing to exchange.
  SetClosePossibility(true);
  if (Engine::TextLabel* description = atomizeDescription.Get())
    description->GetSceneObject().SetActive(true);
  if (Engine::SceneObject* preview = atomizeRewardInterface.Get())
    preview->SetActive(false);
  if (atomize != nullptr)
    atomize->EnableBtn(false);
}

void UI_SpiceStorageScreen::SetClosePossibility(bool available) {
  // Kept apart from the button's own state, because CloseButtonClickHandler tests the flag and
  // answers a blocked close with a notification.
  isCloseAvailable = available;
  if (UI_StateButton* close = closeButton.Get())
    close->EnableBtn(available);
}

bool UI_SpiceStorageScreen::IsAtomizeModeActive() const {
  // Reads the button, not isAtomizeEnabled: with the mode on but the table empty, SetAtomizeView
  // has switched the button off and this gives false. The cast is needed because IsEnabled is
  // called on a non-const button.
  const UI_RequestStateButton* atomize = atomizeButton.Get();
  return atomize != nullptr && const_cast<UI_RequestStateButton*>(atomize)->IsEnabled().Value();
}

uint32_t UI_SpiceStorageScreen::CellMaxCount() const {
  return Inventory().BoxesMaxCapacity().Value();
}

void UI_SpiceStorageScreen::UpdateContentFitterForAspectRatio(bool isSquared) {
  Engine::RectTransform* fitter = contentFitter.Get();
  if (fitter == nullptr)
    return;
  // Only y is replaced and x is kept. The indent is written, not added, so calling this at each
  // showing does not shift the content further.
  const glm::vec2 offset = fitter->OffsetMax();
  fitter->SetOffsetMax(
      {offset.x, isSquared ? -cFitterIndentSquaredRatio : -cFitterIndentNonSquaredRatio});
}

const config_game::ExchangeType* UI_SpiceStorageScreen::FindExchange(
    const std::string& spice) const {
  // Searches by the spice paid with, not by the map's key, and returns the first match. The
  // pointer leads into the loaded configs, so the caller does not own it.
  const CoreGameImpl::GameConfigsAccessor* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  if (configs != nullptr)
    for (const auto& entry : configs->TokensExchangeTypes())
      if (entry.second.paytokentypeid() == spice)
        return &entry.second;
  // Reached for missing configs too. Because of this throw the result is never null, and callers
  // dereference it directly.
  throw std::runtime_error("The spice '" + spice +
                           "' has no entry in the exchange table (TokensExchangeTypes)");
}

GameModels::BM_RewardList UI_SpiceStorageScreen::CalculateAtomizeReward() const {
  config_game::Reward reward;
  for (const auto& stack : Inventory().UnallocatedSpices().Elements()) {
    if (stack == nullptr)
      continue;
    const config_game::ExchangeType& exchange = *FindExchange(stack->StoredTokentTypeID().Value());
    // Each stack is converted by itself and the results are added up, so any rounding happens per
    // stack and not on the total.
    const uint32_t count =
        GameModels::BM_Utils::CalculateResultTokenCount(exchange, stack->TokensCount().Value());
    // Stacks that give the same token share one reward entry: results of 6 and 4 of one token
    // become a single entry of 10. A result of another token gets an entry of its own.
    config_game::TokenRewardEntry* merged = nullptr;
    for (auto& token : *reward.mutable_tokens())
      if (token.tokentypeid() == exchange.resulttokentypeid())
        merged = &token;
    if (merged != nullptr) {
      merged->set_count(merged->count() + count);
    } else {
      config_game::TokenRewardEntry* token = reward.add_tokens();
      token->set_tokentypeid(exchange.resulttokentypeid());
      token->set_count(count);
    }
  }
  return GameModels::BM_RewardList(reward);
}

void UI_SpiceStorageScreen::CloseButtonClickHandler() {
  // An occupied table sets this flag to false through SetAtomizeView, so the player has to clear
  // the table before leaving.
  if (!isCloseAvailable) {
    Notify("notification_msg_cant_close_spice_storage_active_atomization");
    return;
  }
  if (IUI_Manager* ui = IUI_Manager::Instance())
    ui->ShowScreen(eScreenType::Ovenry);
}

void UI_SpiceStorageScreen::AtomizeButtonClickHandler(UI_RequestStateButton*) {
  // The request is filled completely before it is sent. If one stack has no exchange, the throw
  // leads to the catch and nothing goes out, rather than a part of the table.
  tavrel::DispersionUnallocatedSpicesRequest request;
  std::optional<GameModels::BM_RewardList> reward;
  try {
    for (const auto& stack : Inventory().UnallocatedSpices().Elements()) {
      if (stack == nullptr)
        continue;
      const config_game::ExchangeType& exchange =
          *FindExchange(stack->StoredTokentTypeID().Value());
      auto* entry = request.add_entries();
      entry->set_exchangetypeid(exchange.exchangetypeid());
      entry->set_count(stack->TokensCount().Value());
    }
    // Worked out before the request is added, from the same stacks that were put into it. It is
    // kept for the visual effect at the end.
    reward.emplace(CalculateAtomizeReward());
  } catch (const std::exception& error) {
    SpiceStorageScreenLog().Error("The table cannot be exchanged; nothing is sent", error);
    return;
  }
  // An empty table, or one with nothing but null stacks, sends no request and shows no effect.
  if (request.entries_size() == 0)
    return;
  // The request is moved from here, so it must not be read afterwards.
  GameModels::ModelRequester().Add(std::move(request));
  if (V_VisualSystem::IsAlive()) {
    Engine::HorizontalLayoutGroup* table = tableContainer.Get();
    // Without a table container the effect starts at the world origin.
    const glm::vec3 from =
        table != nullptr ? table->GetSceneObject().GetTransform().Position() : glm::vec3(0.0f);
    // The reward holds a value at this point, because the catch above returns.
    V_VisualSystem::Instance().SpawnRewardListVisualEffects(&*reward, from);
  }
}

void UI_SpiceStorageScreen::SpiceItemMainClickHandler(UI_SpiceScreenItem* spiceItem) {
  // Taking a spice in hand belongs to the mode in which the exchange is off; in the other mode
  // items are dragged.
  if (isAtomizeEnabled || spiceItem == nullptr)
    return;
  // Gives -1 for an item that is not in the cupboard, so a table item ends here. The check must
  // come before the index is used below.
  const int p = CupboardPosition(spiceItem);
  if (p < 0)
    return;
  Box* box = cupboardSpiceModels[static_cast<size_t>(p)].Target();
  // The box may be gone or already empty by the time of the click.
  if (box == nullptr || box->TokensCount().Value() == 0)
    return;
  // The checks run from the table to the prepared spices to the hand. The first two tell the
  // player why nothing happens, and the first that fails ends the click.
  if (!Inventory().UnallocatedSpices().Elements().empty()) {
    Notify("notification_msg_cant_use_spices_until_clean_table");
    return;
  }
  const std::string spice = box->StoredTokentTypeID().Value();
  if (const auto& package = Inventory().TokenPackage().Value()) {
    // A spice already among the prepared tokens of the current package may not be added a second
    // time.
    const auto& prepared = package->SortedPreparedTokens();
    if (std::find(prepared.begin(), prepared.end(), spice) != prepared.end()) {
      Notify("notification_msg_cant_use_two_identical_spices");
      return;
    }
  }
  auto* hand = dynamic_cast<UI_HandWidget*>(IUI_HandWidget::FromUiManager());
  // If the hand is missing or of another type, this check is skipped and the request is still
  // sent.
  if (hand != nullptr && !hand->CanUseToken(spice, true))
    return;
  tavrel::TakeSpicesWithHandRequest take;
  take.set_spiceboxinvid(box->BoxInvID());
  // One click takes one spice, whatever the box holds.
  take.set_count(1);
  auto request = GameModels::ModelRequester().Add(std::move(take));
  // No request was made, so there is no completion to wait for.
  if (request == nullptr)
    return;
  request->CompleteEvent().AddListener(
      WeakCallbacks(), Callback<IRequest&>(this, [this](IRequest& done) {
        // The answer can arrive after the screen was left, so a failed request or an inactive
        // screen ends here instead of switching screens.
        if (!done.IsSuccess() || !IsActive().Value())
          return;
        IUI_Manager* ui = IUI_Manager::Instance();
        // Looked up again instead of captured, since the hand from the time of the click may no
        // longer be the current one.
        auto* h = dynamic_cast<UI_HandWidget*>(IUI_HandWidget::FromUiManager());
        const bool handActive = ui != nullptr && ui->IsWidgetActive(eWidgetType::Hand);
        // The screen closes when the hand is up and has an order; with a null order it stays open.
        // The close goes through the usual handler, so an occupied table still blocks it.
        if (handActive && (h == nullptr || !h->OrderIsNull()))
          CloseButtonClickHandler();
      }));
}

void UI_SpiceStorageScreen::SpawnAll() {
  SpawnSpicesInCupboard();
  SpawnSpicesOnTable();
}

void UI_SpiceStorageScreen::SpawnSpicesInCupboard() {
  const CoreGameImpl::GameConfigsAccessor* configs = CoreGameImpl::GameConfigsAccessor::Instance();
  const auto* settings = configs != nullptr ? configs->BoxesSettings() : nullptr;
  // Checked against the config as well as the actual boxes, so a setting that is too large fails
  // at once and not only when a player owns that many boxes.
  if (settings != nullptr && settings->maxspicesboxescount() > cSpicesCupboardLimit)
    throw std::runtime_error("BoxesSettings.MaxSpicesBoxesCount is " +
                             std::to_string(settings->maxspicesboxescount()) +
                             "; the cupboard shows at most 12 boxes");
  const auto& boxes = Inventory().SpicesBoxes().Elements();
  // Has to pass before the loops below, which use the box index for the models and the cells
  // alike. With 9 boxes and 12 cells, cells 0 to 8 are mounted and 9 to 11 are hidden.
  if (boxes.size() > cSpicesCupboardLimit || boxes.size() > cupboardSpiceCells.Size())
    throw std::runtime_error("The inventory holds " + std::to_string(boxes.size()) +
                             " spice boxes; the cupboard has " +
                             std::to_string(cupboardSpiceCells.Size()) + " cells");
  // Cells past the last box stay hidden.
  for (size_t i = boxes.size(); i < cupboardSpiceCells.Size(); ++i)
    if (UI_SpiceScreenCupboardCell* cell = cupboardSpiceCells[i])
      cell->GetSceneObject().SetActive(false);
  for (size_t i = 0; i < boxes.size(); ++i) {
    Box& box = *boxes[i];
    // Stored even if the cell is missing, so the position of a box in the models still equals its
    // index in the inventory.
    cupboardSpiceModels[i] = WeakRef<Box>(&box);
    UI_SpiceScreenCupboardCell* cell = cupboardSpiceCells[i];
    if (cell == nullptr)
      continue;
    cell->Initialize();
    cell->GetSceneObject().SetName(cell->GetSceneObject().Name() + " #" + std::to_string(i));
    cell->MountData(static_cast<int>(i), box);
    // Every box with a cell reports to the same handler, which is given the changed object and so
    // needs no index captured here.
    box.ChangeEvent().AddListener(
        WeakCallbacks(), Callback<UpdatableObject*>(this, [this](UpdatableObject* changed) {
          if (auto* b = dynamic_cast<Box*>(changed))
            CupboardModelChangedHandler(*b);
        }));
  }
}

void UI_SpiceStorageScreen::SpawnSpicesOnTable() {
  using Collection = GameModels::BM_Inventory::SpiceList::Collection;
  // No cell is built directly here. Stacks reach the table through AddTableStacks, which the added
  // event calls, as does OnTableRemoved once room is freed.
  auto& table = Inventory().UnallocatedSpices();
  table.RemoveEvent().AddListener(
      WeakCallbacks(),
      Callback<const Collection&>(this,
                                  [this](const Collection& removed) { OnTableRemoved(removed); }),
      false);
  table.AddedEvent().AddListener(
      WeakCallbacks(), Callback<const Collection&>(
                           this, [this](const Collection& added) { AddTableStacks(added); }));
}

void UI_SpiceStorageScreen::OnTableRemoved(const std::vector<std::shared_ptr<Stack>>& removed) {
  // Each removed stack drops its own slot (the model drops trailing
  // elements after passing the data forward), so cell k keeps showing the
  // model's stack k even with more kinds than cells.
  for (const auto& stack : removed) {
    // Looked up afresh for each stack because erasing shifts the later ones: after b leaves a, b,
    // c, stack c is at 1 and no longer at 2. A stack that was never shown gives -1 and is skipped.
    const int k = stack != nullptr ? TablePosition(*stack) : -1;
    if (k < 0)
      continue;
    const auto at = static_cast<std::ptrdiff_t>(k);
    // The items and cells can be fewer than the models, for instance when no cell could be loaded,
    // hence a bounds check for each list.
    if (static_cast<size_t>(k) < tableSpiceItems.size()) {
      DestroyItem(tableSpiceItems[static_cast<size_t>(k)].Target());
      tableSpiceItems.erase(tableSpiceItems.begin() + at);
    }
    if (static_cast<size_t>(k) < tableSpiceCells.size()) {
      // The cell goes after its item, so the item can still hand back its pooled visual.
      DestroyItem(tableSpiceCells[static_cast<size_t>(k)].Target());
      tableSpiceCells.erase(tableSpiceCells.begin() + at);
    }
    // Needs no bounds check, because k was found in this very list.
    tableSpiceModels.erase(tableSpiceModels.begin() + at);
  }
  // Room freed: the next stacks not shown yet come in.
  AddTableStacks(Inventory().UnallocatedSpices().Elements());
}

void UI_SpiceStorageScreen::AddTableStacks(const std::vector<std::shared_ptr<Stack>>& added) {
  // Counts only the stacks added by this call, while the size of tableSpiceModels counts all the
  // slots in use. When the slots are full the loop ends, and the remaining stacks wait until
  // OnTableRemoved calls again.
  size_t counter = 0;
  for (const auto& stack : added) {
    if (counter >= cSpicesTableLimit || tableSpiceModels.size() >= cSpicesTableLimit)
      break;
    // Stacks already shown are passed over, which is why OnTableRemoved can hand in the model's
    // full list.
    if (stack == nullptr || TablePosition(*stack) >= 0)
      continue;
    AddTableStack(*stack, counter);
    ++counter;
  }
  // Runs even if nothing was added, so a removal that empties the table also frees the close
  // button.
  SetAtomizeView();
}

void UI_SpiceStorageScreen::AddTableStack(Stack& stack, size_t counter) {
  // Registered before the cell is loaded, so a stack without a cell still takes a slot and is not
  // tried again at the next call.
  tableSpiceModels.emplace_back(&stack);
  const std::string path = TemplatePath(
      "PrefabSpiceScreenTableCell", CookingUi::GlobalPrefabs().prefab_spice_screen_table_cell());
  Engine::HorizontalLayoutGroup* table = tableContainer.Get();
  // The model keeps its slot here, but gets neither a cell nor a change listener.
  if (path.empty() || table == nullptr)
    return;
  UI_SpiceScreenTableCell& cell =
      CookingUi::LoadRow<UI_SpiceScreenTableCell>(path, &table->GetSceneObject());
  // The number is the stack's place within this batch, not its slot: a third stack that arrives
  // alone gets #0.
  cell.GetSceneObject().SetName(cell.GetSceneObject().Name() + " #" + std::to_string(counter));
  tableSpiceCells.emplace_back(&cell);
  cell.SetModel(&stack);
  stack.ChangeEvent().AddListener(
      WeakCallbacks(), Callback<UpdatableObject*>(this, [this](UpdatableObject* changed) {
        if (auto* s = dynamic_cast<Stack*>(changed))
          TableModelChangedHandler(*s);
      }));
}

void UI_SpiceStorageScreen::DestroyItem(Engine::Component* item) {
  // Callers pass the targets of their references, so null and objects that are already destroyed
  // are expected here.
  if (item == nullptr || !Engine::Object::Alive(item))
    return;
  // An item hands its pooled visual back before it goes.
  if (auto* spice = dynamic_cast<UI_SpiceScreenItem*>(item))
    spice->Despawn();
  else
    BaseUtils::Destroy(&item->GetSceneObject());
}

void UI_SpiceStorageScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  // Items before the table cells that hold them: each hands its pooled
  // visual back first.
  for (auto& item : tableSpiceItems)
    DestroyItem(item.Target());
  tableSpiceItems.clear();
  for (auto& item : cupboardSpiceItems) {
    DestroyItem(item.Target());
    // Cupboard slots are fixed positions, so each is emptied in place, while the table's lists are
    // cleared as a whole.
    item = nullptr;
  }
  // Items in motion are ended in the same way, before the table cells below.
  DestroyItem(draggableItem.Target());
  DestroyItem(additionalDraggableItem.Target());
  for (auto& cell : tableSpiceCells)
    DestroyItem(cell.Target());
  tableSpiceCells.clear();
  tableSpiceModels.clear();
  draggableItem = nullptr;
  additionalDraggableItem = nullptr;
  potentialNewItem = nullptr;
}

// ------------------------------------------------------------- lookups ----

UI_SpiceScreenItem* UI_SpiceStorageScreen::CupboardItem(size_t position) const {
  // Null stands for a position past the end as well as for a slot whose item is absent, so callers
  // need a single test.
  return position < cupboardSpiceItems.size() ? cupboardSpiceItems[position].Target() : nullptr;
}

UI_SpiceScreenCupboardCell* UI_SpiceStorageScreen::CupboardCell(size_t position) const {
  return position < cupboardSpiceCells.Size() ? cupboardSpiceCells[position] : nullptr;
}

UI_SpiceScreenItem* UI_SpiceStorageScreen::TableItem(size_t k) const {
  return k < tableSpiceItems.size() ? tableSpiceItems[k].Target() : nullptr;
}

UI_SpiceScreenTableCell* UI_SpiceStorageScreen::TableCell(size_t k) const {
  return k < tableSpiceCells.size() ? tableSpiceCells[k].Target() : nullptr;
}

int UI_SpiceStorageScreen::CupboardPosition(const UI_SpiceScreenItem* item) const {
  // An empty slot's target is null too, so without this test a null item would match the first
  // empty slot and give a valid position.
  if (item == nullptr)
    return -1;
  for (size_t i = 0; i < cupboardSpiceItems.size(); ++i)
    if (cupboardSpiceItems[i].Target() == item)
      return static_cast<int>(i);
  return -1;
}

int UI_SpiceStorageScreen::TablePosition(const UI_SpiceScreenItem* item) const {
  // Returns early for the same reason as the cupboard lookup: null must not match a slot whose
  // item is gone.
  if (item == nullptr)
    return -1;
  for (size_t i = 0; i < tableSpiceItems.size(); ++i)
    if (tableSpiceItems[i].Target() == item)
      return static_cast<int>(i);
  return -1;
}

int UI_SpiceStorageScreen::CupboardPosition(const Box& box) const {
  // Compares the object itself and not its spice, so two boxes with the same spice keep separate
  // positions.
  for (size_t i = 0; i < cupboardSpiceModels.size(); ++i)
    if (cupboardSpiceModels[i].Target() == &box)
      return static_cast<int>(i);
  return -1;
}

int UI_SpiceStorageScreen::TablePosition(const Stack& stack) const {
  // Identity again: a new stack object counts as not shown, even if its spice is the same as that
  // of a shown one. AddTableStacks relies on this to tell new stacks from known ones.
  for (size_t i = 0; i < tableSpiceModels.size(); ++i)
    if (tableSpiceModels[i].Target() == &stack)
      return static_cast<int>(i);
  return -1;
}

void UI_SpiceStorageScreen::RedrawCell(int position) {
  // Accepts the -1 of a failed CupboardPosition, so callers may pass its result on unchecked.
  if (position < 0)
    return;
  UI_SpiceScreenCupboardCell* cell = CupboardCell(static_cast<size_t>(position));
  // Unlike CupboardCell this access checks no upper bound, so the position must be a valid
  // cupboard slot.
  Box* box = cupboardSpiceModels[static_cast<size_t>(position)].Target();
  if (cell != nullptr && box != nullptr)
    cell->UpdateView(*box, true);
}

void UI_SpiceStorageScreen::Tag(UI_SpiceScreenItem& item, const char* tag) {
  // All three place tags are taken off before one is put on, so an item moved from the table to
  // the cupboard does not keep the table's tag.
  item.UnregisterDynamicGameTag({cTagOnTable, cTagInCupboard, cTagDragged});
  item.RegisterDynamicGameTag({tag});
}

}  // namespace CoreGame
