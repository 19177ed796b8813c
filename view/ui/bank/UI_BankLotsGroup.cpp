/*
 * Fills a container with lot widgets for one bank group and keeps them in step with the model.
 * SetLots selects the items whose lots exist, reuses the current widgets if they still fit, and
 * otherwise starts one load per slot. Loads may finish inside the call or later; each one places
 * its widget and mounts a lot or a placeholder. When no load is pending, the children are sorted
 * and isLoadingComplete turns true. Real-money requests of the lots share one counted lock on
 * input, which clearing must also release.
 */
#include "view/ui/bank/UI_BankLotsGroup.h"

#include <algorithm>
#include <exception>

#include "client_view_data/view_data_bank_screen.pb.h"
#include "client_view_data/view_data_trade_lots.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/input/ICS_GlobalGameState.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

namespace {

// The logger is fetched on first use and kept by the static, so the returned reference stays valid
// between calls.
ILog& BankLotsGroupLog() {
  static const auto log = LogManager::GetLogger("UI_BankLotsGroup");
  return *log;
}

// A missing widget, model or view data sorts as 0, the same as a lot with order 0.
int32_t SortingOrderOf(const UI_BankLotWidget* widget) {
  const GameModels::BM_TradeLot* lot = widget != nullptr ? widget->CurrentModel() : nullptr;
  const auto* view = lot != nullptr ? lot->LotContent().TradeLotViewData() : nullptr;
  return view != nullptr ? view->sortingorder() : 0;
}

}  // namespace

// Climbs as long as the parent is a rect and stops below the first parent that is not. For rects
// Root > Screen > Group it returns Root. The result is null if the climb ends on an object that is
// not a rect.
Engine::RectTransform* UI_BankLotsGroup::UiRootOf(Engine::SceneObject& from) {
  Engine::Transform* top = &from.GetTransform();
  while (top->Parent() != nullptr && top->Parent()->AsRect() != nullptr)
    top = top->Parent();
  return top->AsRect();
}

namespace {

// The whole UI tree the group stands in is laid out again. Each arriving lot
// marks it, and the frame lays it out once before drawing; a scroll that
// measures before then lays it out at once (UI_BankScreen::UpdateScrollPos).
// Without a frame's registry it is laid out at once.
void RebuildUiRoot(Engine::SceneObject& from) {
  Engine::RectTransform* root = UI_BankLotsGroup::UiRootOf(from);
  if (root == nullptr)
    return;
  if (Engine::CanvasUpdateRegistry* registry = Engine::CanvasUpdateRegistry::Current())
    registry->QueueLayoutRebuild(*root);
  else
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
}

using UiHelpers::ShowProcessing;

// Placeholder loads are keyed apart from every lot type id.
std::string PlaceholderKey(size_t slot) {
  // The slot number keeps several placeholders apart: slot 3 gives a key ending in
  // "placeholder:3". Without it, the duplicate check in Load would let only one through.
  return "\x01placeholder:" + std::to_string(slot);
}

}  // namespace

// Held by pointer so that ClearLoaders can replace the whole storage.
UI_BankLotsGroup::UI_BankLotsGroup() : loadCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

UI_BankLotsGroup::~UI_BankLotsGroup() {
  MarkDestroyed();
}

void UI_BankLotsGroup::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("container", container, Engine::FieldFlag::Required);
}

// Null for an index past the end and also for a lot whose widget has been destroyed, so callers
// need one check for both.
UI_BankLotWidget* UI_BankLotsGroup::LotAt(size_t index) const {
  return index < lots.size() ? lots[index].widget.Target() : nullptr;
}

// The returned pairs point into viewData and into the model, so they are good only while both stay
// unchanged.
UI_BankLotsGroup::Selected UI_BankLotsGroup::Select(
    const client_view_data::ViewData_BankGroup& viewData,
    int maxCount,
    bool log) const {
  const auto& allItems = viewData.items();
  // A maxCount of 0 or less means no limit. The cut comes before the lookup, so a missing lot uses
  // up a place: with five items, maxCount 3 and the second lot missing, two remain, and the fourth
  // item does not move up.
  const int kept = maxCount > 0 && maxCount < allItems.size() ? maxCount : allItems.size();
  Selected items;
  const auto& modelLots = GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots();
  for (int i = 0; i < kept; ++i) {
    const auto& item = allItems[i];
    auto found = modelLots.find(item.trade_lot_type_id());
    if (found == modelLots.end() || found->second == nullptr) {
      if (log)
        BankLotsGroupLog().Error("Element with " + item.trade_lot_type_id() +
                                 " not found: the bank group " + groupName +
                                 " of view_data_bank_screen skips it.");
      continue;
    }
    items.emplace_back(&item, found->second.get());
  }
  return items;
}

