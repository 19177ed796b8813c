/*
 * Runs one object editor at a time, from MountData through drag input and Tick to the screen that
 * follows it. EnvObjEditor hides an editor that has completed, so input and queries treat it as
 * gone, while `editor` still owns it until ReleaseEnded runs at the next mount, Tick or reload.
 * Completion leads to OnEditorCompleted, which chooses the next screen; during a reload the choice
 * waits in afterReload. The drag state is isMoving and offset.
 */
#include "view/world/environment/V_EnvEditorSession.h"

#include "core/app/AppState.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/environment/V_EnvObjectEditor_Fake.h"
#include "view/world/environment/V_EnvObjectEditor_Real.h"
#include "view/world/ui/IUI_LotScreens.h"
#include "view/world/ui/IUI_Manager.h"

V_EnvEditorSession::V_EnvEditorSession() {
  reloadFollower.Follow([this] { ShowNextAfterReload(); }, [this] { AbandonForReload(); },
                        CoreGame::ModelFollower::Mount::AtTheNextMainPart);
}

V_EnvEditorSession::~V_EnvEditorSession() {
  // The follower stops first so that no reload callback starts during teardown. Cancel still needs
  // editorCallbacks, because OnEditorCompleted is reached through them, so they are cleared last.
  // The ended handler may therefore be called from inside this destructor.
  reloadFollower.Stop();
  Cancel();
  // A refused cancel still ends the editing with the screen.
  if (EnvObjEditor() != nullptr && V_EnvManager::IsAlive())
    V_EnvManager::Instance().EnableEditMode(false);
  editorCallbacks.Clear();
}

V_EnvObjectEditor* V_EnvEditorSession::EnvObjEditor() const {
  return editor != nullptr && !editor->IsCompleted() ? editor.get() : nullptr;
}

V_EnvEditorSession::ReadyProperty& V_EnvEditorSession::IsReady() {
  return ready;
}

V_EnvObject* V_EnvEditorSession::Target() const {
  V_EnvObjectEditor* open = EnvObjEditor();
  return open != nullptr ? open->Target() : nullptr;
}

const CoreGameImpl::SD_EnvObject* V_EnvEditorSession::TargetStaticData() const {
  V_EnvObjectEditor* open = EnvObjEditor();
  return open != nullptr ? open->TargetStaticData() : nullptr;
}

void V_EnvEditorSession::MountData(V_EnvObject& object,
                                   float objX,
                                   float objY,
                                   float fingerX,
                                   float fingerY) {
  // An ended editor still fills the slot until it is released, and the check below would then
  // refuse the new object. An editor that is really open wins, and the call changes nothing.
  ReleaseEnded();
  if (editor != nullptr)
    return;
  // Edit mode goes on before Open, since an editor that is complete from the start makes Open
  // switch it off again; the other way round it would stay on.
  if (V_EnvManager::IsAlive())
    V_EnvManager::Instance().EnableEditMode(true);
  // An empty lot id marks a placed object, so its end does not lead to a shop lot.
  lotTypeId.clear();
  Open(std::make_unique<V_EnvObjectEditor_Real>(object));
  if (EnvObjEditor() == nullptr)
    return;
  // StartMove does nothing while a drag is marked as running, so the flag is reset first.
  isMoving = false;
  StartMove({objX, objY}, {fingerX, fingerY});
}

void V_EnvEditorSession::MountData(GameModels::BM_TradeLot& tradeLot, bool hasInInventory) {
  ReleaseEnded();
  if (editor != nullptr)
    return;
  if (V_EnvManager::IsAlive())
    V_EnvManager::Instance().EnableEditMode(true);
  isMoving = false;
  // The id must be set before Open, which may already use it up in OnEditorCompleted.
  lotTypeId = tradeLot.LotTypeId();
  Open(std::make_unique<V_EnvObjectEditor_Fake>(tradeLot, hasInInventory));
}

void V_EnvEditorSession::Open(std::unique_ptr<V_EnvObjectEditor> opened) {
  editor = std::move(opened);
  // An editor can be complete once constructed, before a listener could be attached, so its end is
  // handled directly.
  if (editor->IsCompleted()) {
    OnEditorCompleted();
    return;
  }
  editor->OnCompleteEvent().AddListener(editorCallbacks, [this] { OnEditorCompleted(); });
  // The screen's flag follows the editor's as it changes, so its listeners
  // hear every change whether or not anybody reads it.
  using Arg = ReadyProperty::EventArg;
  editor->IsReady().InstantChangeEvent().AddListener(
      editorCallbacks, CoreGame::Callback<Arg>([this](Arg editorReady) {
        // The second condition keeps the flag false if an editor reports ready after it has
        // completed.
        ready.SetValue(editorReady->Value() && EnvObjEditor() != nullptr);
      }),
      true);
}

