#include "view/cutscenes/actions/attention/CS_InputControl.h"

#include "core/Exceptions.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace CoreGame {

namespace {

CS_GlobalGameState& GameState() {
  CS_GlobalGameState* state = CS_GlobalGameState::Instance();
  if (state == nullptr)
    throw NullReferenceException("There is no CS_GlobalGameState.");
  return *state;
}

int32_t StateOf(bool enabled) {
  return static_cast<int32_t>(enabled ? eControlState::Enabled : eControlState::Disabled);
}

}  // namespace

void CS_InputControl::OnEnterImpl() {
  GameState().UpdateInputControl(Owner(), cameraControl.As<eControlState>(),
                                 sceneControl.As<eControlState>(), uiControl.As<eControlState>());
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
  if (isExclusiveMode.Get())
    GameState().LockControl(Owner());
  else
    GameState().UnlockControl(Owner());
  Finish();
}

}  // namespace CoreGame