void UI_BankLotsGroup::SetLots(const client_view_data::ViewData_BankGroup& viewData,
                               int maxCount,
                               int minCount,
                               const std::string& name) {
  groupName = name;
  // Set to false before anything changes, so that the check at the end can report this fill as
  // complete, even when the widgets are reused.
  isLoadingComplete.SetValue(false);
  // Stops the loads of the previous fill, whose late widgets would otherwise join this one.
  ClearLoaders();
  filledFrom.emplace(viewData);
  if (viewData.items().empty()) {
    // With no items there is nothing to load: the old widgets go, SortContent hides the group, and
    // the fill is complete at once.
    ClearLots();
    SortContent();
    CheckForCompleteLoading(nullptr);
    return;
  }
  // The lots the kept items name, the missing ones logged and left out.
  const Selected items = Select(viewData, maxCount, true);
  // A lot no longer relevant has no widget (but keeps its slot).
  std::vector<const std::string*> shown;
  for (const auto& [item, lot] : items)
    if (!lot->IsNoLongerRelevant().Value())
      shown.push_back(&item->trade_lot_type_id());
  // The sizes are compared before std::equal, which reads as many entries of lots as shown has.
  // The same ids in the same order with living widgets mean that nothing is reloaded.
  const bool unchanged =
      !shown.empty() && shown.size() == lots.size() &&
      std::equal(shown.begin(), shown.end(), lots.begin(), [](const auto* id, const Lot& lot) {
        return *id == lot.lotTypeId && lot.widget.Target() != nullptr;
      });
  if (!unchanged) {
    ClearLots();
    // A negative minCount counts as 0. Two items with minCount 4 give four slots: two lots, then
    // two placeholders built from the last item's template. With no usable items no slot is
    // filled, whatever minCount says.
    const size_t slots = std::max(items.size(), static_cast<size_t>(std::max(minCount, 0)));
    for (size_t i = 0; i < slots && !items.empty(); ++i) {
      if (i < items.size())
        AddLot(*items[i].first, viewData, *items[i].second);
      else
        AddPlaceholder(*items.back().first, i);
    }
  }
  // Completes the fill here if the widgets were reused or each load was served inside its call.
  // Otherwise the last pending load completes it.
  CheckForCompleteLoading(nullptr);
}

// Copies the strings, so a later comparison does not depend on the message that was passed in.
UI_BankLotsGroup::FilledFrom::FilledFrom(const client_view_data::ViewData_BankGroup& viewData)
    : defaultStyle(viewData.defaultstyle()), lockedStyle(viewData.lockedstyle()) {
  items.reserve(static_cast<size_t>(viewData.items_size()));
  for (const auto& item : viewData.items())
    items.emplace_back(item.trade_lot_type_id(), item.prefab_name());
}

// Compares the styles and then the items in order, so the same items in another order do not
// match.
bool UI_BankLotsGroup::FilledFrom::Matches(
    const client_view_data::ViewData_BankGroup& viewData) const {
  if (defaultStyle != viewData.defaultstyle() || lockedStyle != viewData.lockedstyle() ||
      items.size() != static_cast<size_t>(viewData.items_size()))
    return false;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& item = viewData.items(static_cast<int>(i));
    if (items[i].first != item.trade_lot_type_id() || items[i].second != item.prefab_name())
      return false;
  }
  return true;
}

// Tells whether a new SetLots with these arguments would show what is already there. It changes
// nothing and passes false for logging, so repeated questions do not repeat the errors about
// missing lots.
bool UI_BankLotsGroup::ShowsFillOf(const client_view_data::ViewData_BankGroup& viewData,
                                   int maxCount,
                                   int minCount) const {
  // A group that was never filled or has been cleared, or one with loads pending, does not match.
  if (!filledFrom || !loaders.empty() || !filledFrom->Matches(viewData))
    return false;
  const Selected items = Select(viewData, maxCount, false);
  size_t next = 0;
  for (const auto& [item, lot] : items) {
    if (lot->IsNoLongerRelevant().Value())
      continue;
    // Guards the index below: more relevant items than mounted lots means a difference.
    if (next == lots.size())
      return false;
    const Lot& shown = lots[next++];
    const UI_BankLotWidget* widget = shown.widget.Target();
    if (widget == nullptr || widget->CurrentModel() != lot ||
        shown.lotTypeId != item->trade_lot_type_id())
      return false;
  }
  // Mounted lots left over after the walk also mean a difference.
  if (next != lots.size())
    return false;
  // A fill tops the items (shown or not) up to minCount with placeholders.
  const size_t minimum = static_cast<size_t>(std::max(minCount, 0));
  // Two items with minCount 4 expect 2 placeholders. A lot that turned into a placeholder after
  // mounting is counted in placeHolders too: with minCount 0 that makes 1 against an expected 0,
  // so the answer is false.
  const size_t placeholders = items.empty() || items.size() >= minimum ? 0 : minimum - items.size();
  return placeHolders.size() == placeholders &&
         std::all_of(placeHolders.begin(), placeHolders.end(),
                     [](const auto& placeholder) { return placeholder.Target() != nullptr; });
}

