/*
 * Loads the lootbox window for each showing and hands it a chest. The load can finish later, so
 * the screen keeps the chest's type id rather than its pointer and looks the chest up again in the
 * callback. Clear undoes a showing at whatever stage it is, loading or loaded, and runs before a
 * new one starts as well as on hiding and despawn.
 */
#include "view/ui/bank/UI_LootBoxScreen.h"

#include <string>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "model/inventory/BM_Chest.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/bank/UI_LootboxWindow.h"

namespace CoreGame {

void UI_LootBoxScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  Clear();
  dynamicCallbacksStorage.Clear();
}

void UI_LootBoxScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  Clear();
  GameModels::BM_Chest* chest = UI_LootboxWindow::FirstInventoryChest();
  if (chest == nullptr) {
    UI_LootboxWindow::FailAndReturn("The lootbox was opened without a chest");
    return;
  }
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  // Missing view data turns into an empty path, so it fails through the same branch as an unnamed
  // template.
  const std::string path = prefabs != nullptr ? prefabs->prefab_lootbox_window() : std::string();
  if (path.empty() || !Engine::Resources::IsSafePath(path)) {
    UI_LootboxWindow::FailAndReturn("The lootbox window template is missing or refused: '" + path +
                                    "'");
    return;
  }
  const uint32_t heldType = chest->ChestTypeId();
  auto handle = CoreGameImpl::ResourceManager::Load<UI_LootboxWindow>(
      path, dynamicCallbacksStorage,
      {this,
       [this, heldType](UI_LootboxWindow* window) {
         loaders.clear();
         if (window == nullptr) {
           UI_LootboxWindow::FailAndReturn("The lootbox window did not load");
           return;
         }
         lootboxWindow = WeakRef<UI_LootboxWindow>(window);
         GameModels::BM_Chest* target = UI_LootboxWindow::FindInventoryChest(heldType);
         // The type seen at the start is preferred, then the first chest held. If both are gone,
         // null goes in and MountData reports the failure.
         window->MountData(target != nullptr ? target : UI_LootboxWindow::FirstInventoryChest());
       }},
      &GetSceneObject());
  if (handle)
    loaders.push_back(std::move(*handle));
}

void UI_LootBoxScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  Clear();
}

void UI_LootBoxScreen::Clear() {
  // Loads and callbacks go first, so a load that finishes late cannot set lootboxWindow again
  // after it is dropped. Calling this twice does no harm: the second call finds nothing to
  // release.
  for (auto& handle : loaders)
    handle.Dispose();
  loaders.clear();
  dynamicCallbacksStorage.Clear();
  if (UI_LootboxWindow* window = lootboxWindow.Target())
    BaseUtils::DestroyGo(window);
  lootboxWindow = WeakRef<UI_LootboxWindow>();
}

}  // namespace CoreGame
