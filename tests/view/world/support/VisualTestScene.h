#pragma once
// VisualTestScene: a headless run with a content root of scratch static
// data, a loaded lobby (so components initialise at once), the camera rig
// with no UI camera (overlay UI: UI space is screen space) and the visual
// system on its own object. Records() writes "Configs/VisualEffectsData" and
// reads it; Tick(dt) runs one engine frame of `dt` seconds (one game cycle).
#include <string>

#include "core/app/AppState_Lobby.h"
#include "core/components/BaseUtils.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Screen.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/StaticDataContent.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualSystem.h"

namespace WorldViewTest {

class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

class VisualTestScene {
 public:
  VisualTestScene() {
    Engine::Screen::SetSize(800, 600);
    Engine::Scene& scene = runtime.Scenes().ActiveScene();
    scene.CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
    system = &scene.CreateObject("VisualSystem").AddComponent<V_VisualSystem>();
    CoreGame::BaseUtils::TryInitialize({system});
  }

  void Records(const std::string& json) {
    content.Write("Configs/VisualEffectsData", json);
    SD_VisualEffectsData::CreateInstance();
  }
  void Tick(float dt) { runtime.Runtime().Step(dt); }
  Engine::SceneObject& CreateObject(const std::string& name,
                                    Engine::TransformKind kind = Engine::TransformKind::Plain) {
    return runtime.Scenes().ActiveScene().CreateObject(name, kind);
  }

  SimulationTest::StaticDataContent content;
  CoreGameTest::CoreTestRuntime runtime{content.Root()};
  LoadedLobby lobby;
  V_VisualSystem* system = nullptr;
};

}  // namespace WorldViewTest
