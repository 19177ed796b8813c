#pragma once
// UI_LootBoxScreen: the content of the lootbox screen (LootBox). Each
// showing loads the window template the global view data names and mounts
// it with the inventory's first chest; hiding and despawn drop it. Opened
// without a chest, or with a window that is unsafe or does not load, it
// logs, shows the failure box and returns to the main screen.
//
// UI_LootBoxScreen_Frame: its screen; the back key is taken and does
// nothing (the sequence has its own way out). Main thread only.
#include <optional>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_LootboxWindow;

class UI_LootBoxScreen : public UI_Widget_Content {
 public:
  ~UI_LootBoxScreen() override { MarkDestroyed(); }

  UI_LootboxWindow* LootboxWindow() const { return lootboxWindow.Target(); }

 protected:
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  void Clear();

  std::vector<WeakDelegateArgs1<UI_LootboxWindow*>> loaders;
  WeakCallbacksStorage dynamicCallbacksStorage;
  WeakRef<UI_LootboxWindow> lootboxWindow;
};

class UI_LootBoxScreen_Frame : public UI_Screen_Specific<UI_LootBoxScreen> {
 public:
  ~UI_LootBoxScreen_Frame() override { MarkDestroyed(); }
  bool OnBackButton() override { return true; }
};

}  // namespace CoreGame
