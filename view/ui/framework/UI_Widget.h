#pragma once
// UI_Widget: a widget whose parent state is its enabled switch, blocking by
// game tags and blocking by other widgets:
//   IsActive = IsActiveSelf and IsWidgetEnabled and not IsBlocked and not
//   IsBlockedByLogic.
// IsBlocked: one of the widget's tags (editor and dynamic) is in the UI
// manager's blocked UI tags; it is re-evaluated on every change of that list
// and of the widget's own tags, and not at all once the manager is gone.
// Other widgets block it by their cycle ids, each counted once. While it
// shows, a widget blocks the screen widgets its screenWidgetsToHide name.
// Main thread only.
#include <cstdint>
#include <vector>

#include "view/ui/framework/UI_BaseWidget.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame {

class UI_Widget : public UI_BaseWidget {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowWidget(bool show) { ShowElement(show); }
  void EnableWidget();
  void DisableWidget();
  void AddBlockingLogic(uint32_t gameCycleUniqueId);
  void RemoveBlockingLogic(uint32_t gameCycleUniqueId);
  void UpdateBlockedUiState();

  IFlag& IsWidgetEnabled() { return isWidgetEnabled; }
  IFlag& IsBlocked() { return isBlocked; }
  IFlag& IsBlockedByLogic() { return isBlockedByLogic; }

  bool IsActiveOnStart() const override { return isActiveOnStart; }
  void RegisterDynamicGameTag(const std::vector<std::string>& tags) override;
  void UnregisterDynamicGameTag(const std::vector<std::string>& tags) override;

  // ---- editor settings ----
  bool isActiveOnStart = true;
  // The screen widgets blocked while this one shows (UI_ScreenWidgetHider).
  std::vector<eWidgetType> screenWidgetsToHide;

 protected:
  void InitialPrepare() override;
  bool GetParentActiveState() override;
  void StartShowing(bool isInstant) override;
  void StartHiding(bool isInstant) override;

 private:
  Flag isWidgetEnabled{true, this};
  Flag isBlocked{false, this};
  Flag isBlockedByLogic{false, this};
  std::vector<uint32_t> blockingByLogicUniqueIds;
};

}  // namespace CoreGame
