#pragma once
// V_EnvEditorSession: what the environment editor screen does with its
// object editor, without the screen's UI, so that a UI screen and the
// headless client share it. It is the IUI_EnvironmentEditorScreen the
// gesture router drives.
// - MountData opens a real-object editor on the long-pressed object (edit
//   mode on) and starts the drag with the offset object minus finger; with
//   a trade lot it opens a new-object editor for the lot (no drag).
// - StartMove (unless a drag runs) stores that offset, feeds the finger and
//   enables movement; StopMove disables it and zeroes the offset;
//   UpdateInput passes finger plus offset; TrySingleMove zeroes the offset
//   and passes the finger once.
// - Tick (once per frame): UpdateMovement while a drag runs,
//   UpdateOnlyExternalMove otherwise.
// - When the editor ends: edit mode off, the editor's NextScreen is shown,
//   and the editor is released at the next call (never inside its own
//   event); a new object whose placing was abandoned (NextScreen Shop)
//   opens the shop at its lot (IUI_LotScreens). A host screen that sets an
//   ended handler opens the next screen itself instead. Cancel (the back button) and destruction
//   with an open editor cancel it; destroyed while the cancel is refused, edit mode goes off and
//   the released editor puts the object back.
// - A desync reload ends an open editor at once without success (the model
//   and configs it edits go, and the level drops the object views), even
//   while its cancel is blocked, and releases it; once the reload has
//   loaded, its next screen opens: the shop at the lot for a new object,
//   the main screen for a placed one.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/app/ModelFollower.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"
#include "view/world/ui/UI_ElementTypes.h"

class V_EnvObjectEditor;

class V_EnvEditorSession final : public CoreGame::IUI_EnvironmentEditorScreen {
 public:
  V_EnvEditorSession();
  ~V_EnvEditorSession() override;
  V_EnvEditorSession(const V_EnvEditorSession&) = delete;
  V_EnvEditorSession& operator=(const V_EnvEditorSession&) = delete;

  // IUI_EnvironmentEditorScreen: current while an editor is open; ready
  // while the open editor is: the flag follows the editor's own ready flag
  // as it changes and goes false when the editor ends.
  bool IsCurrentScreen() const override { return IsOpen(); }
  ReadyProperty& IsReady() override;
  V_EnvObject* Target() const override;
  const CoreGameImpl::SD_EnvObject* TargetStaticData() const override;
  bool IsMovementUpdateEnabled() const override { return isMoving; }
  void MountData(V_EnvObject& object,
                 float objX,
                 float objY,
                 float fingerX,
                 float fingerY) override;
  void MountData(GameModels::BM_TradeLot& tradeLot, bool hasInInventory) override;
  void StartMove(const glm::vec2& objectPosition, const glm::vec2& fingerPosition) override;
  void StopMove() override;
  void UpdateInput(const glm::vec2& fingerPosition) override;
  void TrySingleMove(const glm::vec2& fingerPosition) override;

  void Tick();
  void Cancel();
  // Called once per ended editor, edit mode already off, with the editor's
  // next screen and the lot of a new object (empty for a placed object).
  using EndedHandler =
      std::function<void(CoreGame::eScreenType next, const std::string& lotTypeId)>;
  void SetEndedHandler(EndedHandler handler) { endedHandler = std::move(handler); }
  // The open editor, or null (also once it has ended).
  V_EnvObjectEditor* EnvObjEditor() const;
  bool IsOpen() const { return EnvObjEditor() != nullptr; }

 private:
  void Open(std::unique_ptr<V_EnvObjectEditor> opened);
  void OnEditorCompleted();
  void ShowNext(CoreGame::eScreenType next, const std::string& abandonedLot);
  void ReleaseEnded();
  void AbandonForReload();
  void ShowNextAfterReload();

  struct PendingNext {
    CoreGame::eScreenType next;
    std::string lotTypeId;
  };

  std::unique_ptr<V_EnvObjectEditor> editor;
  CoreGame::EventedProperty<Engine::Object, bool> ready{false};
  CoreGame::WeakCallbacksStorage editorCallbacks;
  glm::vec2 offset{0.0f};
  std::string lotTypeId;
  EndedHandler endedHandler;
  // The next screen of an editor a reload ended, opened once it has loaded.
  std::optional<PendingNext> afterReload;
  CoreGame::ModelFollower reloadFollower;
  bool isMoving = false;
  bool abandoning = false;
};
