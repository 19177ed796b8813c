#pragma once
// UI_EnvironmentEditorScreen: the screen shown while an environment object
// is edited (placed from a shop lot, or moved after a long press). The drag
// logic is the hosted V_EnvEditorSession's; the screen adds the showing, the
// per-frame ticks, the back key and the next screen.
//
// - Mounted before it shows (the ready callback of showing it); its showing
//   completes only once the edit is ready, and until then the editor gets no
//   ticks.
// - Each frame while ready: the editor follows the finger during a drag,
//   else is re-snapped when something else moved it.
// - When the edit ends the screen opens the editor's next screen; a new
//   object whose placing was abandoned returns to the shop at its lot.
// - Shown without an edit it is an empty screen that the back key leaves.
// - The back key cancels the edit and is taken. Hiding stops the drag; once
//   hidden, an edit still running is cancelled (no edit outlives its
//   screen), as when the screen goes back to its pool or is destroyed.
// - It is not a screen to come back to: a screen opened from it goes back
//   past it.
// It installs itself as IUI_EnvironmentEditorScreen::Instance while it
// lives, the road the placement grids take. Main thread only.
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/world/environment/V_EnvEditorSession.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"

class V_EnvObjectEditor;

namespace CoreGame {

class UI_EnvironmentEditorScreen : public UI_Screen, public IUI_EnvironmentEditorScreen {
 public:
  UI_EnvironmentEditorScreen();
  ~UI_EnvironmentEditorScreen() override;

  // IUI_EnvironmentEditorScreen
  bool IsCurrentScreen() const override;
  IFlag& IsReady() override { return UI_Screen::IsReady(); }
  V_EnvObject* Target() const override { return session.Target(); }
  const CoreGameImpl::SD_EnvObject* TargetStaticData() const override {
    return session.TargetStaticData();
  }
  bool IsMovementUpdateEnabled() const override;
  void MountData(V_EnvObject& object,
                 float objX,
                 float objY,
                 float fingerX,
                 float fingerY) override;
  void MountData(GameModels::BM_TradeLot& tradeLot, bool hasInInventory) override;
  void StartMove(const glm::vec2& objectPosition, const glm::vec2& fingerPosition) override;
  void StopMove() override { session.StopMove(); }
  void UpdateInput(const glm::vec2& fingerPosition) override;
  void TrySingleMove(const glm::vec2& fingerPosition) override;

  // The running edit, or null.
  V_EnvObjectEditor* EnvObjEditor() const { return session.EnvObjEditor(); }
  // The lot of the new object being placed; empty otherwise.
  const std::string& LotTypeId() const { return lotTypeId; }
  bool OnBackButton() override;
  bool IsSupportReturnToThisScreen() const override { return false; }
  // Cancels a running edit, opening no screen.
  void Clear();

 protected:
  void OnConstructed() override;
  void OnUpdate() override;
  void OnCompleteShowing() override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;
  void ClearBeforeDestroy() override;

 private:
  void OnCompleteEdit(eScreenType next, const std::string& abandonedLot);
  void Uninstall();

  V_EnvEditorSession session;
  WeakCallbacksStorage readyWait;
  std::string lotTypeId;
  bool hiding = false;
  bool clearing = false;
};

}  // namespace CoreGame
