/*
 * Checks the ambient particle effects that burst around tagged objects, the switch for scene
 * rendering, and two components that set up renderers or particles when initialised. For the
 * bursts, a test places objects with Tagged, registers one effect with Emitter, ticks the scene to
 * run passes and reads the outcome back with Bursts. Time, camera and random numbers all come from
 * the fixture, so cooldowns can be worked out exactly and random picks repeat from run to run.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/components/GameTagsManager.h"
#include "core/logging/CapturingAppender.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/IRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "tests/view/world/support/VisualTestScene.h"
#include "view/world/visual/V_MaterialsRandomSetter.h"
#include "view/world/visual/V_ParticlesSkinnedMeshSetter.h"
#include "view/world/visual/V_SceneVisualSystem.h"
#include "view/world/visual/V_VisualSystemsManager.h"
#include "view/world/visual/V_VisualTaggedBehaviour.h"

namespace {

using ::testing::ElementsAre;

class SceneEffectsTest : public ::testing::Test {
 protected:
  SceneEffectsTest() {
    // The random source is global and is only pointed at here, not owned. The destructor resets it
    // before the member it points to is destroyed; otherwise later tests would draw from a dead
    // object.
    Engine::Random::SetSource(&random);
    camera = &scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
    CoreGame::CameraManager::Instance().SetMainCamera(camera);
  }
  ~SceneEffectsTest() override { Engine::Random::SetSource(nullptr); }

  // A tagged object at `position`, with a renderer when `withRenderer`.
  V_VisualTaggedBehaviour& Tagged(const std::string& name,
                                  glm::vec3 position,
                                  bool withRenderer = false) {
    Engine::SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    auto& tagged = o.AddComponent<V_VisualTaggedBehaviour>();
    // Each object gets the tag that Emitter's effect looks for, whatever its own name. The
    // renderer is optional because an effect limited to visible objects judges them by their
    // affectedRenderers.
    tagged.RegisterDynamicGameTag({"Lamp"});
    if (withRenderer)
      tagged.affectedRenderers.items.emplace_back(&o.AddComponent<Engine::MeshRenderer>());
    return tagged;
  }
  // The caller gets the stored effect, not the local one it was copied from, so counts and flags
  // set through the reference take effect at the next pass.
  V_EnvironmentEffect& Emitter(float cooldown = 2.0f) {
    V_EnvironmentEffect effect;
    effect.effectName = "Sparks";
    effect.emitFromTag = "Lamp";
    effect.emitCooldown = cooldown;
    effect.particlesSystem = &particles;
    system.environmentEffects.push_back(effect);
    CoreGame::BaseUtils::TryInitialize(system);
    return system.environmentEffects.items.back();
  }
  // One entry per Emit call, holding its particle count: the size tells how many objects were hit,
  // the values how many particles each got.
  std::vector<int> Bursts() const {
    std::vector<int> out;
    for (const Engine::ParticleRecord& r : particles.History())
      if (r.call == Engine::ParticleCall::Emit)
        out.push_back(r.count);
    return out;
  }

  // Declared ahead of the scene, so it is destroyed after it.
  Engine::MtRandom random{7};
  WorldViewTest::VisualTestScene scene;
  Engine::Camera* camera = nullptr;
  Engine::SceneObject& host = scene.CreateObject("Ambient");
  Engine::ParticleSystem& particles = host.AddComponent<Engine::ParticleSystem>();
  V_SceneVisualSystem& system = host.AddComponent<V_SceneVisualSystem>();
};

TEST_F(SceneEffectsTest, DefaultCountsBurstOneParticleOnOneObjectEachPass) {
  V_VisualTaggedBehaviour& lamp = Tagged("lamp", {1, 2, 3});
  // Equal ends make the random colour and radius certain, so exact values can be expected below.
  lamp.color1 = lamp.color2 = {0.5f, 0.2f, 1.0f, 1.0f};
  lamp.radiusMin = lamp.radiusMax = 0.75f;
  Emitter(2.0f);
  // Initialising the system has already set the particle system up: it neither starts by itself
  // nor loops, so particles come from the explicit bursts.
  EXPECT_FALSE(particles.PlayOnAwake());
  EXPECT_FALSE(particles.Loop());
  EXPECT_EQ(particles.Shape(), Engine::ParticleShape::Sphere);
  scene.Tick(0.5f);  // the first pass runs at the first tick
  EXPECT_THAT(Bursts(), ElementsAre(1));
  EXPECT_FLOAT_EQ(particles.ShapeRadius(), 0.75f);
  EXPECT_EQ(particles.ShapePosition(), glm::vec3(1, 2, 3));
  // Eight bits per channel: 0.2 becomes 51/255.
  EXPECT_FLOAT_EQ(particles.History().back().colour.g, 51.0f / 255.0f);
  // The first pass ran at 0.5 s with a cooldown of 2 s, so the next is due at 2.5 s. This tick
  // reaches 1.5 s and adds nothing; the one after it reaches 2.5 s.
  scene.Tick(1.0f);
  EXPECT_EQ(Bursts().size(), 1u);
  scene.Tick(1.0f);  // 2 s after the first pass
  EXPECT_EQ(Bursts().size(), 2u);
}

TEST_F(SceneEffectsTest, TargetsPerPassStayBelowTheExcludedMaximumAndEachObjectOnce) {
  for (int i = 0; i < 5; ++i)
    Tagged("lamp" + std::to_string(i), {0, 0, 10});
  // With a cooldown of 0 every tick is a pass.
  V_EnvironmentEffect& effect = Emitter(0.0f);
  effect.emitTargetsCountMin = 1;
  // The maximum is excluded: 1 to 3 gives one or two targets, never three, though five objects are
  // at hand.
  effect.emitTargetsCountMax = 3;
  std::set<size_t> seen;
  for (int pass = 0; pass < 40; ++pass) {
    // Clearing the history first makes the size the count of this pass alone.
    particles.ClearHistory();
    scene.Tick(0.1f);
    const size_t n = Bursts().size();
    EXPECT_TRUE(n == 1 || n == 2) << n;
    seen.insert(n);
  }
  EXPECT_EQ(seen, (std::set<size_t>{1, 2}));
}

// The target count may be drawn as 2, but there is a single object and it is not used twice, so
// ten passes give ten bursts. The particle count also leaves its maximum out: 2 to 4 yields 2 or
// 3.
TEST_F(SceneEffectsTest, OneCandidateGetsExactlyOneBurst) {
  Tagged("lamp", {0, 0, 10});
  V_EnvironmentEffect& effect = Emitter(0.0f);
  effect.emitTargetsCountMin = 1;
  effect.emitTargetsCountMax = 3;
  effect.emitCountMin = 2;
  effect.emitCountMax = 4;
  for (int pass = 0; pass < 10; ++pass)
    scene.Tick(0.1f);
  ASSERT_EQ(Bursts().size(), 10u);
  for (int count : Bursts())
    EXPECT_TRUE(count == 2 || count == 3) << count;
}

TEST_F(SceneEffectsTest, OnlyVisibleObjectsOffScreenGiveAnEmptyPassThatStillWaits) {
  Tagged("behind", {0, 0, -10}, true);
  Tagged("aside", {500, 0, 10}, true);
  Tagged("bare", {0, 0, 10});  // no renderers: never visible
  V_EnvironmentEffect& effect = Emitter(3.0f);
  effect.emitOnlyIfVisible = true;
  scene.Tick(0.5f);
  EXPECT_TRUE(Bursts().empty());
  const float firstReady = system.environmentEffects.items.back().readyTime;
  // A pass that finds no target still starts the cooldown, from 0.5 s to 3.5 s. The object added
  // next is in view at once, yet it waits: at 2.5 s nothing happens, and at 3.5 s, exactly the
  // ready time, it gets its burst.
  EXPECT_FLOAT_EQ(firstReady, 0.5f + 3.0f);
  Tagged("ahead", {0, 0, 10}, true);
  scene.Tick(2.0f);
  EXPECT_TRUE(Bursts().empty());  // still cooling down
  scene.Tick(1.0f);
  EXPECT_THAT(Bursts(), ElementsAre(1));
}

// Validate checks name, tag and cooldown in that order and logs only the first failure, so three
// failing calls leave three messages. A cooldown of 0 is valid, a negative one is not.
TEST_F(SceneEffectsTest, ValidationNamesTheFirstMissingSetting) {
  CoreGame::ScopedLogCapture capture;
  V_EnvironmentEffect effect;
  EXPECT_FALSE(effect.Validate());
  effect.effectName = "Sparks";
  EXPECT_FALSE(effect.Validate());
  effect.emitFromTag = "Lamp";
  effect.emitCooldown = -1.0f;
  EXPECT_FALSE(effect.Validate());
  effect.emitCooldown = 0.0f;
  EXPECT_TRUE(effect.Validate());
  std::vector<std::string> messages;
  for (const auto& e : capture.EventsOf("V_EnvironmentEffect"))
    messages.push_back(e.Msg());
  EXPECT_THAT(messages, ElementsAre("Environment effect name is not set!",
                                    "Environment target Tag name is not set!",
                                    "Environment effect cooldown is not correct!"));
}

TEST_F(SceneEffectsTest, SceneRenderingSwitchesTheCameraAndShadowsAndTheDrawerFollows) {
  Engine::SceneObject& shadows = scene.CreateObject("Shadows");
  auto& manager = scene.CreateObject("VisualSystems").AddComponent<V_VisualSystemsManager>();
  manager.sceneShadows = &shadows;
  CoreGame::BaseUtils::TryInitialize(manager);
  Engine::SceneObject& box = scene.CreateObject("box");
  box.GetTransform().SetPosition({0, 0, 10});
  box.AddComponent<Engine::FootprintBox>();
  Engine::WorldDrawer& drawer = scene.runtime.Runtime().World();
  drawer.SetCamera(camera);
  Engine::NullRenderer renderer;
  // Draws one frame and gives its triangle count; BeginFrame starts the count again, so the frames
  // can be compared with zero.
  auto drawn = [&] {
    renderer.BeginFrame(800, 600, glm::vec4(0.0f));
    drawer.Draw(scene.runtime.Scenes(), renderer);
    return renderer.triangles;
  };
  EXPECT_TRUE(manager.IsSceneRenderingActive().Value());
  EXPECT_GT(drawn(), 0);
  manager.EnableSceneRendering(false);
  // Switching off twice and on once ends up on: the calls set a state and are not counted.
  manager.EnableSceneRendering(false);
  EXPECT_FALSE(shadows.ActiveSelf());
  EXPECT_FALSE(camera->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(manager.IsSceneRenderingActive().Value());
  EXPECT_EQ(drawn(), 0);
  manager.EnableSceneRendering(true);
  EXPECT_TRUE(shadows.ActiveSelf());
  EXPECT_TRUE(manager.IsSceneRenderingActive().Value());
  EXPECT_GT(drawn(), 0);
}

TEST_F(SceneEffectsTest, RandomMaterialAndSkinnedMeshSourceAreSetAtInitialisation) {
  Engine::SceneObject& chair = scene.CreateObject("chair");
  auto& a = chair.AddComponent<Engine::MeshRenderer>();
  auto& b = chair.CreateChild("leg").AddComponent<Engine::MeshRenderer>();
  auto& setter = chair.AddComponent<V_MaterialsRandomSetter>();
  setter.renderers.items.emplace_back(&a);
  setter.renderers.items.emplace_back(&b);
  auto oak = std::make_shared<Engine::Material>("Standard", "Oak");
  // A list of one makes the random choice certain. This entry carries the material itself with an
  // empty path; the later one has only a path, which must be loaded.
  setter.materials.push_back({{}, oak});
  CoreGame::BaseUtils::TryInitialize(setter);
  EXPECT_EQ(a.SharedMaterial(), oak.get());
  EXPECT_EQ(b.SharedMaterial(), oak.get());

  // A drawn path that reads nothing leaves the renderers as they are.
  CoreGame::ScopedLogCapture capture;
  auto& lost = chair.AddComponent<V_MaterialsRandomSetter>();
  lost.renderers.items.emplace_back(&a);
  lost.materials.push_back({Engine::AssetRef("Materials/Missing"), nullptr});
  CoreGame::BaseUtils::TryInitialize(lost);
  // The failed load is logged once and the renderer keeps the oak set by the first component.
  EXPECT_EQ(a.SharedMaterial(), oak.get());
  ASSERT_EQ(capture.EventsOf("MaterialAssets").size(), 1u);
  EXPECT_EQ(capture.EventsOf("MaterialAssets")[0].Msg(),
            "Material Materials/Missing was not found.");

  // The mesh source is looked up by tag inside TryInitialize, with no tick between, so the tagged
  // object is made first. ShapeMesh then gives that object's name.
  Tagged("Chef", {0, 0, 0});
  Engine::SceneObject& trail = scene.CreateObject("trail");
  auto& ps = trail.AddComponent<Engine::ParticleSystem>();
  auto& skinned = trail.AddComponent<V_ParticlesSkinnedMeshSetter>();
  skinned.objGameTag = "Lamp";
  CoreGame::BaseUtils::TryInitialize(skinned);
  EXPECT_EQ(ps.Shape(), Engine::ParticleShape::SkinnedMesh);
  EXPECT_EQ(ps.ShapeMesh(), "Chef");
}

}  // namespace