void V_EnvEditorSession::StartMove(const glm::vec2& objectPosition,
                                   const glm::vec2& fingerPosition) {
  if (isMoving || EnvObjEditor() == nullptr)
    return;
  // The offset keeps the object from jumping under the finger. An object at (5, 3) grabbed at (4,
  // 1) gives (1, 2): the first input is (5, 3), its own position, and a finger moved to (6, 1)
  // passes (7, 3).
  offset = objectPosition - fingerPosition;
  isMoving = true;
  UpdateInput(fingerPosition);
  if (CameraRig::IsAlive())
    CameraRig::Instance().SetMovableToFollowFinger();
}

void V_EnvEditorSession::StopMove() {
  // OnEditorCompleted calls this whether or not a drag runs, so the camera is handed back only
  // after a real one.
  if (!isMoving)
    return;
  isMoving = false;
  offset = glm::vec2(0.0f);
  if (CameraRig::IsAlive())
    CameraRig::Instance().SetMovableToFromFinger();
}

void V_EnvEditorSession::UpdateInput(const glm::vec2& fingerPosition) {
  if (V_EnvObjectEditor* open = EnvObjEditor())
    open->UpdateInput(fingerPosition + offset);
}

void V_EnvEditorSession::TrySingleMove(const glm::vec2& fingerPosition) {
  offset = glm::vec2(0.0f);
  UpdateInput(fingerPosition);
}

void V_EnvEditorSession::Tick() {
  ReleaseEnded();
  V_EnvObjectEditor* open = EnvObjEditor();
  if (open == nullptr || !open->IsReady().Value())
    return;
  if (isMoving)
    open->UpdateMovement();
  else
    open->UpdateOnlyExternalMove();
}

void V_EnvEditorSession::Cancel() {
  if (V_EnvObjectEditor* open = EnvObjEditor())
    open->Cancel();
}

void V_EnvEditorSession::OnEditorCompleted() {
  ready.SetValue(false);
  StopMove();
  // NextScreen is read while the editor is still owned. It is not released here, because this may
  // be running inside its own completion event.
  const CoreGame::eScreenType next = editor->NextScreen();
  if (V_EnvManager::IsAlive())
    V_EnvManager::Instance().EnableEditMode(false);
  // A new object whose placing was abandoned returns to its lot in the shop.
  std::string abandonedLot;
  // Swapping empties the member, so the id is used for one ending only.
  abandonedLot.swap(lotTypeId);
  if (abandoning) {
    // Nothing opens while the reload destroys what the screens show.
    afterReload = PendingNext{next, std::move(abandonedLot)};
    return;
  }
  ShowNext(next, abandonedLot);
}

void V_EnvEditorSession::ShowNext(CoreGame::eScreenType next, const std::string& abandonedLot) {
  if (endedHandler) {
    endedHandler(next, abandonedLot);
    return;
  }
  CoreGame::IUI_LotScreens* lots = CoreGame::IUI_LotScreens::Instance();
  // The shop opens at a lot only if the next screen is Shop, a lot id is known and the lot screens
  // exist; otherwise the screen is shown the ordinary way.
  if (next == CoreGame::eScreenType::Shop && !abandonedLot.empty() && lots != nullptr) {
    lots->OpenShopElement(abandonedLot);
    return;
  }
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    ui->ShowScreen(next);
}

void V_EnvEditorSession::AbandonForReload() {
  if (V_EnvObjectEditor* open = EnvObjEditor()) {
    // The flag is up only during Abandon, so an ending raised within that call is parked in
    // afterReload instead of opening a screen.
    abandoning = true;
    open->Abandon();
    abandoning = false;
  }
  // Not inside the editor's own event: nothing of the old load stays held.
  ReleaseEnded();
}

void V_EnvEditorSession::ShowNextAfterReload() {
  if (!afterReload)
    return;
  // The screens follow the new model once the whole reload has loaded.
  CoreGame::AppState::StateCompleteLoadingEvent().AddListener(
      reloadFollower.Callbacks(), [this](CoreGame::AppState*) {
        // Taking the value out first means a further loading event finds nothing to show. If
        // another editor has been opened meanwhile, the parked screen is dropped so as not to
        // cover it.
        std::optional<PendingNext> pending;
        pending.swap(afterReload);
        if (pending && EnvObjEditor() == nullptr)
          ShowNext(pending->next, pending->lotTypeId);
      });
}

void V_EnvEditorSession::ReleaseEnded() {
  if (editor != nullptr && editor->IsCompleted()) {
    // The listeners go before the editor they are attached to, so its destruction cannot call back
    // into the session through them.
    editorCallbacks.Clear();
    editor.reset();
  }
}
