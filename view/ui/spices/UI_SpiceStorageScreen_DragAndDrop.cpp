// How the spice storage screen's items follow the pointer and the model.
#include <stdexcept>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/RectTransform.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "requests/IRequest.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/world/services/V_AudioManager.h"

namespace CoreGame {

namespace {

using Requests::IRequest;

// The logger is looked up once, on the first call, and kept for later calls.
ILog& SpiceDragAndDropLog() {
  static const auto log = LogManager::GetLogger("UI_SpiceStorageScreen");
  return *log;
}

// An empty result means nothing can be loaded, and both CreateItem overloads stop on it. The
// reason has been logged by then, so callers need not report it again.
std::string ItemTemplatePath() {
  const std::string& path = CookingUi::GlobalPrefabs().prefab_spice_screen_spice_item();
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    SpiceDragAndDropLog().Error(
        "The template path PrefabSpiceScreenSpiceItem '" + path +
        "' of the global view data is missing or unsafe; nothing is loaded");
    return {};
  }
  return path;
}

// The swipe is skipped when the audio manager is not alive, so moving items does not depend on
// sound.
void PlaySwipe() {
  if (V_AudioManager::IsAlive())
    V_AudioManager::Instance().PlayEvent("SpicesSwipe");
}

}  // namespace

// ------------------------------------------------------- creating items ----

void UI_SpiceStorageScreen::CreateItem(Box& box) {
  // Finds the box's position, loads an item under that cell and records it in the slot with the
  // same index. A box without a position or cell, or a missing template, leaves the slot as it
  // was. Listeners and defaults are set in SpiceItemLoaded before the item receives the box's
  // data.
  const int p = CupboardPosition(box);
  UI_SpiceScreenCupboardCell* cell = p >= 0 ? CupboardCell(static_cast<size_t>(p)) : nullptr;
  const std::string path = ItemTemplatePath();
  if (cell == nullptr || path.empty())
    return;
  UI_SpiceScreenItem& item = CookingUi::LoadRow<UI_SpiceScreenItem>(path, &cell->GetSceneObject());
  SpiceItemLoaded(item, true);
  Tag(item, cTagInCupboard);
  cupboardSpiceItems[static_cast<size_t>(p)] = ItemRef(&item);
  item.UpdateData(box);
  cell->UpdateView(box, true);
}

// The stack counterpart of the overload above. An item for k beyond the list is appended, so it
// lands at index k just when k equals the list's size: with two items listed, stack 2 becomes
// entry 2. Later lookups pair cells, stacks and items by this index.
void UI_SpiceStorageScreen::CreateItem(Stack& stack) {
  const int k = TablePosition(stack);
  UI_SpiceScreenTableCell* cell = k >= 0 ? TableCell(static_cast<size_t>(k)) : nullptr;
  const std::string path = ItemTemplatePath();
  if (cell == nullptr || path.empty())
    return;
  Engine::Transform* content = cell->ContentTransform();
  UI_SpiceScreenItem& item = CookingUi::LoadRow<UI_SpiceScreenItem>(
      path, content != nullptr ? &content->GetSceneObject() : &cell->GetSceneObject());
  SpiceItemLoaded(item, false);
  Tag(item, cTagOnTable);
  // Stacks receive their items in list order; a slot a shift left empty
  // takes its new item in place.
  if (static_cast<size_t>(k) < tableSpiceItems.size())
    tableSpiceItems[static_cast<size_t>(k)] = ItemRef(&item);
  else
    tableSpiceItems.emplace_back(&item);
  item.UpdateData(stack);
}