void UI_BankLotsGroup::Load(const std::string& key,
                            const std::string& path,
                            std::function<void(UI_BankLotWidget&)> onLoaded) {
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    BankLotsGroupLog().Error(
        "The lot template '" + path + "' of " + key + " in the bank group " + groupName +
        " of view_data_bank_screen is not a safe resource path; nothing is loaded.");
    return;
  }
  if (loaders.contains(key))
    return;  // one widget per lot type id
  // Creates the entry, still without a handle, before the load starts, because the callback may
  // run inside the Load call and looks for this key.
  loaders[key];
  // Made or handed out under the container, so the widget wakes and is
  // initialised where it is shown.
  Engine::RectTransform* parent = container.Get();
  auto handle = CoreGameImpl::ResourceManager::Load<UI_BankLotWidget>(
      path, *loadCallbacks,
      {this,
       [this, key, path, onLoaded = std::move(onLoaded)](UI_BankLotWidget* widget) {
         // An entry without a handle means the callback is running inside the Load call.
         // Completion is then left to the check at the end of SetLots; otherwise the first load
         // served at once could report a full group while later slots had not even started.
         auto pending = loaders.find(key);
         const bool hadHandle = pending != loaders.end() && pending->second.handle.has_value();
         if (widget == nullptr) {
           BankLotsGroupLog().Error("The lot template '" + path + "' of " + key +
                                    " in the bank group " + groupName +
                                    " has no UI_BankLotWidget.");
         } else {
           try {
             Place(*widget);
             onLoaded(*widget);
           } catch (const std::exception& error) {
             // Nothing half-mounted stays in the group.
             BankLotsGroupLog().Error("The bank group " + groupName + " cannot show " + key + ".",
                                      error);
             // OnLotMounted adds the entry before it subscribes, so an exception after that point
             // would leave an entry for a widget about to be destroyed.
             std::erase_if(lots,
                           [widget](const Lot& lot) { return lot.widget.Target() == widget; });
             BaseUtils::DestroyGo(widget);
           }
           RebuildUiRoot(GetSceneObject());
         }
         if (pending != loaders.end())
           loaders.erase(pending);
         if (hadHandle)
           CheckForCompleteLoading(&key);
       }},
      parent == nullptr ? nullptr : &parent->GetSceneObject());
  // If the entry is still there, the load is pending and its handle is kept, so that ClearLoaders
  // can dispose of it. An entry without a handle would block completion for good, so it is
  // removed.
  if (auto it = loaders.find(key); it != loaders.end()) {
    if (handle)
      it->second.handle = std::move(handle);
    else
      loaders.erase(it);  // served inside the call
  }
}

// The load made it under the container; it goes last and is shown.
void UI_BankLotsGroup::Place(UI_BankLotWidget& widget) {
  if (container.Get() != nullptr) {
    Engine::SceneObject& object = widget.GetSceneObject();
    // Gives arrival order for now; SortContent sets the final order once the loads are done.
    object.SetAsLastSibling();
    object.SetActive(true);
  }
}

void UI_BankLotsGroup::AddLot(const client_view_data::ViewData_BankItem& item,
                              const client_view_data::ViewData_BankGroup& group,
                              GameModels::BM_TradeLot& lot) {
  // Returns without a load, so the slot stays empty and gets no placeholder.
  if (lot.IsNoLongerRelevant().Value())
    return;
  // The widget may arrive after this call has returned. The lot is therefore held weakly and the
  // styles are copied out of the group message.
  WeakRef<GameModels::BM_TradeLot> lotRef(&lot);
  const std::string defaultStyle = group.defaultstyle();
  const std::string lockedStyle = group.lockedstyle();
  Load(item.trade_lot_type_id(), item.prefab_name(),
       [this, lotRef, defaultStyle, lockedStyle](UI_BankLotWidget& widget) {
         GameModels::BM_TradeLot* mounted = lotRef.Target();
         // Load runs this callback inside its try block, so the throw keeps MountData from being
         // reached without a lot.
         if (mounted == nullptr)
           throw NullReferenceException("the lot left the model while its widget loaded");
         widget.MountData(*mounted, defaultStyle, lockedStyle);
         OnLotMounted(widget, *mounted);
       });
}

