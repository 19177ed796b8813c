/*
 * Fills the grid when showing starts and empties it once hiding completes. OnStartShowing loads
 * one element per slot, mounts a ticket or null into it and keeps a raw pointer in
 * storageElements, the list that SortElements orders and OnCompleteHiding destroys. Showing only
 * appends to that list, so each showing relies on the previous hide having cleared it.
 */
#include "view/ui/spices/UI_StorageScreen.h"

#include <algorithm>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/GameModelsRoot.h"
#include "view/ui/cooking/CookingUiHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

ILog& StorageScreenLog() {
  static const auto log = LogManager::GetLogger("UI_StorageScreen");
  return *log;
}

}  // namespace

void UI_StorageScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("grid", grid);
}

void UI_StorageScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  if (UI_Button* close = closeBtn.Get())
    static_cast<IUI_TapHandler&>(*close).ClickEvent().AddListener(
        WeakCallbacks(), {this, [](IUI_TapHandler*) {
                            if (IUI_Manager* ui = IUI_Manager::Instance())
                              ui->ShowPreviousScreen();
                          }});
}

void UI_StorageScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  const auto& tickets = GameModels::GameModelsRoot::BmInventory().Tickets();
  Engine::GridLayoutGroup* layout = grid.Get();
  const size_t n = tickets.size();
  // Falls back to one column without a grid or a positive constraint, which also keeps the
  // rounding below from dividing by zero.
  const size_t c = layout != nullptr && layout->ConstraintCount() > 0
                       ? static_cast<size_t>(layout->ConstraintCount())
                       : 1;
  // Rounds the ticket count up to full rows, then applies the minimum. With 3 columns, 10 tickets
  // give (10 + 2) / 3 * 3 = 12 slots, while 4 tickets give 6, raised to 9.
  const size_t slots = std::max(cMinSlots, (n + c - 1) / c * c);
  const std::string& path = CookingUi::GlobalPrefabs().prefab_ui_storageitem();
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    StorageScreenLog().Error("The template path PrefabUiStorageItem '" + path +
                             "' of the global view data is missing or unsafe; nothing is loaded");
    return;
  }
  for (size_t i = 0; i < slots; ++i) {
    UI_ValuableElement& element = CookingUi::LoadRow<UI_ValuableElement>(
        path, layout != nullptr ? &layout->GetSceneObject() : &GetSceneObject());
    element.MountModel(i < n ? tickets[i].get() : nullptr);
    storageElements.push_back(&element);
    element.OnViewChanged().AddListener(WeakCallbacks(), {this, [this] { SortElements(); }});
  }
  SortElements();
}

int UI_StorageScreen::SortElement(const UI_ValuableElement& element1,
                                  const UI_ValuableElement& element2) {
  const int32_t a = element1.Count();
  const int32_t b = element2.Count();
  return a > b ? 1 : a < b ? -1 : 0;
}

// Sorts ascending, then moves each element to the front: counts 5, 2, 9 become 2, 5, 9 and end up
// as children 9, 5, 2. The stable sort keeps equal counts in their list order, so repeated calls
// don't shuffle them.
void UI_StorageScreen::SortElements() {
  std::stable_sort(storageElements.begin(), storageElements.end(),
                   [](const UI_ValuableElement* a, const UI_ValuableElement* b) {
                     return SortElement(*a, *b) < 0;
                   });
  // Each becomes the first child in turn: the largest ends first.
  for (UI_ValuableElement* element : storageElements)
    element->GetSceneObject().SetSiblingIndex(0);
}

void UI_StorageScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  // The objects must be destroyed before the list is cleared, as it holds the pointers used to
  // reach them.
  for (UI_ValuableElement* element : storageElements)
    Engine::Destroy(&element->GetSceneObject());
  storageElements.clear();
}

}  // namespace CoreGame