// Wires a new item to the screen for both CreateItem overloads. It does not enter the item in a
// slot list; the caller does that, and the handlers connected here find the item's place through
// those lists.
void UI_SpiceStorageScreen::SpiceItemLoaded(UI_SpiceScreenItem& item, bool inCupboard) {
  item.SetProgressBarContainer(progressBarContainer.Get());
  item.SetCreatedInCupboard(inCupboard);
  item.SetDefault();
  item.EnableDrag(true);
  UI_SpiceScreenItem* self = &item;
  // A second item cannot start a drag while one is still referenced. This includes an item that
  // was dropped and is waiting in the drag layer for its request, so draggableItem has to be
  // cleared on every way out of a move.
  item.BeginDragEvent().AddListener(WeakCallbacks(), {this, [this, self] {
                                                        if (draggableItem.Target() == nullptr)
                                                          BeginDragHandler(*self);
                                                      }});
  using Args = const SpiceDropEventArgs&;
  item.DragEvent().AddListener(
      WeakCallbacks(), Callback<Args>(this, [this, self](Args a) { DragHandler(a, *self); }));
  item.DropEvent().AddListener(
      WeakCallbacks(), Callback<Args>(this, [this, self](Args a) { DropHandler(a, *self); }));
  if (UI_RequestButton* button = item.MainButton())
    static_cast<IUI_TapHandler&>(*button).ClickEvent().AddListener(
        WeakCallbacks(),
        {this, [this, self](IUI_TapHandler*) { SpiceItemMainClickHandler(self); }});
  item.PickUpFinishedEvent().AddListener(WeakCallbacks(),
                                         {this, [this, self] { PickUpFinished(*self); }});
  item.MoveItemToCellCenterEvent().AddListener(WeakCallbacks(),
                                               {this, [this, self] { MovedToCellCenter(*self); }});
  // This later call decides over the EnableDrag(true) above: the item starts draggable according
  // to isAtomizeEnabled at the time it is loaded.
  item.EnableDrag(isAtomizeEnabled);
}

// Chooses where a picked-up item goes next. The dragged item stays with the pointer, the preview
// goes to the dragged item's cell to show the coming swap, and another item goes to the cell of
// its own slot. The choice reads potentialNewItem when the event arrives, so setting or clearing
// that reference is what turns a PickUp into a preview or a return home.
void UI_SpiceStorageScreen::PickUpFinished(UI_SpiceScreenItem& x) {
  UI_SpiceScreenItem* dragged = draggableItem.Target();
  if (&x == dragged)
    return;
  if (&x == potentialNewItem.Target() && dragged != nullptr) {
    const int a = CupboardPosition(dragged);
    if (a >= 0) {
      if (UI_SpiceScreenCupboardCell* cell = CupboardCell(static_cast<size_t>(a)))
        x.MoveToCellPosition(*cell, true);
    } else if (UI_SpiceScreenTableCell* cell =
                   TableCell(static_cast<size_t>(std::max(0, TablePosition(dragged))))) {
      // Reached when the dragged item has no cupboard slot. The max(0, ...) above keeps a position
      // of -1 from becoming a huge index when cast to size_t.
      x.MoveToCellPosition(*cell, false);
    }
    return;
  }
  const int a = CupboardPosition(&x);
  if (a >= 0) {
    if (UI_SpiceScreenCupboardCell* cell = CupboardCell(static_cast<size_t>(a)))
      x.MoveToCellPosition(*cell, true);
    return;
  }
  const int k = TablePosition(&x);
  if (k >= 0)
    if (UI_SpiceScreenTableCell* cell = TableCell(static_cast<size_t>(k)))
      x.MoveToCellPosition(*cell, false);
}

// For a table item the cupboard position is negative, and RedrawCell is called with that value, so
// it has to accept one.
void UI_SpiceStorageScreen::MovedToCellCenter(UI_SpiceScreenItem& x) {
  RedrawCell(CupboardPosition(&x));
}

// ------------------------------------------------------ starting a drag ----

void UI_SpiceStorageScreen::BeginDragHandler(UI_SpiceScreenItem& dragItem) {
  // The slot lists stay unchanged when a drag starts: the item's entry still names its source,
  // which the drop analysis and the model handlers rely on. An item found in neither list does not
  // become the dragged one.
  const int a = CupboardPosition(&dragItem);
  if (a >= 0) {
    SetViewToDrag(dragItem);
    // The box still holds its spice in the model, but its cell is drawn empty while the item
    // floats. A refused move therefore has to redraw this cell.
    if (UI_SpiceScreenCupboardCell* cell = CupboardCell(static_cast<size_t>(a)))
      cell->SetToEmptyUnlockedCell(true);
  } else if (TablePosition(&dragItem) >= 0) {
    SetViewToDrag(dragItem);
  }
}

// Without a drag layer the item keeps its parent but still becomes the dragged item, so the later
// steps work the same way.
void UI_SpiceStorageScreen::SetViewToDrag(UI_SpiceScreenItem& item) {
  if (Engine::RectTransform* layer = dragElementContainer.Get())
    item.GetSceneObject().SetParent(&layer->GetSceneObject(), true);
  item.SetForDrag();
  draggableItem = ItemRef(&item);
  Tag(item, cTagDragged);
}

