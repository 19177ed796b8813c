// The developer's effect trigger: the space key spawns its UI effect at
// the pointer through the visual system.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_visualEffect_data/view_data_visual_effects.pb.h"

#include "core/components/BaseUtils.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/debug/TestComponents.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

class TestVisualEffectTest : public EnvViewTest::EnvViewFixture {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(800, 600);
    // The trigger's id "spark" leads to the prefab path and, through the static data id "plain",
    // to the entry written into the data template below. All three names have to agree or nothing
    // can spawn.
    auto& effect = (*visualEffects.mutable_visualeffects())["spark"];
    effect.set_staticdataid("plain");
    effect.set_prefabpath("Prefabs/Fx/Spark");
    WriteTemplate("Prefabs/Fx/Spark", R"({"name": "Spark"})");
    WriteTemplate("Configs/VisualEffectsData", R"({"plain": {"Lifetime": 10}})");
    Start(doc);
    // The config is handed over as serialized bytes, so later changes to visualEffects would not
    // reach it. Fill the collection before this call.
    CoreGameImpl::ClientConfigsAccessor::Instance()->LoadConfig(12,
                                                                visualEffects.SerializeAsString());
    SD_VisualEffectsData::CreateInstance();
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    auto& cameras = scene.CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
    cameras.SetMainCamera(&scene.CreateObject("Eye").AddComponent<Engine::Camera>());
    canvas = &scene.CreateObject("FxCanvas");
    ui.AllowCanvas(canvas);
    // With 1.0 here the test expects the pointer's 120, 80 back unchanged as the effect's
    // position.
    ui.AllowScreenToUI(1.0f);
    auto& system = scene.CreateObject("VisualSystem").AddComponent<V_VisualSystem>();
    CoreGame::BaseUtils::TryInitialize(system);
    trigger = &scene.CreateObject("Trigger").AddComponent<TestVisualEffect>();
    trigger->effectId = "spark";
  }
  Engine::Input& Input() { return rt.Runtime().Events().GetInput(); }
  // UI effects go under the effects canvas.
  std::vector<Engine::SceneObject*> Sparks() {
    // Looks only at direct children of the canvas and matches the name given in the template's
    // JSON. An effect parented elsewhere is not counted.
    std::vector<Engine::SceneObject*> found;
    for (size_t i = 0; i < canvas->ChildCount(); ++i)
      if (canvas->Child(i).Name() == "Spark")
        found.push_back(&canvas->Child(i));
    return found;
  }

  ModelTest::FakeLobby lobby;
  client_visualEffect_data::ViewDataVisualEffectsCollection visualEffects;
  WorldViewTest::RecordingWorldUiManager ui;
  pdata::PDataGameBase doc;
  Engine::SceneObject* canvas = nullptr;
  TestVisualEffect* trigger = nullptr;
};

TEST_F(TestVisualEffectTest, TheSpaceKeySpawnsTheEffectAtThePointer) {
  // The pointer is placed before the key goes down, and three frames without a key show that
  // moving alone spawns nothing.
  Input().PushPointer({Engine::PointerEvent::Kind::Move, 0, {120.0f, 80.0f}, {}, 0});
  rt.Frame(3);
  EXPECT_TRUE(Sparks().empty());  // no key, no effect

  Input().PushKey(Engine::KeyCode::Space);
  rt.Frame(3);
  const auto sparks = Sparks();
  // Stops the test here when nothing spawned, since the next lines index the vector.
  ASSERT_EQ(sparks.size(), 1u);
  EXPECT_EQ(sparks[0]->GetTransform().Position().x, 120.0f);
  EXPECT_EQ(sparks[0]->GetTransform().Position().y, 80.0f);

  // No release was pushed, so the key is still down. A trigger that read the held state instead of
  // the press would add more sparks in these frames.
  rt.Frame(3);  // held, not pressed again
  EXPECT_EQ(Sparks().size(), 1u);
}

}  // namespace
