#pragma once
// The input actions, each finishing on entry:
// - CS_InputControl: the wish of the stage's main machine (for every
//   machine of the stage) for the camera, scene and UI channels (Default
//   leaves a channel as it is); a channel the stage's input state closes
//   is not opened;
// - CS_GetInputControl: Enabled or Disabled for each channel of the lobby's
//   game control, into the results that are set;
// - CS_ExclusiveInputControl: `isExclusiveMode` locks the channels to the
//   main machine's wishes until it unlocks.
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_InputControl final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("cameraControl", cameraControl);
    visitor.Field("sceneControl", sceneControl);
    visitor.Field("uiControl", uiControl);
  }
  Engine::Fsm::EnumParam cameraControl{"eControlState", "Default"};
  Engine::Fsm::EnumParam sceneControl{"eControlState", "Default"};
  Engine::Fsm::EnumParam uiControl{"eControlState", "Default"};

 protected:
  void OnEnterImpl() override;
};

class CS_GetInputControl final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("resultCameraControl", resultCameraControl);
    visitor.Field("resultSceneControl", resultSceneControl);
    visitor.Field("resultUiControl", resultUiControl);
  }
  Engine::Fsm::EnumParam resultCameraControl{Engine::Fsm::kOutput, "eControlState"};
  Engine::Fsm::EnumParam resultSceneControl{Engine::Fsm::kOutput, "eControlState"};
  Engine::Fsm::EnumParam resultUiControl{Engine::Fsm::kOutput, "eControlState"};

 protected:
  void OnEnterImpl() override;
};

class CS_ExclusiveInputControl final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("isExclusiveMode", isExclusiveMode);
  }
  Engine::Fsm::BoolParam isExclusiveMode{false};

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