// Sends the dragged item home: its tag, parent and position are restored from where the drag
// started, not from where the pointer is. It leaves the preview alone, so callers reset that
// separately.
void UI_SpiceStorageScreen::UnsetViewFromDrag(const DragAndDropInfo& info) {
  UI_SpiceScreenItem* item = draggableItem.Target();
  if (item != nullptr && info.DragCell != nullptr) {
    if (info.DragCupboardId >= 0)
      Tag(*item, cTagInCupboard);
    else if (info.DragTableId >= 0)
      Tag(*item, cTagOnTable);
    Engine::SceneObject* parent = &info.DragCell->GetSceneObject();
    // Items on the table hang under the cell's content transform when it has one, and under the
    // cell itself otherwise. CreateItem uses the same rule for stacks.
    if (!info.DragStartedInCupboard)
      if (auto* table = dynamic_cast<UI_SpiceScreenTableCell*>(info.DragCell))
        if (Engine::Transform* content = table->ContentTransform())
          parent = &content->GetSceneObject();
    item->GetSceneObject().SetParent(parent, true);
    item->MoveToCellPosition(*info.DragCell, info.DragStartedInCupboard);
  }
  // Cleared even when the item is gone or has no cell to return to; otherwise SpiceItemLoaded's
  // begin-drag check could go on refusing new drags.
  draggableItem = nullptr;
}

// Turns an item and a pointer position into source and target indexes, where a negative index
// means "not there". An item in neither list gives nullopt, and the handlers then do nothing. If
// both lists hold the item, the cupboard counts as the source.
std::optional<UI_SpiceStorageScreen::DragAndDropInfo> UI_SpiceStorageScreen::DragAndDropAnalysis(
    const SpiceDropEventArgs& args,
    UI_SpiceScreenItem& dragItem) {
  DragAndDropInfo info;
  info.DragCupboardId = CupboardPosition(&dragItem);
  info.DragTableId = TablePosition(&dragItem);
  if (info.DragCupboardId < 0 && info.DragTableId < 0)
    return std::nullopt;
  info.DragStartedInCupboard = info.DragCupboardId >= 0;
  // The two cell types are unrelated pointers to the compiler, so one branch is cast to the common
  // base for the conditional expression to have a type.
  info.DragCell =
      info.DragStartedInCupboard
          ? static_cast<UI_SpiceScreenCell*>(CupboardCell(static_cast<size_t>(info.DragCupboardId)))
          : TableCell(static_cast<size_t>(info.DragTableId));
  if (!initializeDropGrids) {
    // Measured once, on the first drag, when the layout is final.
    initializeDropGrids = true;
    cupboardDropGrid.Initialize();
    tableDropGrid.Initialize();
  }
  info.DropCupboardId = cupboardDropGrid.GetIndex(args.ScreenPosition);
  info.DropTableId = tableDropGrid.GetIndex(args.ScreenPosition);
  return info;
}

// ------------------------------------------------------------- dragging ----

void UI_SpiceStorageScreen::DragHandler(const SpiceDropEventArgs& args,
                                        UI_SpiceScreenItem& dragItem) {
  // Keeps the swap preview in step with the box under the pointer, for drags that began in the
  // cupboard. Outside the cupboard grid it returns early, so the last preview stays until another
  // box is entered or the drop settles it.
  const std::optional<DragAndDropInfo> info = DragAndDropAnalysis(args, dragItem);
  if (!info || !info->DragStartedInCupboard || info->DropCupboardId < 0)
    return;
  const auto p = static_cast<size_t>(info->DropCupboardId);
  if (p >= cupboardSpiceItems.size())
    return;
  UI_SpiceScreenItem* y = cupboardSpiceItems[p].Target();
  UI_SpiceScreenItem* preview = potentialNewItem.Target();
  // The pointer is still over the previewed box. Without this return the item would be picked up
  // again on each drag event.
  if (y != nullptr && y == preview)
    return;
  // The pointer has moved on, so the former preview is released before a new one is chosen. This
  // also happens over an empty box or the source box, which get no preview.
  if (preview != nullptr) {
    preview->PickUp();
    potentialNewItem = nullptr;
  }
  if (y == nullptr || info->DropCupboardId == info->DragCupboardId)
    return;
  // Equal spices trade places only when a merge would overflow. With a maximum of 10, dragging 4
  // onto 6 merges to 10 and shows no preview, and a box already at 10 shows none either. Dragging
  // 7 onto 6 makes 13, so the preview appears.
  if (y->ModelData_StoredTokentTypeId() == dragItem.ModelData_StoredTokentTypeId()) {
    const uint32_t max = CellMaxCount();
    if (y->ModelData_TokensCount() == max ||
        dragItem.ModelData_TokensCount() + y->ModelData_TokensCount() <= max)
      return;
  }
  // The reference is set before PickUp so that PickUpFinished recognises the item as the preview
  // and sends it to the dragged item's cell.
  potentialNewItem = ItemRef(y);
  y->PickUp();
  PlaySwipe();
}