void UI_BankLotsGroup::OnLotMounted(UI_BankLotWidget& widget, GameModels::BM_TradeLot& lot) {
  Lot entry{WeakRef<UI_BankLotWidget>(&widget), lot.LotTypeId(),
            std::make_unique<WeakCallbacksStorage>()};
  // The reference is taken before the entry is moved. It stays valid because the storage is on the
  // heap, and neither the move nor later growth of lots relocates it.
  WeakCallbacksStorage& storage = *entry.subscriptions;
  lots.push_back(std::move(entry));
  // Read once at mounting and captured by both request listeners, so Lock and Unlock follow the
  // same decision even if the prices change in between.
  const bool real = UI_BankLotWidget::HasRealPrice(lot);
  WeakRef<UI_BankLotWidget> widgetRef(&widget);
  GameModels::M_AbstractOperationData& operation = lot.GetOperationData();
  operation.RequestCreatedEvent().AddListener(storage, {this, [this, real](Requests::IRequest&) {
                                                          if (real)
                                                            Lock();
                                                        }});
  operation.RequestCompletedEvent().AddListener(
      storage, {this, [this, real, widgetRef](Requests::IRequest&) {
                  // The glow needs a living widget, but Unlock below does not: the lock must be
                  // released even if the widget is gone.
                  if (UI_BankLotWidget* w = widgetRef.Target())
                    V_LogicUtils::RemoveGlowFromObject(w->GetSceneObject(), true, 0.0f);
                  if (real)
                    Unlock();
                }});
  lot.IsNoLongerRelevant().ChangeEvent().AddListener(
      storage, {this, [this, widgetRef](IEventedProperty<GameModels::BM_TradeLot, bool>* gone) {
                  if (gone->Value())
                    if (UI_BankLotWidget* w = widgetRef.Target())
                      OnLotNoLongerRelevant(*w);
                }});
}

void UI_BankLotsGroup::OnLotNoLongerRelevant(UI_BankLotWidget& widget) {
  auto it = std::find_if(lots.begin(), lots.end(),
                         [&widget](const Lot& lot) { return lot.widget.Target() == &widget; });
  if (it == lots.end())
    return;
  // Its subscriptions end here, but a lock it holds is the request's: the
  // completion that would free it is gone, so it is freed now.
  const bool locked = widget.CurrentModel() != nullptr &&
                      widget.CurrentModel()->GetOperationData().ActiveRequest() != nullptr &&
                      UI_BankLotWidget::HasRealPrice(*widget.CurrentModel());
  // The lock state was read above because both this erase and MountPlaceholder below remove what
  // it is read from. Erasing the entry destroys its storage and with it the subscriptions.
  lots.erase(it);
  if (locked)
    Unlock();
  widget.MountPlaceholder();
  // The widget changes lists and is not destroyed, so it keeps its place on screen and ClearLots
  // still finds it.
  placeHolders.emplace_back(&widget);
}

// Goes into placeHolders, not lots, so lookups and sorting pass it by.
void UI_BankLotsGroup::AddPlaceholder(const client_view_data::ViewData_BankItem& item,
                                      size_t slot) {
  Load(PlaceholderKey(slot), item.prefab_name(), [this](UI_BankLotWidget& widget) {
    widget.MountPlaceholder();
    placeHolders.emplace_back(&widget);
  });
}

// A null key means that no particular load has finished and only the pending set is checked.
void UI_BankLotsGroup::CheckForCompleteLoading(const std::string* completedKey) {
  if (completedKey != nullptr)
    loaders.erase(*completedKey);
  if (!loaders.empty())
    return;
  // Sorted before the flag changes, so listeners to the flag find the children in their final
  // order.
  SortContent();
  isLoadingComplete.SetValue(true);
}

void UI_BankLotsGroup::ClearLoaders() {
  for (auto& [key, pending] : loaders)
    if (pending.handle)
      pending.handle->Dispose();
  loaders.clear();
  // Callbacks of loads already on their way are dropped with their storage.
  loadCallbacks = std::make_unique<WeakCallbacksStorage>();
}

