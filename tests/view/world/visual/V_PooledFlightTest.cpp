#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_visualEffect_data/view_data_visual_effects.pb.h"

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/view/CameraManager.h"
#include "engine/assets/Template.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/EnvViewFixture.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/world/visual/SD_VisualEffectsData.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

using EnvViewTest::EnvViewFixture;

constexpr const char* kFlight = "Prefabs/Fx/Flight";

// Two curved flights to the gems wallet, one after the other, from the two
// halves of the screen (they bend opposite ways); the second starts while
// nothing of the first runs any more, so a pool hands its object back out.
class V_PooledFlightTest : public EnvViewFixture {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(800, 600);
    auto& effect = (*visualEffects.mutable_visualeffects())["fly_gems"];
    effect.set_staticdataid("curve");
    effect.set_prefabpath(kFlight);
    effect.set_targetid("gems");
    WriteTemplate(kFlight, R"({"name": "Flight", "rect": {"sizeDelta": [24, 24]}})");
    WriteTemplate("Configs/VisualEffectsData", R"({"curve": {
      "$type": "SD_BezierCurveVisualEffect, WorldView", "Lifetime": 0.5, "Delay": 0.05,
      "SpeedEase": "OutCubic", "StartMoveDelay": 0.1, "MoveDuration": 0.3, "CurveValue": 0.3,
      "BezierPointsCount": 10, "CurveDirectionX": -1.0, "CurveDirectionY": 1.0}})");
  }
  void TearDown() override { CoreGame::AppState::SetStateLoaded(false); }

  void Level() {
    Start(doc);
    CoreGameImpl::ClientConfigsAccessor::Instance()->LoadConfig(12,
                                                                visualEffects.SerializeAsString());
    SD_VisualEffectsData::CreateInstance();
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    auto& cameras = scene.CreateObject("Cameras").AddComponent<CoreGame::CameraManager>();
    cameras.SetMainCamera(&scene.CreateObject("Eye").AddComponent<Engine::Camera>());
    ui.AllowCanvas(&scene.CreateObject("FxCanvas"));
    ui.AllowScreenToUI(1.0f);
    auto source = Engine::Template::Parse(
        "Scenes/Fx", std::string_view(R"({"name": "VisualSystem", "components": [
          {"type": "V_VisualSystem", "fields": {"targets": [{"Name": "gems"}]}}]})"));
    system = CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr)
                 .GetComponent<V_VisualSystem>();
    Engine::SceneObject& wallet = scene.CreateObject("gemsWallet");
    wallet.GetTransform().SetPosition(glm::vec3(700.0f, 20.0f, 1.0f));
    system->GetTarget("gems")->SetCachedTransform(&wallet.GetTransform());
    Flush();
  }

  // Each frame of a flight from `start` until it completes: where its
  // object is, its scale, whether it shows, and under what.
  std::string Fly(const glm::vec3& start,
                  int64_t& objectId,
                  CoreGame::WeakRef<Engine::SceneObject>* keep = nullptr) {
    system->CreateVisualEffect("fly_gems", start, glm::quat(1, 0, 0, 0), eSpace::UI);
    EXPECT_EQ(system->VisualEffects().size(), 1u);
    Engine::SceneObject* object = system->VisualEffects().back()->VisualObject();
    objectId = object->InstanceId();
    const CoreGame::WeakRef<Engine::SceneObject> held(object);
    if (keep != nullptr)
      *keep = held;
    std::ostringstream frames;
    for (int frame = 0; frame < 60 && held.Target() != nullptr; ++frame) {
      const Engine::SceneObject& at = *held.Target();
      const glm::vec3 p = at.GetTransform().Position();
      const glm::vec3 scale = at.GetTransform().LocalScale();
      frames << p.x << ',' << p.y << ',' << p.z << " x" << scale.x
             << (at.ActiveSelf() ? " on" : " off") << " @"
             << (at.Parent() ? at.Parent()->Name() : "-") << '\n';
      rt.Frame();
      if (system->VisualEffects().empty() || system->VisualEffects().back()->IsCompleted())
        break;
    }
    // The system drops the completed effect.
    rt.Frame();
    return frames.str();
  }
  // Both flights; `ids` takes their objects' instance ids.
  std::string TwoFlights(std::vector<int64_t>& ids) {
    ids.assign(2, 0);
    std::string seen = Fly(glm::vec3(100.0f, 400.0f, 1.0f), ids[0]);
    seen += "--\n" + Fly(glm::vec3(600.0f, 500.0f, 1.0f), ids[1]);
    return seen;
  }

  ModelTest::FakeLobby lobby;
  client_visualEffect_data::ViewDataVisualEffectsCollection visualEffects;
  WorldViewTest::RecordingWorldUiManager ui;
  pdata::PDataGameBase doc;
  V_VisualSystem* system = nullptr;
};

TEST_F(V_PooledFlightTest, APooledFlightFliesTwiceAsFreshOnesDo) {
  Level();
  std::vector<int64_t> freshIds;
  const std::string fresh = TwoFlights(freshIds);
  EXPECT_NE(freshIds[0], freshIds[1]);

  CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(kFlight, 1, 0);
  std::vector<int64_t> pooledIds;
  const std::string pooled = TwoFlights(pooledIds);
  EXPECT_EQ(pooledIds[0], pooledIds[1]) << "the second flight takes the first one's object";
  EXPECT_EQ(pooled, fresh);
  EXPECT_NE(fresh.find(" on @FxCanvas"), std::string::npos) << fresh;
}

// A flight whose move would outlast it (a pooled object is not destroyed)
// stops where it is when the flight ends, as a destroyed one does.
TEST_F(V_PooledFlightTest, APooledFlightThatEndsMidMoveStopsMoving) {
  WriteTemplate("Configs/VisualEffectsData", R"({"curve": {
    "$type": "SD_BezierCurveVisualEffect, WorldView", "Lifetime": 0.2, "MoveDuration": 1.0,
    "BezierPointsCount": 4}})");
  Level();
  CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(kFlight, 1, 0);
  int64_t id = 0;
  CoreGame::WeakRef<Engine::SceneObject> kept;
  const std::string frames = Fly(glm::vec3(100.0f, 400.0f, 1.0f), id, &kept);
  EXPECT_GT(std::count(frames.begin(), frames.end(), '\n'), 5) << frames;
  EXPECT_EQ(system->RunningMovesCount(), 0u);
  // Back in its pool, the object stays where the flight left it.
  Engine::SceneObject* stored = kept.Target();
  ASSERT_NE(stored, nullptr);
  const glm::vec3 left = stored->GetTransform().Position();
  for (int i = 0; i < 30; ++i)
    rt.Frame();
  EXPECT_EQ(stored->GetTransform().Position(), left);
}

}  // namespace
