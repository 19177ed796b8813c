#pragma once
// UI_SpiceStorageScreen: the player's spices. The cupboard shows one cell
// per spice box (at most 12): empty, filled with one spice and a count, or
// locked. The table shows the unallocated spices, one stack per kind; cell
// k always shows the model's stack k (at most 99 cells). Storage mode lets
// the player drag spices between boxes and the table, buy boxes and
// exchange the table for its reward (atomize); while the table holds
// spices the screen cannot be closed. Hand mode (the cook's hand active and
// the table empty) lets a tap on a filled box take one spice into the hand.
//
// The screen never edits the model. A drop sends one request and leaves the
// item floating in the drag layer; every final placement follows the
// model's change events after the prediction (owner first, then items): the
// boxes' through CupboardModelChangedHandler, the stacks' through
// TableModelChangedHandler. A move that completes without success sends the
// item home and clears the preview, so a refusal never blocks the screen.
// At most one dragged, one preview and one additional item exist at a
// time; the drop grids are measured once, on the first drag.
//
// Errors: a locked box with an item or a spice raises the texts below,
// naming the box; a table spice without an exchange entry is logged naming
// the spice and the exchange table, and the atomize button stays disabled;
// more than 12 boxes in the settings is refused naming the setting; an
// unsafe or missing template path is logged and nothing loads. Main thread
// only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/DesiredContainer.h"
#include "view/ui/controls/UI_RequestStateButton.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/spices/UI_SpiceDropGrid.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceScreenItem.h"

namespace GameModels {
class BM_InventorySpicesBox;
class BM_InventoryUnallocatedSpices;
class BM_RewardList;
}  // namespace GameModels
namespace config_game {
class ExchangeType;
}

namespace CoreGame {

class UI_SpiceStorageScreen final : public UI_Widget_Content {
 public:
  using Box = GameModels::BM_InventorySpicesBox;
  using Stack = GameModels::BM_InventoryUnallocatedSpices;

  static constexpr size_t cSpicesCupboardLimit = 12;
  static constexpr size_t cSpicesTableLimit = 99;
  static constexpr float cFitterIndentSquaredRatio = 300.0f;
  static constexpr float cFitterIndentNonSquaredRatio = 150.0f;
  static constexpr const char* cTagOnTable = "UI_SpicesScreen_Item_OnTable";
  static constexpr const char* cTagInCupboard = "UI_SpicesScreen_Item_InCupboard";
  static constexpr const char* cTagDragged = "UI_SpicesScreen_Item_Dragged";
  static constexpr const char* cLockedWithItemText = "If Item exist, BM can't is locked.\n";
  static constexpr const char* cLockedWithTokenText =
      "BM have lock-status and token - it's impossible.\n";

  struct DragAndDropInfo {
    int DragCupboardId = -1;
    int DragTableId = -1;
    int DropCupboardId = -1;
    int DropTableId = -1;
    UI_SpiceScreenCell* DragCell = nullptr;
    bool DragStartedInCupboard = false;
  };

  UI_SpiceStorageScreen();
  ~UI_SpiceStorageScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void EnableAtomize(bool enable);
  void SetAtomizeView();
  void SetClosePossibility(bool available);
  void UpdateContentFitterForAspectRatio(bool isSquared);
  // The reward of exchanging the table now; a spice without an exchange
  // entry raises, naming the spice and the table.
  GameModels::BM_RewardList CalculateAtomizeReward() const;
  void CloseButtonClickHandler();
  void AtomizeButtonClickHandler(UI_RequestStateButton* requestButton);
  void SpiceItemMainClickHandler(UI_SpiceScreenItem* spiceItem);
  void SpawnAll();

  bool IsCloseAvailable() const { return isCloseAvailable; }
  bool IsAtomizeEnabled() const { return isAtomizeEnabled; }
  bool IsAtomizeModeActive() const;
  uint32_t CellMaxCount() const;

  // What the screen shows, for tests and the session.
  UI_SpiceScreenItem* CupboardItem(size_t position) const;
  UI_SpiceScreenCupboardCell* CupboardCell(size_t position) const;
  size_t TableCount() const { return tableSpiceModels.size(); }
  UI_SpiceScreenItem* TableItem(size_t k) const;
  UI_SpiceScreenTableCell* TableCell(size_t k) const;
  UI_SpiceScreenItem* DraggableItem() const { return draggableItem.Target(); }
  UI_SpiceScreenItem* PotentialNewItem() const { return potentialNewItem.Target(); }
  UI_SpiceScreenItem* AdditionalDraggableItem() const { return additionalDraggableItem.Target(); }
  UI_SpiceDropGrid& CupboardDropGrid() { return cupboardDropGrid; }
  UI_SpiceDropGrid& TableDropGrid() { return tableDropGrid; }
  bool DropGridsMeasured() const { return initializeDropGrids; }
  Engine::RectTransform* DragElementContainer() const { return dragElementContainer.Get(); }