// With the reference cleared, PickUpFinished treats the item as an ordinary one and returns it to
// the cell of its own slot.
void UI_SpiceStorageScreen::ResetPotentialNewItem() {
  if (UI_SpiceScreenItem* preview = potentialNewItem.Target())
    preview->PickUp();
  potentialNewItem = nullptr;
}

void UI_SpiceStorageScreen::DropHandler(const SpiceDropEventArgs& args,
                                        UI_SpiceScreenItem& dragItem) {
  // Decides between sending the item home at once and sending one request. After a request the
  // item stays in the drag layer, and the slot lists are left for the model handlers to change.
  const std::optional<DragAndDropInfo> info = DragAndDropAnalysis(args, dragItem);
  if (!info)
    return;
  const SpiceDropEventArgs::Sender* sender = args.SpiceRequestHelper.get();
  if (info->DropCupboardId < 0 && info->DropTableId < 0) {
    UnsetViewFromDrag(*info);
    ResetPotentialNewItem();
    return;
  }
  // The cupboard index is tested first, so a point inside both grids counts as a cupboard drop.
  // Here only the table was hit.
  if (info->DropCupboardId < 0) {
    // Spices already on the table have nowhere to move there and go home. DragHandler makes no
    // preview during a table drag, so none is reset here.
    if (info->DragStartedInCupboard && sender != nullptr)
      WatchMove(sender, sender->MoveToTable(), *info);
    else
      UnsetViewFromDrag(*info);
    return;
  }
  const auto p = static_cast<size_t>(info->DropCupboardId);
  Box* box = p < cupboardSpiceModels.size() ? cupboardSpiceModels[p].Target() : nullptr;
  if (box == nullptr || box->IsLocked().Value() || sender == nullptr ||
      !sender->DoesHaveMovement(box->BoxInvID())) {
    UnsetViewFromDrag(*info);
    ResetPotentialNewItem();
    return;
  }
  // A full box of the same spice can take nothing more, so no request is sent. A full box of
  // another spice passes this test, because the two can still be exchanged.
  if (box->StoredTokentTypeID().Value() == dragItem.ModelData_StoredTokentTypeId() &&
      box->TokensCount().Value() == CellMaxCount()) {
    UnsetViewFromDrag(*info);
    ResetPotentialNewItem();
    return;
  }
  WatchMove(sender, sender->MoveToCupboard(box->BoxInvID()), *info);
}

void UI_SpiceStorageScreen::WatchMove(const SpiceDropEventArgs::Sender*,
                                      std::shared_ptr<IRequest> request,
                                      const DragAndDropInfo& info) {
  // Covers the moves that the model will not answer with a change event. A null request counts as
  // a refusal and sends the item home at once; a successful one is left to the model handlers.
  UI_SpiceScreenItem* dragged = draggableItem.Target();
  if (request == nullptr) {
    UnsetViewFromDrag(info);
    ResetPotentialNewItem();
    return;
  }
  // A refused move changes nothing in the model, so no change event would
  // ever place the item: its completion sends it home instead.
  ItemRef watched(dragged);
  // The callback runs after DropHandler has returned and its info is gone, so it needs a copy of
  // its own.
  const DragAndDropInfo kept = info;
  request->CompleteEvent().AddListener(
      WeakCallbacks(), Callback<IRequest&>(this, [this, watched, kept](IRequest& done) {
        if (done.IsSuccess())
          return;
        UI_SpiceScreenItem* item = watched.Target();
        // The item may have been destroyed or placed meanwhile, or another drag may have begun. In
        // those cases this request no longer has a say over the dragged item.
        if (item == nullptr || item != draggableItem.Target())
          return;
        UnsetViewFromDrag(kept);
        ResetPotentialNewItem();
        // BeginDragHandler drew the source cell as empty, and this brings the box's real content
        // back. The index is negative for a drag from the table.
        RedrawCell(kept.DragCupboardId);
      }));
}

