#pragma once
// CameraRigScene: a headless scene with the camera rig as a level has it,
// for the camera and audio tests.
//
// The pivot stands at the origin facing +z; the distance pivot hangs up and
// back from it at 45 degrees; the main camera sits on the distance pivot,
// tilted down 45 degrees by a flat tilt curve, so it looks at the pivot.
// The rig (CoreGame::CameraManager and CameraRig on one object, with an
// audio listener) wakes and is initialised in Construct(), after the test
// has changed its settings; Frame() runs one engine frame (the game cycle ticks the rig
// with a 1/60 s step). The lobby reports its loading done, so components
// initialise at once.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/components/BaseUtils.h"
#include "core/view/CameraManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelTestSupport.h"
#include "view/world/camera/CameraRig.h"

namespace WorldViewTest {

class CameraRigScene {
 public:
  // A run of its own, or the caller's (a model fixture's).
  explicit CameraRigScene(CoreGameTest::CoreTestRuntime* runtime = nullptr)
      : ownRt(runtime == nullptr ? std::make_unique<CoreGameTest::CoreTestRuntime>() : nullptr),
        rt(runtime != nullptr ? *runtime : *ownRt) {
    Engine::Audio::Reset();
    rigObject = &scene.CreateObject("CameraRig");
    manager = &rigObject->AddComponent<CoreGame::CameraManager>();
    listener = &rigObject->AddComponent<Engine::AudioListener>();
    pivot = &scene.CreateObject("Pivot").GetTransform();
    distancePivot = &scene.CreateObject("DistancePivot").GetTransform();
    distancePivot->GetSceneObject().SetParent(&pivot->GetSceneObject(), false);
    distancePivot->SetLocalPosition(glm::vec3(0.0f, 10.0f, -10.0f));
    Engine::SceneObject& eye = scene.CreateObject("MainCamera");
    eye.SetParent(&distancePivot->GetSceneObject(), false);
    eye.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    camera = &eye.AddComponent<Engine::Camera>();
    manager->SetMainCamera(camera);
    // Attached unwoken, as a template's components are while their fields
    // are bound: a scene singleton constructs when it wakes.
    rig =
        &static_cast<CameraRig&>(rigObject->AttachComponentDeferred(std::make_unique<CameraRig>()));
    rig->SetPivots(*pivot, *distancePivot);
    rig->SetAudioListener(listener);
    rig->rotatableAndScalableCameraController.rotateCameraComponent.xAngleChange =
        Engine::AnimationCurve::Flat(0.0f, 45.0f, 1.0f, 45.0f);
  }
  ~CameraRigScene() { Engine::Audio::Reset(); }

  void Construct() {
    rigObject->AwakeDeferred();
    CoreGame::BaseUtils::TryInitialize(*rig);
  }
  void Frame(int count = 1) { rt.Frame(count); }

  std::unique_ptr<CoreGameTest::CoreTestRuntime> ownRt;
  CoreGameTest::CoreTestRuntime& rt;
  ModelTest::FakeLobby lobby;
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  Engine::SceneObject* rigObject = nullptr;
  CoreGame::CameraManager* manager = nullptr;
  Engine::AudioListener* listener = nullptr;
  Engine::Transform* pivot = nullptr;
  Engine::Transform* distancePivot = nullptr;
  Engine::Camera* camera = nullptr;
  CameraRig* rig = nullptr;
};

}  // namespace WorldViewTest
