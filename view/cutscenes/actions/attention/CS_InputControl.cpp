/*
 * Changes, reads and locks the camera, scene and UI input channels for cutscenes. Changes and
 * locks go to the global game state under the owner chosen by WishOwner, while reads come straight
 * from the lobby's control.
 */
#include "view/cutscenes/actions/attention/CS_InputControl.h"

#include "client_view_data/view_data_narrative.pb.h"

#include "core/Exceptions.h"
#include "model/state/BM_NarrativeStage.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace CoreGame {

namespace {

// Throws when there is no state, so the calling action stops before its Finish.
CS_GlobalGameState& GameState() {
  CS_GlobalGameState* state = CS_GlobalGameState::Instance();
  if (state == nullptr)
    throw NullReferenceException("There is no CS_GlobalGameState.");
  return *state;
}

// Maps true to Enabled and false to Disabled, so a read never yields Default.
int32_t StateOf(bool enabled) {
  return static_cast<int32_t>(enabled ? eControlState::Enabled : eControlState::Disabled);
}

// A stage's machines share one wish: a nested machine's closing is the
// story's, and the story can open it again.
const Engine::SceneObject& WishOwner(const Engine::SceneObject& owner,
                                     Engine::SceneObject* mainFsmOwner) {
  // Without a main machine, for example when the owner has no load item, the action's own owner
  // holds the wish.
  return mainFsmOwner != nullptr ? *mainFsmOwner : owner;
}

// A channel the stage's own input state closes stays closed: an action may
// close it too, but not open it.
eControlState WithinTheStage(eControlState wish, bool limitedByStage) {
  // On a limited channel Enabled becomes Default, which changes nothing, while Disabled and
  // Default pass through.
  return limitedByStage && wish == eControlState::Enabled ? eControlState::Default : wish;
}

}  // namespace

void CS_InputControl::OnEnterImpl() {
  eControlState camera = cameraControl.As<eControlState>();
  eControlState scene = sceneControl.As<eControlState>();
  eControlState ui = uiControl.As<eControlState>();
  // With no living manager, load item or game model there are no stage limits to apply, and the
  // wishes go on unchanged.
  const CS_LoadItem* item =
      CS_Manager::IsAlive() ? CS_Manager::Instance().TryGetLoadItem(Owner()) : nullptr;
  if (item != nullptr && item->GameModel != nullptr) {
    const auto& details = item->GameModel->GameStateDetails();
    camera = WithinTheStage(camera, details.isinputlimited_camera());
    scene = WithinTheStage(scene, details.isinputlimited_scene());
    ui = WithinTheStage(ui, details.isinputlimited_ui());
  }
  GameState().UpdateInputControl(WishOwner(Owner(), MainFsmOwner()), camera, scene, ui);
  Finish();
}

void CS_GetInputControl::OnEnterImpl() {
  const V_LobbyGameControl& control = V_LobbyGameControl::Instance();
  resultCameraControl.Set(StateOf(control.IsCameraControlEnabled()));
  resultSceneControl.Set(StateOf(control.IsSceneOverlayControlEnabled()));
  resultUiControl.Set(StateOf(control.IsUiControlEnabled()));
  Finish();
}

void CS_ExclusiveInputControl::OnEnterImpl() {
  // This is the same owner CS_InputControl uses for its wishes, so a lock made in a nested machine
  // counts for the main one.
  const Engine::SceneObject& owner = WishOwner(Owner(), MainFsmOwner());
  if (isExclusiveMode.Get())
    GameState().LockControl(owner);
  else
    GameState().UnlockControl(owner);
  Finish();
}

}  // namespace CoreGame