  // ---- editor settings ----
  Engine::RefList<UI_SpiceScreenCupboardCell> cupboardSpiceCells;
  Engine::Ref<Engine::RectTransform> dragElementContainer;
  Engine::Ref<Engine::RectTransform> progressBarContainer;
  Engine::Ref<Engine::GridLayoutGroup> cupboardContainer;
  Engine::Ref<Engine::HorizontalLayoutGroup> tableContainer;
  Engine::Ref<DesiredContainer> desiredTableContainer;
  Engine::Ref<UI_StateButton> closeButton;
  Engine::Ref<UI_RequestStateButton> atomizeButton;
  Engine::Ref<Engine::SceneObject> atomizeTable;
  Engine::Ref<Engine::SceneObject> bottomShadow;
  Engine::Ref<Engine::TextLabel> atomizeDescription;
  Engine::Ref<Engine::SceneObject> atomizeRewardInterface;
  Engine::Ref<UI_RewardWidget> atomizeRewardWidget;
  Engine::Ref<Engine::RectTransform> contentFitter;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;

 private:
  using ItemRef = WeakRef<UI_SpiceScreenItem>;

  void SpawnSpicesInCupboard();
  void SpawnSpicesOnTable();
  void DestroyItem(Engine::Component* item);
  void OnTableRemoved(const std::vector<std::shared_ptr<Stack>>& removed);
  void AddTableStacks(const std::vector<std::shared_ptr<Stack>>& added);
  void AddTableStack(Stack& stack, size_t counter);
  const config_game::ExchangeType* FindExchange(const std::string& spice) const;

  // Drag and drop.
  void CreateItem(Box& cupboardModel);
  void CreateItem(Stack& tableModel);
  void SpiceItemLoaded(UI_SpiceScreenItem& spiceItem, bool inCupboard);
  void PickUpFinished(UI_SpiceScreenItem& item);
  void MovedToCellCenter(UI_SpiceScreenItem& item);
  void BeginDragHandler(UI_SpiceScreenItem& dragItem);
  void SetViewToDrag(UI_SpiceScreenItem& item);
  void UnsetViewFromDrag(const DragAndDropInfo& info);
  std::optional<DragAndDropInfo> DragAndDropAnalysis(const SpiceDropEventArgs& args,
                                                     UI_SpiceScreenItem& dragItem);
  void DragHandler(const SpiceDropEventArgs& args, UI_SpiceScreenItem& dragItem);
  void DropHandler(const SpiceDropEventArgs& args, UI_SpiceScreenItem& dragItem);
  void WatchMove(const SpiceDropEventArgs::Sender* sender,
                 std::shared_ptr<Requests::IRequest> request,
                 const DragAndDropInfo& info);
  void ResetPotentialNewItem();
  void CupboardModelChangedHandler(Box& cupboardModel);
  void SwapCupboardItems(int dragId, int dropId);
  void CupboardItemToAnotherCupboardCell(int dragId, int dropId);
  void TableItemToCupboardCell(int dragTableId, int dropCupboardId);
  void SetAdditionalDraggableItem(ItemRef& slot);
  void TableModelChangedHandler(Stack& tableModel);
  void TryChangeTableItem(size_t tableId, ItemRef& reference);
  void TryChangeTableItemCount(size_t id, ItemRef& reference);
  void TableItemLeftShift(size_t tableId);
  void UpdateTableItem(size_t id);
  void RemoveCupboardItemLink(UI_SpiceScreenItem* spiceItem);
  void Tag(UI_SpiceScreenItem& item, const char* tag);
  int CupboardPosition(const UI_SpiceScreenItem* item) const;
  int TablePosition(const UI_SpiceScreenItem* item) const;
  int CupboardPosition(const Box& box) const;
  int TablePosition(const Stack& stack) const;
  void RedrawCell(int position);

  std::array<WeakRef<Box>, cSpicesCupboardLimit> cupboardSpiceModels;
  std::array<ItemRef, cSpicesCupboardLimit> cupboardSpiceItems;
  std::vector<WeakRef<Stack>> tableSpiceModels;
  std::vector<WeakRef<UI_SpiceScreenTableCell>> tableSpiceCells;
  std::vector<ItemRef> tableSpiceItems;
  ItemRef draggableItem;
  ItemRef additionalDraggableItem;
  ItemRef potentialNewItem;
  UI_SpiceDropGrid cupboardDropGrid;
  UI_SpiceDropGrid tableDropGrid;
  bool initializeDropGrids = false;
  bool isCloseAvailable = true;
  bool isAtomizeEnabled = true;
  size_t tableCellCounter = 0;
};

}  // namespace CoreGame