// ------------------------------------------------- following the boxes ----

void UI_SpiceStorageScreen::CupboardModelChangedHandler(Box& box) {
  // Brings one cupboard slot in line with its box. The box's state is tested first, then whether
  // an item is being dragged, because the same model change means "place the floating item" during
  // a drag and "create or redraw" without one.
  const int p = CupboardPosition(box);
  if (p < 0)
    return;
  const auto slot = static_cast<size_t>(p);
  UI_SpiceScreenItem* y = cupboardSpiceItems[slot].Target();
  // A locked box must have neither an item on screen nor a spice in the model. Either one is
  // raised as a logic error instead of being drawn.
  if (box.IsLocked().Value()) {
    if (y != nullptr)
      throw std::logic_error(cLockedWithItemText + box.ToString());
    if (!box.StoredTokentTypeID().Value().empty())
      throw std::logic_error(cLockedWithTokenText + box.ToString());
    RedrawCell(p);
    return;
  }
  UI_SpiceScreenItem* dragged = draggableItem.Target();
  if (box.IsEmpty()) {
    // During a drag the item of an emptied box is kept, since it may be the floating one. Its slot
    // entry stays too, so when the target's event arrives CupboardPosition still finds where the
    // drag began.
    if (y != nullptr && dragged == nullptr) {
      DestroyItem(y);
      cupboardSpiceItems[slot] = nullptr;
    }
    RedrawCell(p);
    return;
  }
  if (dragged != nullptr) {
    const int d = CupboardPosition(dragged);
    if (d < 0) {
      const int k = TablePosition(dragged);
      if (k >= 0)
        TableItemToCupboardCell(k, p);
    } else if (d == p) {
      // The source box's own change is passed over while its item floats. The target's event
      // settles both slots, after which draggableItem is null and a later source event takes the
      // plain path below.
      return;
    } else {
      CupboardItemToAnotherCupboardCell(d, p);
    }
    // The slots may just have been swapped, so the preview's position is looked up afresh. The
    // reference is dropped without a PickUp because the item already has its new place.
    if (UI_SpiceScreenItem* preview = potentialNewItem.Target())
      RedrawCell(CupboardPosition(preview));
    potentialNewItem = nullptr;
    SetAtomizeView();
    return;
  }
  if (y == nullptr)
    CreateItem(box);
  else
    RedrawCell(p);
}

// Exchanges the two item references, then refreshes both items from the boxes they now belong to.
// Either slot may be empty, and an empty one is skipped. Counts come from the model, so the items
// need no arithmetic of their own.
void UI_SpiceStorageScreen::SwapCupboardItems(int d, int p) {
  std::swap(cupboardSpiceItems[static_cast<size_t>(d)], cupboardSpiceItems[static_cast<size_t>(p)]);
  for (int at : {d, p}) {
    UI_SpiceScreenItem* item = cupboardSpiceItems[static_cast<size_t>(at)].Target();
    UI_SpiceScreenCupboardCell* cell = CupboardCell(static_cast<size_t>(at));
    Box* box = cupboardSpiceModels[static_cast<size_t>(at)].Target();
    if (item == nullptr || cell == nullptr)
      continue;
    item->GetSceneObject().SetParent(&cell->GetSceneObject(), true);
    if (box != nullptr)
      item->UpdateData(*box);
  }
  PlaySwipe();
}