// A lot with a running real-money request holds one count of the lock. Its subscriptions end with
// the entry, so that count is given back here, before the widget is destroyed.
void UI_BankLotsGroup::ClearLots() {
  for (Lot& lot : lots) {
    if (UI_BankLotWidget* widget = lot.widget.Target()) {
      GameModels::BM_TradeLot* model = widget->CurrentModel();
      if (model != nullptr && model->GetOperationData().ActiveRequest() != nullptr &&
          UI_BankLotWidget::HasRealPrice(*model))
        Unlock();
      BaseUtils::DestroyGo(widget);
    }
  }
  lots.clear();
  for (auto& placeholder : placeHolders)
    if (UI_BankLotWidget* widget = placeholder.Target())
      BaseUtils::DestroyGo(widget);
  placeHolders.clear();
}

void UI_BankLotsGroup::SortContent() {
  std::erase_if(lots, [](const Lot& lot) { return lot.widget.Target() == nullptr; });
  // Placeholders do not count: a group with no living lot is hidden even if it has some.
  if (lots.empty()) {
    GetSceneObject().SetActive(false);
    return;
  }
  GetSceneObject().SetActive(true);
  // Sorts a separate list of widgets. lots itself stays in mounting order, which SetLots and
  // ShowsFillOf compare with the item order.
  std::vector<UI_BankLotWidget*> ordered;
  ordered.reserve(lots.size());
  for (const Lot& lot : lots)
    ordered.push_back(lot.widget.Target());
  // Stable, so equal orders keep their mounting order: orders 5, 1, 5 put the second lot first,
  // then the first and the third.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
    return SortingOrderOf(a) < SortingOrderOf(b);
  });
  // Indices start at 0, which moves the lots ahead of any placeholders in the container.
  for (size_t i = 0; i < ordered.size(); ++i)
    ordered[i]->GetSceneObject().SetSiblingIndex(i);
}

// Asks the widget's current model for the id. Null if no living widget shows that lot.
Engine::RectTransform* UI_BankLotsGroup::TryGetTargetLot(const std::string& lotTypeId) const {
  for (const Lot& lot : lots)
    if (UI_BankLotWidget* widget = lot.widget.Target();
        widget != nullptr && widget->CurrentModel() != nullptr &&
        widget->CurrentModel()->LotTypeId() == lotTypeId)
      return widget->GetTransform().AsRect();
  return nullptr;
}

// Returns the first match in mounting order, which may differ from the order on screen.
UI_TradeLot* UI_BankLotsGroup::GetLot(const LotMatch& match) const {
  for (const Lot& lot : lots)
    if (UI_BankLotWidget* widget = lot.widget.Target(); widget != nullptr && match(*widget))
      return widget;
  return nullptr;
}

std::vector<UI_TradeLot*> UI_BankLotsGroup::GetLots(const LotMatch& match) const {
  std::vector<UI_TradeLot*> found;
  for (const Lot& lot : lots)
    if (UI_BankLotWidget* widget = lot.widget.Target(); widget != nullptr && match(*widget))
      found.push_back(widget);
  return found;
}

// Only the first of several overlapping requests disables input and shows the processing sign;
// later ones just raise the count.
void UI_BankLotsGroup::Lock() {
  if (lockCount++ > 0)
    return;
  if (ICS_GlobalGameState* state = ICS_GlobalGameState::Instance())
    state->DisableAllInput(GetSceneObject());
  ShowProcessing(true);
}

void UI_BankLotsGroup::Unlock() {
  // At 0 the first test ends the call without a decrement, so an extra Unlock cannot push the
  // count below zero. With two requests running, the first completion takes 2 to 1 and returns,
  // and the second frees input.
  if (lockCount <= 0 || --lockCount > 0)
    return;
  if (ICS_GlobalGameState* state = ICS_GlobalGameState::Instance())
    state->FreeAllInput(GetSceneObject());
  ShowProcessing(false);
}

void UI_BankLotsGroup::Clear() {
  ClearLoaders();
  ClearLots();
  // Forgets the last fill, so ShowsFillOf answers false until SetLots runs again.
  filledFrom.reset();
  if (lockCount > 0) {
    // Counts still held after ClearLots are dropped together: whatever the number, setting it to 1
    // makes the single Unlock below release input once.
    lockCount = 1;
    Unlock();
  }
}

void UI_BankLotsGroup::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  Clear();
}

}  // namespace CoreGame