void UI_SpiceStorageScreen::CupboardItemToAnotherCupboardCell(int d, int p) {
  // Move, merge and exchange all begin with the swap: the dragged item lands in slot p, and the
  // former item of p in slot d. With a maximum of 10, if 7 dropped on 6 leaves the boxes at 10 and
  // 3, the dragged item now shows 10 and the other one shows 3 in the source cell.
  SwapCupboardItems(d, p);
  Box* source = cupboardSpiceModels[static_cast<size_t>(d)].Target();
  UI_SpiceScreenItem* atP = cupboardSpiceItems[static_cast<size_t>(p)].Target();
  UI_SpiceScreenItem* atD = cupboardSpiceItems[static_cast<size_t>(d)].Target();
  UI_SpiceScreenCupboardCell* cellP = CupboardCell(static_cast<size_t>(p));
  UI_SpiceScreenCupboardCell* cellD = CupboardCell(static_cast<size_t>(d));
  // An empty source means the whole amount went over, by a plain move or a complete merge. The
  // item swapped into slot d then stands for nothing and is removed.
  if (source == nullptr || source->IsEmpty()) {
    if (atP != nullptr) {
      atP->SetAfterDrop(true);
      if (cellP != nullptr)
        atP->MoveToCellPosition(*cellP, true);
    }
    if (atD != nullptr)
      DestroyItem(atD);
    cupboardSpiceItems[static_cast<size_t>(d)] = nullptr;
    RedrawCell(d);
    RedrawCell(p);
  } else {
    RedrawCell(p);
    if (atP != nullptr && cellP != nullptr)
      atP->MoveToCellPosition(*cellP, true);
    if (atD != nullptr && cellD != nullptr)
      atD->MoveToCellPosition(*cellD, true);
  }
  if (atP != nullptr)
    Tag(*atP, cTagInCupboard);
  if (atD != nullptr)
    Tag(*atD, cTagInCupboard);
  // Ends the drag. Change events that follow for either box find no dragged item and just redraw
  // or create.
  draggableItem = nullptr;
}

// Works out what happened by comparing the box's new count with the counts the two items still
// show from before the change. These must be read before UpdateData overwrites them.
void UI_SpiceStorageScreen::TableItemToCupboardCell(int k, int p) {
  const auto slot = static_cast<size_t>(p);
  Box* box = cupboardSpiceModels[slot].Target();
  UI_SpiceScreenItem* dragged = draggableItem.Target();
  if (box == nullptr || dragged == nullptr)
    return;
  UI_SpiceScreenItem* y = cupboardSpiceItems[slot].Target();
  const uint32_t newCount = box->TokensCount().Value();
  const uint32_t oldCount = y != nullptr ? y->ModelData_TokensCount() : 0;
  const uint32_t dragCount = dragged->ModelData_TokensCount();
  const bool otherSpice =
      y != nullptr && y->ModelData_StoredTokentTypeId() != dragged->ModelData_StoredTokentTypeId();
  const bool sameSpice = y != nullptr && !otherSpice;
  // True when the whole stack went into the box. Dragging 5 gives 5 in an empty box, 8 in one that
  // held 3 of the same spice, and 5 in one that held another spice. With a maximum of 10, 7 onto 6
  // gives 10 instead of 13, so it is handled as a partial move below.
  if ((otherSpice && newCount == dragCount) || newCount == dragCount + oldCount) {
    if (otherSpice) {
      // The displaced spice belongs to the table now, and its item waits as the additional one
      // until the table's change event places it. The call also empties the slot for the dragged
      // item.
      SetAdditionalDraggableItem(cupboardSpiceItems[slot]);
    } else if (sameSpice) {
      // A complete merge: the box's earlier item gives way to the dragged one.
      DestroyItem(y);
      cupboardSpiceItems[slot] = nullptr;
    }
    Tag(*dragged, cTagInCupboard);
    cupboardSpiceItems[slot] = ItemRef(dragged);
    if (UI_SpiceScreenCupboardCell* cell = CupboardCell(slot)) {
      dragged->GetSceneObject().SetParent(&cell->GetSceneObject(), true);
      dragged->MoveToCellPosition(*cell, true);
    }
    dragged->UpdateData(*box);
    dragged->SetAfterDrop(true);
    RedrawCell(p);
    // The table entry is emptied but not erased, so the indexes of the other items hold until the
    // table's own events arrive.
    if (static_cast<size_t>(k) < tableSpiceItems.size())
      tableSpiceItems[static_cast<size_t>(k)] = nullptr;
    draggableItem = nullptr;
    return;
  }
  // The box took only part of the stack.
  if (y == nullptr) {
    CreateItem(*box);
    RedrawCell(p);
    Tag(*dragged, cTagOnTable);
    // Passing draggableItem itself hands the remainder over and ends the drag in one step. If a
    // stack of 15 fills an empty box to 10, the new item shows 10 and this one waits to stand for
    // the other 5.
    SetAdditionalDraggableItem(draggableItem);
  } else if (otherSpice) {
    // Two items are left for the table here: the displaced one becomes the additional item, and
    // the remainder stays the dragged one. The slot must be emptied before CreateItem fills it
    // again.
    SetAdditionalDraggableItem(cupboardSpiceItems[slot]);
    CreateItem(*box);
  } else {
    // The box keeps its own item with a higher count, and the dragged item returns to its table
    // cell. Its remaining count is set when the stack's change event arrives.
    RedrawCell(p);
    Tag(*dragged, cTagOnTable);
    if (UI_SpiceScreenTableCell* cell = TableCell(static_cast<size_t>(k))) {
      Engine::Transform* content = cell->ContentTransform();
      dragged->GetSceneObject().SetParent(
          content != nullptr ? &content->GetSceneObject() : &cell->GetSceneObject(), true);
    }
    dragged->MoveToCellPosition(false, true);
    draggableItem = nullptr;
  }
}

// The slot is taken by reference so that the item leaves its old place as it is recorded here. The
// copy must come before the clearing, and the slot must not be additionalDraggableItem itself, or
// the item would be lost.
void UI_SpiceStorageScreen::SetAdditionalDraggableItem(ItemRef& slot) {
  additionalDraggableItem = slot;
  slot = nullptr;
  if (DesiredContainer* desired = desiredTableContainer.Get())
    desired->ForceUpdateAnimations();
}

// ------------------------------------------------- following the table ----

void UI_SpiceStorageScreen::TableModelChangedHandler(Stack& stack) {
  // Makes cell k show stack k after a change. It tells a slot that needs another item from one
  // that needs a new count, and uses up the floating items where they fit.
  const int kk = TablePosition(stack);
  if (kk < 0)
    return;
  const auto k = static_cast<size_t>(kk);
  UI_SpiceScreenItem* atK = TableItem(k);
  // The slot has no item yet, or shows a different spice because the stacks moved. If stacks A, B,
  // C lose A, then B is at index 0 while slot 0 is empty or still shows A.
  const bool fresh = k >= tableSpiceItems.size() || atK == nullptr ||
                     atK->ModelData_StoredTokentTypeId() != stack.StoredTokentTypeID().Value();
  // Nothing is floating and the list has no entry for k yet, so this is simply a new stack and
  // needs no shifting.
  if (draggableItem.Target() == nullptr && additionalDraggableItem.Target() == nullptr &&
      tableSpiceItems.size() < tableSpiceModels.size() && k >= tableSpiceItems.size()) {
    CreateItem(stack);
    return;
  }
  // A preview is always a cupboard item: it goes home.
  ResetPotentialNewItem();
  if (fresh) {
    // The dragged item has priority over the additional one, and the neighbour on the right is
    // used when neither floats.
    if (draggableItem.Target() != nullptr)
      TryChangeTableItem(k, draggableItem);
    else if (additionalDraggableItem.Target() != nullptr)
      TryChangeTableItem(k, additionalDraggableItem);
    else
      TableItemLeftShift(k);
    UI_SpiceScreenItem* extra = additionalDraggableItem.Target();
    if (extra != nullptr &&
        extra->ModelData_StoredTokentTypeId() == stack.StoredTokentTypeID().Value())
      TryChangeTableItemCount(k, additionalDraggableItem);
    // The last shown stack had nothing to shift in (a stack beyond the
    // cells moved up): it gets its own item, so cell k shows stack k.
    if (TableItem(k) == nullptr && draggableItem.Target() == nullptr &&
        additionalDraggableItem.Target() == nullptr) {
      CreateItem(stack);
      return;
    }
    UpdateTableItem(k);
    return;
  }
  // The slot already shows the right spice, so a floating item of that spice joins it. Both calls
  // can be made without a check, because they do nothing for a missing item or a different spice.
  TryChangeTableItemCount(k, draggableItem);
  TryChangeTableItemCount(k, additionalDraggableItem);
  if (UI_SpiceScreenItem* item = TableItem(k))
    item->UpdateData(stack);
  SetAtomizeView();
}

// Puts a floating item into slot k, which may be at most the list's size. The item leaves its
// cupboard slot first, so that the two lists do not both claim it.
void UI_SpiceStorageScreen::TryChangeTableItem(size_t k, ItemRef& reference) {
  UI_SpiceScreenItem* x = reference.Target();
  RemoveCupboardItemLink(x);
  if (k == tableSpiceItems.size()) {
    tableSpiceItems.emplace_back(x);
  } else if (k + 1 < tableSpiceItems.size()) {
    // Before the last slot the row closes up by one step and the floating item keeps waiting. With
    // four slots and k = 1, slot 1 takes item 2; the event for stack 2 then takes item 3, and the
    // event for stack 3 finally places the floating item in the last slot.
    TableItemLeftShift(k);
    return;
  } else {
    // The slot's old item (if any) is the one the table moved on from.
    tableSpiceItems[k] = ItemRef(x);
  }
  reference = nullptr;
}

void UI_SpiceStorageScreen::TryChangeTableItemCount(size_t k, ItemRef& reference) {
  UI_SpiceScreenItem* x = reference.Target();
  Stack* stack = k < tableSpiceModels.size() ? tableSpiceModels[k].Target() : nullptr;
  if (x == nullptr || stack == nullptr ||
      x->ModelData_StoredTokentTypeId() != stack->StoredTokentTypeID().Value())
    return;
  RemoveCupboardItemLink(x);
  UI_SpiceScreenTableCell* cell = TableCell(k);
  UI_SpiceScreenItem* item = TableItem(k);
  if (cell != nullptr && item != nullptr) {
    Engine::Transform* content = cell->ContentTransform();
    item->GetSceneObject().SetParent(
        content != nullptr ? &content->GetSceneObject() : &cell->GetSceneObject(), true);
    // When x is the slot's own item, as after a partial move from the table, it just returns to
    // its place. A different item goes through the destroying move, which leaves one item for the
    // stack.
    if (x != item)
      x->MoveToCellPositionWithDestroy(*cell, false);
    item->MoveToCellPosition(false, true);
  } else if (cell != nullptr) {
    x->MoveToCellPositionWithDestroy(*cell, false);
  }
  reference = nullptr;
}

// Moves a single item, not the whole row. The gap passes to k + 1, where the event for the next
// stack closes it in turn. The list keeps its length, and the last slot simply becomes empty.
void UI_SpiceStorageScreen::TableItemLeftShift(size_t k) {
  if (k + 1 >= tableSpiceItems.size()) {
    if (k < tableSpiceItems.size())
      tableSpiceItems[k] = nullptr;
    return;
  }
  tableSpiceItems[k] = tableSpiceItems[k + 1];
  tableSpiceItems[k + 1] = nullptr;
}

void UI_SpiceStorageScreen::UpdateTableItem(size_t k) {
  UI_SpiceScreenItem* item = TableItem(k);
  UI_SpiceScreenTableCell* cell = TableCell(k);
  Stack* stack = k < tableSpiceModels.size() ? tableSpiceModels[k].Target() : nullptr;
  if (item == nullptr || cell == nullptr || stack == nullptr)
    return;
  Tag(*item, cTagOnTable);
  Engine::Transform* content = cell->ContentTransform();
  Engine::SceneObject& parent =
      content != nullptr ? content->GetSceneObject() : cell->GetSceneObject();
  // The position is read before the item gets its new parent and the cell is moved, since it is
  // the starting point of the glide.
  const glm::vec3 at = item->GetSceneObject().GetTransform().Position();
  item->GetSceneObject().SetParent(&parent, true);
  // The cell, carrying the item, glides from where the item is into its
  // place in the row when the desired container animates.
  cell->GetSceneObject().GetTransform().SetPosition(at);
  // Moving the cell carried the item along with it, so the item's offsets are cleared to seat it
  // in its parent again.
  if (Engine::RectTransform* rect = item->GetSceneObject().GetRectTransform()) {
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
  }
  item->SetAfterDrop(false);
  item->UpdateData(*stack);
}

// Drops the cupboard's reference and leaves the item itself alive. An item that is not in the
// cupboard has a negative position and nothing changes.
void UI_SpiceStorageScreen::RemoveCupboardItemLink(UI_SpiceScreenItem* x) {
  const int a = CupboardPosition(x);
  if (a >= 0)
    cupboardSpiceItems[static_cast<size_t>(a)] = nullptr;
}

}  // namespace CoreGame
